/*
 * Carries scene loads through reading, building and activation. LoadScene and LoadSceneAsync queue
 * an operation and RunPendingLoads works the queue from the front, while LoadSceneNow drives its
 * own to the end within the call when no frame is running and nothing is queued. Both routes go
 * through Step, which picks Read, BuildSlice or Activate by the operation's stage and hands a
 * LoadError to Fail. A new scene is built under its own handle beside the active one, which gives
 * way only in Activate.
 */
#include "engine/Core/SceneManager.h"

#include <algorithm>
#include <filesystem>

#include "engine/Core/GameObject.h"
#include "engine/Core/LoadError.h"
#include "engine/Core/Log.h"
#include "engine/Core/Resources.h"
#include "engine/Core/World.h"

namespace gv {

namespace {

// Objects built per frame by a background load: a level's few thousand tile objects take a handful
// of frames, a menu one or two, and no frame carries more than a fraction of the build.
constexpr size_t kDefaultObjectsPerBackgroundSlice = 256;
// Share of the progress bar for building; the rest is the activation.
constexpr float kBuildProgressShare = 0.9f;
constexpr int kSceneFileVersion = 1;

std::string RelativeScenePath(std::string_view name) { return "scenes/" + std::string(name) + ".json"; }

// The name becomes part of a path, so separators and the dot names are refused: "menus/Main" is no
// scene name even if such a file exists.
bool IsPlainName(std::string_view name) {
    return !name.empty() && name.find('/') == std::string_view::npos && name.find('\\') == std::string_view::npos &&
           name != "." && name != "..";
}

}  // namespace

// The start-up scene takes handle 1, so the first file loaded gets 2. Handle 0 stays free, as
// m_buildingHandle uses it for "nothing is being built".
SceneManager::SceneManager(World& world) : m_world(&world), m_objectsPerSlice(kDefaultObjectsPerBackgroundSlice) {
    // Objects made before the first scene (start-up services) live in an unnamed start-up scene.
    m_active.handle = m_nextHandle++;
    m_active.isLoaded = true;
}

SceneManager::~SceneManager() = default;

SceneManager& SceneManager::Current() { return World::Current().scenes(); }

bool SceneManager::HasScene(std::string_view name) {
    if (!IsPlainName(name)) return false;
    std::error_code error;
    return std::filesystem::is_regular_file(Resources::PathOf(RelativeScenePath(name)), error);
}

bool SceneManager::LoadScene(std::string_view name) {
    if (!HasScene(name)) {
        Log::Error("SceneManager::LoadScene: there is no scene '" + std::string(name) + "' (" +
                   Resources::PathOf(RelativeScenePath(name)).string() + ")");
        return false;
    }
    // True means only that the file exists; bad content shows when the load runs, and then in the
    // log.
    m_pending.push_back(std::make_shared<SceneLoadOperation>(std::string(name), false));
    return true;
}

bool SceneManager::LoadSceneNow(std::string_view name) {
    // Inside the frame's hooks, or behind loads already under way, it waits its turn at the frame's end.
    if (m_world->IsInFrame() || IsLoading()) return LoadScene(name);
    if (!HasScene(name)) return LoadScene(name);  // logs the error
    auto operation = std::make_shared<SceneLoadOperation>(std::string(name), false);
    // This operation never enters m_pending, so IsLoading() does not count it.
    RunNow(operation);
    return !operation->failed();
}

std::shared_ptr<SceneLoadOperation> SceneManager::LoadSceneAsync(std::string_view name) {
    auto operation = std::make_shared<SceneLoadOperation>(std::string(name), true);
    if (!HasScene(name)) {
        Fail(*operation, "there is no scene '" + std::string(name) + "' (" +
                             Resources::PathOf(RelativeScenePath(name)).string() + ")");
        return operation;
    }
    m_pending.push_back(operation);
    return operation;
}

void SceneManager::DontDestroyOnLoad(GameObject* object) {
    if (!object) return;
    GameObject& root = object->transform().root().gameObject();
    // Every object of the tree, so that finds and the scene's own bookkeeping agree with the root.
    std::vector<Transform*> stack{&root.transform()};
    while (!stack.empty()) {
        Transform* t = stack.back();
        stack.pop_back();
        // Activate destroys by the old scene's handle, so a tree moved to the survivor handle is
        // out of its reach.
        t->gameObject().SetSceneHandle(kSurvivorSceneHandle);
        for (Transform* child : t->children()) stack.push_back(child);
    }
}

// Strictly one after another: a background load still building, or held back by
// allowSceneActivation, also holds up every load queued behind it.
void SceneManager::RunPendingLoads() {
    while (!m_pending.empty()) {
        Operation operation = m_pending.front();  // kept alive: a listener may drop the caller's copy
        if (!Step(*operation)) return;
        // Listeners may have queued more loads during Step. Those went to the back, so the front
        // is still this operation, and the loop reaches them next.
        m_pending.erase(m_pending.begin());
    }
}

void SceneManager::RunNow(const Operation& operation) {
    // A foreground operation passes through all its stages in one Step. Activation must not be
    // withheld on an operation run here, or the loop would spin.
    while (!Step(*operation)) {
    }
}

// The stages are separate ifs, so a foreground load falls through from one to the next, while a
// background load returns after each. With 600 single-object roots and 256 per slice, a background
// load takes five calls: one reads, three build (256, 256, 88), one activates.
bool SceneManager::Step(SceneLoadOperation& operation) {
    using Stage = SceneLoadOperation::Stage;
    try {
        if (operation.m_stage == Stage::Reading) {
            Read(operation);
            // In the background, reading the file is this frame's share.
            if (operation.m_inBackground) return false;
        }
        if (operation.m_stage == Stage::Building) {
            size_t budget = operation.m_inBackground ? m_objectsPerSlice : SIZE_MAX;
            bool finished = BuildSlice(operation, budget);
            if (finished) {
                // Waits for the last root, so that a reference may point into any root of the
                // scene.
                operation.m_builder->ResolveReferences();
                operation.m_stage = Stage::Ready;
            }
            if (operation.m_inBackground) return false;
        }
        if (operation.m_stage == Stage::Ready) {
            if (!operation.m_allowSceneActivation) return false;
            Activate(operation);
        }
    } catch (const LoadError& error) {
        // An error from reading or building comes before Activate, so the active scene is still
        // untouched.
        Fail(operation, error.what());
    }
    return operation.m_stage == Stage::Done;
}

nlohmann::json SceneManager::ReadSceneObjects(std::string_view sceneName, const std::string& file) {
    nlohmann::json content = Resources::ReadJsonFile(file);
    if (!content.is_object()) throw LoadError(file, "", "", "expected a scene object");
    for (auto it = content.begin(); it != content.end(); ++it) {
        // Checked first, so that a misspelt "version" is reported instead of passing as a file
        // without one.
        if (it.key() != "name" && it.key() != "version" && it.key() != "objects")
            throw LoadError(file, "", it.key(), "unknown field");
    }
    auto name = content.find("name");
    if (name == content.end() || !name->is_string()) throw LoadError(file, "", "name", "expected the scene's name");
    if (*name != sceneName)
        throw LoadError(file, "", "name", "the file names its scene '" + name->get<std::string>() + "'");
    // The version may be left out; if present it must equal 1.
    if (auto version = content.find("version"); version != content.end() && *version != kSceneFileVersion)
        throw LoadError(file, "", "version", "unsupported scene file version");
    auto objects = content.find("objects");
    if (objects == content.end() || !objects->is_array()) throw LoadError(file, "", "objects", "expected a list of objects");
    // Moves the list out of the local document, which spares a deep copy of the whole scene.
    return std::move(*objects);
}

std::string SceneManager::ScenePath(std::string_view name) { return Resources::PathOf(RelativeScenePath(name)).string(); }

void SceneManager::Read(SceneLoadOperation& operation) {
    operation.m_file = ScenePath(operation.m_sceneName);
    operation.m_roots = ReadSceneObjects(operation.m_sceneName, operation.m_file);
    operation.m_objectsTotal = 0;
    for (const auto& root : operation.m_roots) operation.m_objectsTotal += ObjectTreeBuilder::CountObjects(root);
    // Taken only once the file has passed its checks: a handle of 0 tells Fail that building never
    // began.
    operation.m_handle = m_nextHandle++;
    operation.m_builder = std::make_unique<ObjectTreeBuilder>(*m_world, operation.m_file);
    operation.m_stage = SceneLoadOperation::Stage::Building;
}

// The budget is checked between roots, never inside one. Roots of 200, 100 and 50 objects with a
// budget of 256 give a first slice of 300, progress 0.9 * 300 / 350 = 0.77, and a second slice of
// 50.
bool SceneManager::BuildSlice(SceneLoadOperation& operation, size_t objectBudget) {
    size_t builtThisSlice = 0;
    // Set only while this slice runs, and cleared on both ways out; otherwise objects the running
    // game creates between slices would join the unfinished scene. The world's loading mark below
    // stays until Activate or Fail.
    m_buildingHandle = operation.m_handle;
    m_world->SetSceneInLoading(operation.m_handle);
    try {
        while (operation.m_nextRoot < operation.m_roots.size() && builtThisSlice < objectBudget) {
            const nlohmann::json& node = operation.m_roots[operation.m_nextRoot++];
            // Each root sleeps inactive until the whole scene is there: nothing of it wakes, and the
            // running scene does not find it.
            m_world->BeginConstruction();
            try {
                GameObject* root = operation.m_builder->BuildRoot(node, nullptr);
                operation.m_rootObjects.emplace_back(root);
                // The flag must be read before the root is switched off. It shares its index with
                // m_rootObjects, by which Activate restores it.
                operation.m_rootActive.push_back(root->activeSelf());
                root->SetActive(false);
            } catch (...) {
                m_world->EndConstruction();
                throw;
            }
            m_world->EndConstruction();
            size_t count = ObjectTreeBuilder::CountObjects(node);
            builtThisSlice += count;
            operation.m_objectsBuilt += count;
        }
    } catch (...) {
        m_buildingHandle = 0;
        throw;
    }
    m_buildingHandle = 0;
    if (operation.m_objectsTotal > 0) {
        operation.m_progress = kBuildProgressShare * static_cast<float>(operation.m_objectsBuilt) /
                               static_cast<float>(operation.m_objectsTotal);
    } else {
        // A scene without objects has nothing to divide by and counts as fully built.
        operation.m_progress = kBuildProgressShare;
    }
    return operation.m_nextRoot >= operation.m_roots.size();
}

void SceneManager::Activate(SceneLoadOperation& operation) {
    // m_active stays the old scene through the unloading, so that objects created meanwhile get
    // the old handle and the second destroy pass finds them.
    Scene old = m_active;
    m_world->DestroySceneObjects(old.handle);
    old.isLoaded = false;
    sceneUnloaded.Raise(old);
    // Objects made by the old scene's OnDestroy or by unload listeners go with it.
    m_world->DestroySceneObjects(old.handle);

    // Must precede the waking below, so that objects created in Awake get the new scene's handle.
    m_active = Scene{operation.m_handle, operation.m_sceneName, operation.m_file, true};
    m_world->SetSceneInLoading(0);
    activeSceneChanged.Raise(old, m_active);

    // One construction spans the whole scene, so the roots get their flags back before any object
    // wakes. Objects that listeners have destroyed by now are skipped.
    m_world->BeginConstruction();
    for (const Ref<GameObject>& ref : operation.m_builder->built()) {
        if (GameObject* object = ref.Get()) m_world->AddToConstruction(*object);
    }
    for (size_t i = 0; i < operation.m_rootObjects.size(); ++i) {
        if (GameObject* root = operation.m_rootObjects[i].Get()) root->SetActive(operation.m_rootActive[i]);
    }
    m_world->EndConstruction();

    operation.m_builder.reset();
    operation.m_roots = nlohmann::json();
    operation.m_progress = 1.0f;
    // Set before sceneLoaded is raised, so that its listeners already see isDone() as true.
    operation.m_stage = SceneLoadOperation::Stage::Done;
    Scene loaded = m_active;
    sceneLoaded.Raise(loaded);
}

void SceneManager::Fail(SceneLoadOperation& operation, const std::string& message) {
    if (operation.m_builder) operation.m_builder->DiscardBuilt();
    operation.m_builder.reset();
    // An operation without a handle never set the mark. Clearing it anyway would disturb another
    // load in progress, as when LoadSceneAsync is asked for a missing scene meanwhile.
    if (operation.m_handle != 0) m_world->SetSceneInLoading(0);
    operation.m_failed = true;
    operation.m_error = message;
    operation.m_stage = SceneLoadOperation::Stage::Done;
    Log::Error("SceneManager: cannot load scene '" + operation.m_sceneName + "': " + message);
}

}  // namespace gv
