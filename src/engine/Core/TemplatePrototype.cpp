/*
 * Builds a template once into a storage world and makes copies from the result. For finds the
 * prototype by the template's serial or constructs it; the constructor records each object with
 * its parent's index, and each component with its factory and a snapshot of its fields. Copy
 * replays these records in two passes, first objects and components, then values, while CopyRemap
 * leads from each original to its copy.
 */
#include "engine/Core/TemplatePrototype.h"

#include <algorithm>
#include <unordered_map>
#include <utility>

#include "engine/Core/ArtNameCheck.h"
#include "engine/Core/ComponentRegistry.h"
#include "engine/Core/GameObject.h"
#include "engine/Core/ObjectTreeBuilder.h"
#include "engine/Core/World.h"

namespace gv {

namespace {

// Made once and never destroyed: stored objects must not be torn down while the process exits,
// when the registries their components leave may already be gone.
World& StorageWorld() {
    static World* storage = new World(World::Storage{});
    return *storage;
}

// By template serial. Never destroyed either, for the same reason; emptied by ForgetAll.
std::unordered_map<uint64_t, std::unique_ptr<TemplatePrototype>>& Stored() {
    static auto* stored = new std::unordered_map<uint64_t, std::unique_ptr<TemplatePrototype>>();
    return *stored;
}

// The copies of one Copy call, original first; templates hold a handful of objects, so a list serves.
class CopyRemap final : public ObjectRemap {
public:
    void Reserve(size_t pairs) { m_pairs.reserve(pairs); }
    void Add(const Object* original, Object* copy) { m_pairs.emplace_back(original, copy); }
    // Null means that the object is not part of this copy.
    Object* CopyOf(const Object* original) const override {
        for (const auto& [from, to] : m_pairs)
            if (from == original) return to;
        return nullptr;
    }

private:
    std::vector<std::pair<const Object*, Object*>> m_pairs;
};

}  // namespace

const TemplatePrototype* TemplatePrototype::For(const ObjectTemplate& objectTemplate) {
    if (ArtNameCheck::IsOpen()) return nullptr;
    auto& stored = Stored();
    if (auto it = stored.find(objectTemplate.serial()); it != stored.end()) return it->second.get();
    // Built before anything is stored, so a template that throws leaves no entry behind and is
    // tried again next time.
    std::unique_ptr<TemplatePrototype> made(new TemplatePrototype(objectTemplate));
    return stored.emplace(objectTemplate.serial(), std::move(made)).first->second.get();
}

// Pointers handed out by For dangle after this.
void TemplatePrototype::ForgetAll() { Stored().clear(); }

TemplatePrototype::TemplatePrototype(const ObjectTemplate& objectTemplate) {
    World& storage = StorageWorld();
    ObjectTreeBuilder builder(storage, objectTemplate.file());
    try {
        builder.BuildRoot(objectTemplate.root(), nullptr);
        builder.ResolveReferences();
    } catch (...) {
        // The destructor does not run when a constructor throws, so the partly built tree is
        // cleared out here.
        builder.DiscardBuilt();
        storage.FlushDestroyed();
        throw;
    }
    for (const Ref<GameObject>& ref : builder.built()) {
        GameObject* object = ref.Get();
        StoredObject entry{object, -1, {}};
        // Parents are listed before their children, so the search finds them: a root, its child
        // and its grandchild get -1, 0 and 1.
        if (const Transform* parent = object->transform().parent()) {
            for (size_t i = 0; i < m_objects.size(); ++i)
                if (&m_objects[i].original->transform() == parent) entry.parent = static_cast<int>(i);
        }
        for (const auto& component : object->components()) {
            // The builder made it through the registry, perhaps under a name other than its TypeName.
            const ComponentRegistry& registry = ComponentRegistry::Instance();
            const auto* make = registry.FindFactoryOf(*component);
            if (!make) make = registry.FindFactory(component->TypeName());
            StoredComponent& kept = entry.components.emplace_back(StoredComponent{component.get(), make, {}});
            // The same Reflect serves both directions: here it fills the snapshot, in Copy it
            // takes the values from it.
            Reflector capture(kept.fields);
            component->Reflect(capture);
        }
        m_componentCount += entry.components.size();
        m_objects.push_back(std::move(entry));
    }
}

TemplatePrototype::~TemplatePrototype() {
    // The first stored object is the root, and the rest of the tree goes with it.
    if (!m_objects.empty()) StorageWorld().DestroyImmediate(m_objects.front().original);
}

GameObject* TemplatePrototype::Copy(World& world, Transform* parent, std::vector<GameObject*>& made) const {
    CopyRemap remap;
    remap.Reserve(m_objects.size() + m_componentCount);
    std::vector<std::pair<const StoredComponent*, Component*>> components;
    components.reserve(m_componentCount);
    // The caller's list may already hold objects, so stored indices are shifted: with 3 in it,
    // stored parent 0 is made[3].
    const size_t firstMade = made.size();
    made.reserve(firstMade + m_objects.size());
    for (const StoredObject& stored : m_objects) {
        const GameObject& original = *stored.original;
        GameObject* copy = world.CreateObject(original.name());
        made.push_back(copy);
        remap.Add(&original, copy);
        Transform* copyParent = stored.parent < 0 ? parent : &made[firstMade + static_cast<size_t>(stored.parent)]->transform();
        if (copyParent) copy->transform().SetParent(copyParent, false);
        copy->SetTag(original.tag());
        copy->SetLayer(original.layer());
        if (!original.activeSelf()) copy->SetActive(false);
        const Transform& from = original.transform();
        // Set after the parent, so the local values end up as the template has them.
        copy->transform().SetLocalPosition(from.localPosition());
        copy->transform().SetLocalRotation(from.localRotation());
        copy->transform().SetLocalScale(from.localScale());
        for (const StoredComponent& kept : stored.components) {
            std::unique_ptr<Component> fresh = (*kept.make)();
            // Set before attaching, so the object receives the component with its final flag.
            fresh->SetEnabled(kept.original->enabled());
            Component* attached = copy->AttachComponent(std::move(fresh));
            // Components are mapped as well as objects, since a field may refer to either.
            remap.Add(kept.original, attached);
            // Pointing at the stored entry is fine here, as Copy does not change m_objects.
            components.emplace_back(&kept, attached);
        }
    }
    // Values once every object is there, so that references find their copies.
    for (const auto& [kept, component] : components) {
        Reflector copy(kept->fields, remap);
        component->Reflect(copy);
    }
    return made[firstMade];
}

}  // namespace gv
