/*
 * Builds object trees from template files and checks names, layers, transforms, component fields,
 * references and lifecycle calls against what the JSON says. Three component types cover the kinds
 * of reference: Probe points at an object and at a template, Holder at a component, and
 * Switchboard at objects inside a list of structs. Tests write their files into TempAssets,
 * instantiate them into the fixture's world and, where waking matters, run a frame and read the
 * call list. Others cover error reports, template lookup and caching, the check over stored files,
 * and whether copies match a fresh build.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Core/ArtNameCheck.h"
#include "engine/Core/ComponentRegistry.h"
#include "engine/Core/Instantiate.h"
#include "engine/Core/Layers.h"
#include "engine/Core/ObjectFileCheck.h"
#include "engine/Core/LoadError.h"
#include "engine/Core/Reflector.h"
#include "engine/Core/Resources.h"
#include "engine/Core/SceneManager.h"
#include "engine/Core/TemplateRef.h"
#include "engine/Core/Time.h"
#include "engine/Core/World.h"
#include "engine/Core/TempAssets.h"

using namespace gv;

namespace {

std::vector<std::string> g_calls;

// Records its lifecycle and whether its references were already set when it woke.
class Probe : public Component {
    GV_COMPONENT(Probe)
public:
    int speed = 1;
    std::string label = "probe";
    // In a file this is an object path starting at the template's root, such as Turret/Barrel/Tip;
    // it is resolved to the object before Awake.
    Ref<GameObject> target;
    // Refers to a template by name without building it, so a template may name itself here.
    TemplateRef spawn;
    // One description serves both directions: loading fills the members from JSON, and Describe
    // below uses it to write them out.
    void Reflect(Reflector& r) override {
        r.Field("speed", speed);
        r.Field("label", label);
        r.Field("target", target);
        r.Field("spawn", spawn);
    }
    void Awake() override {
        g_calls.push_back(label + ".Awake" + (target ? "(target " + target->name() + ")" : ""));
    }
    void Start() override { g_calls.push_back(label + ".Start"); }
};

class Holder : public Component {
    GV_COMPONENT(Holder)
public:
    // The path in the file leads to an object and the reference takes the Probe on it; an object
    // without a Probe is a load error.
    Ref<Probe> probe;
    void Reflect(Reflector& r) override { r.Field("probe", probe); }
};

// A list of structs holding references, as scene calls are kept.
class Switchboard : public Component {
    GV_COMPONENT(Switchboard)
public:
    // Not a component: its own Reflect is what lets it be an element of a reflected list.
    struct Wire {
        Ref<GameObject> to;
        int strength = 0;
        void Reflect(Reflector& r) {
            r.Field("to", to);
            r.Field("strength", strength);
        }
    };
    std::vector<Wire> wires;
    void Reflect(Reflector& r) override { r.Field("wires", wires); }
};

class TemplateTest : public ::testing::Test {
protected:
    // The registry, layer table, clock and call list are shared across tests, so they are put into
    // a known state here. A type has to be registered before a file names it, or loading fails
    // with an unknown component type.
    void SetUp() override {
        Time::Reset();
        g_calls.clear();
        ComponentRegistry::Instance().Register<Probe>();
        ComponentRegistry::Instance().Register<Holder>();
        ComponentRegistry::Instance().Register<Switchboard>();
        Layers::ResetToBuiltIn();
    }
    TempAssets assets;
    World world;
};

TEST_F(TemplateTest, BuildsTheWholeTreeBeforeAnythingWakes) {
    // The root's reference to Tip points at an object that comes later in the file, so it can be
    // set only once that part of the tree exists.
    assets.Write("templates/Turret.json", R"({
        "name": "Turret", "tag": "Enemy", "layer": "Water", "position": [1, 2], "rotation": 90, "scale": [2, 2],
        "components": [{"type": "Probe", "fields": {"label": "base", "speed": 3, "target": "Turret/Barrel/Tip", "spawn": "Turret"}}],
        "children": [
            {"name": "Barrel", "layer": 5, "position": [0, 1, -1],
             "components": [{"type": "Probe", "fields": {"label": "barrel", "target": "Turret"}},
                            {"type": "Holder", "fields": {"probe": "Turret"}}],
             "children": [{"name": "Tip"}]},
            {"name": "Spare", "active": false, "components": [{"type": "Probe", "fields": {"label": "spare"}}]}
        ]})");
    GameObject* turret = Instantiate("Turret");
    ASSERT_NE(turret, nullptr);
    EXPECT_EQ(turret->tag(), "Enemy");
    // Water is index 4 in the built-in table, which SetUp put back.
    EXPECT_EQ(turret->layer(), 4);
    EXPECT_FLOAT_EQ(turret->transform().localRotation(), 90.0f);
    // The file gives two scale values, and z keeps 1.
    EXPECT_FLOAT_EQ(turret->transform().localScale().z, 1.0f);
    Transform* barrel = turret->transform().Find("Barrel");
    ASSERT_NE(barrel, nullptr);
    EXPECT_EQ(barrel->gameObject().layer(), 5);
    EXPECT_FLOAT_EQ(barrel->localPosition().z, -1.0f);
    EXPECT_EQ(turret->GetComponent<Probe>()->speed, 3);
    EXPECT_EQ(turret->GetComponent<Probe>()->spawn.Get().name(), "Turret");
    EXPECT_EQ(barrel->gameObject().GetComponent<Holder>()->probe.Get(), turret->GetComponent<Probe>());

    // Awake of every active object, references already set, before any Start; the inactive one sleeps.
    world.Frame(0.02f);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"base.Awake(target Tip)", "barrel.Awake(target Turret)", "base.Start",
                                                 "barrel.Start"}));
}

TEST_F(TemplateTest, InstantiateUnderAParentAtAWorldPositionJoinsTheParentsScene) {
    assets.Write("templates/Coin.json", R"({"name": "Coin", "position": [5, 5]})");
    GameObject* parent = world.CreateObject("Root");
    parent->transform().SetPosition({10, 0, 0});
    world.scenes().DontDestroyOnLoad(parent);

    // 10 from the parent plus 5 from the template makes 15.
    GameObject* local = Instantiate("Coin", &parent->transform());
    EXPECT_FLOAT_EQ(local->transform().position().x, 15.0f) << "the template's values are local to the parent";
    // A position passed in is in world space and replaces the template's own: 3 under a parent at
    // 10 leaves a local x of -7.
    GameObject* placed = Instantiate("Coin", &parent->transform(), Vec3{3, 4, 0});
    EXPECT_FLOAT_EQ(placed->transform().position().x, 3.0f);
    EXPECT_FLOAT_EQ(placed->transform().localPosition().x, -7.0f);
    EXPECT_EQ(placed->sceneHandle(), SceneManager::kSurvivorSceneHandle);
    parent->transform().SetLocalRotation(30.0f);
    // With the parent turned 30 degrees, a world rotation of 90 is stored as 60 locally.
    GameObject* turned = Instantiate(Resources::LoadTemplate("Coin"), &parent->transform(), Vec3{0, 0, 0}, 90.0f);
    EXPECT_FLOAT_EQ(turned->transform().rotation(), 90.0f);
    EXPECT_FLOAT_EQ(turned->transform().localRotation(), 60.0f);
    // Without a parent the copy goes to the active scene, not to the survivors.
    EXPECT_EQ(Instantiate("Coin")->sceneHandle(), world.scenes().activeScene().handle);
}

TEST_F(TemplateTest, TemplateReferencesTakeOverridesAndResolveInTheirOwnFile) {
    assets.Write("templates/Lamp.json", R"({
        "name": "Lamp", "components": [{"type": "Probe", "fields": {"label": "lamp", "target": "Lamp/Bulb"}}],
        "children": [{"name": "Bulb"}]})");
    // The first instance overrides the name, the position and one Probe field, and adds a Holder
    // and a child; the second overrides just the position, so it keeps the name Lamp.
    assets.Write("templates/Room.json", R"({
        "name": "Room",
        "components": [{"type": "Holder", "fields": {"probe": "Room/Left"}}],
        "children": [
            {"template": "Lamp", "name": "Left", "position": [-2, 0],
             "components": [{"type": "Probe", "fields": {"speed": 7}}, {"type": "Holder"}],
             "children": [{"name": "Shade"}]},
            {"template": "Lamp", "position": [2, 0]}
        ]})");
    GameObject* room = Instantiate("Room");
    GameObject& left = room->transform().Find("Left")->gameObject();
    EXPECT_FLOAT_EQ(left.transform().localPosition().x, -2.0f);
    std::vector<Probe*> probes;
    left.GetComponents<Probe>(probes);
    ASSERT_EQ(probes.size(), 1u) << "an override changes the template's component, it does not add one";
    EXPECT_EQ(probes[0]->speed, 7);
    EXPECT_EQ(probes[0]->label, "lamp");
    EXPECT_EQ(probes[0]->target->name(), "Bulb") << "the template's own paths start at its root, whatever it is named";
    EXPECT_NE(left.GetComponent<Holder>(), nullptr);
    EXPECT_NE(left.transform().Find("Shade"), nullptr);
    EXPECT_NE(room->transform().Find("Lamp/Bulb"), nullptr) << "without a name the instance keeps the template's";
    // Paths in Room.json use the instance's new name: Room/Left leads to the renamed lamp and to
    // the Probe that came with it.
    EXPECT_EQ(room->GetComponent<Holder>()->probe.Get(), probes[0]);
}

// One broken file and the error expected from it. The message is matched as a part of the error
// text, while objectPath and field must match exactly.
struct BadTemplate {
    const char* label;
    const char* json;
    const char* objectPath;
    const char* field;
    const char* message;
};

TEST_F(TemplateTest, LoadErrorsNameTheFileTheObjectAndTheField) {
    // Paths are built from object names, so a fault in child B reads A/B; an instance without a
    // name of its own goes by its template's, as in A/Ghost. In the last case the file includes
    // itself, and the depth limit turns the endless nesting into an error reported at the
    // outermost instance.
    const BadTemplate cases[] = {
        {"unknown field", R"({"name": "A", "children": [{"name": "B", "components": [{"type": "Probe", "fields": {"sped": 1}}]}]})",
         "A/B", "Probe.sped", "unknown field"},
        {"wrong type", R"({"name": "A", "components": [{"type": "Probe", "fields": {"speed": "fast"}}]})", "A", "Probe.speed",
         "expected an integer"},
        {"unresolved reference", R"({"name": "A", "children": [{"name": "B", "components": [{"type": "Probe", "fields": {"target": "A/C"}}]}]})",
         "A/B", "Probe.target", "no object at path 'A/C'"},
        {"reference to a missing component", R"({"name": "A", "components": [{"type": "Holder", "fields": {"probe": "A"}}]})",
         "A", "Holder.probe", "no component of the referenced type"},
        {"unknown component", R"({"name": "A", "components": [{"type": "Probe"}, {"type": "Nope"}]})", "A",
         "components[1].type", "unknown component type 'Nope'"},
        {"missing template field", R"({"name": "A", "components": [{"type": "Probe", "fields": {"spawn": "Ghost"}}]})", "A",
         "Probe.spawn", "no template named 'Ghost'"},
        {"unknown layer", R"({"name": "A", "layer": "Lava"})", "A", "layer", "unknown layer 'Lava'"},
        {"unknown object key", R"({"name": "A", "colour": "red"})", "A", "colour", "unknown field"},
        {"bad position", R"({"name": "A", "children": [{"name": "B", "position": [1]}]})", "A/B", "position", "expected [x, y]"},
        {"missing template", R"({"name": "A", "children": [{"template": "Ghost"}]})", "A/Ghost", "template",
         "no template named 'Ghost'"},
        {"self inclusion", R"({"name": "A", "children": [{"template": "Bad"}]})", "A/Bad", "template", "nest too deep"},
    };
    for (const BadTemplate& c : cases) {
        SCOPED_TRACE(c.label);
        // The cases share one file name, so a template cached from the case before could be served
        // instead of the new text.
        Resources::ClearCache();
        assets.Write("templates/Bad.json", c.json);
        size_t objectsBefore = world.objects().size();
        try {
            Instantiate("Bad");
            ADD_FAILURE() << "no LoadError";
        } catch (const LoadError& e) {
            EXPECT_NE(e.file().find("Bad.json"), std::string::npos) << e.what();
            EXPECT_EQ(e.objectPath(), c.objectPath) << e.what();
            EXPECT_EQ(e.field(), c.field) << e.what();
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
        }
        // Gives pending wake-ups and removals a frame to run before the counts are compared.
        world.Frame(0.0f);
        EXPECT_EQ(world.objects().size(), objectsBefore) << "a failed copy leaves nothing behind";
        EXPECT_TRUE(g_calls.empty()) << "nothing of a failed copy wakes";
    }
}

TEST_F(TemplateTest, ResourcesAnswerAndCacheTemplatesByName) {
    // Asked before the file exists and again after it is written, so a miss must not be
    // remembered.
    EXPECT_FALSE(Resources::HasTemplate("Context"));
    EXPECT_EQ(Resources::FindTemplate("Context"), nullptr);
    EXPECT_THROW(Resources::LoadTemplate("Context"), LoadError);
    EXPECT_FALSE(Resources::HasTemplate("../outside"));

    assets.Write("templates/Context.json", R"({"name": "Context"})");
    assets.Write("templates/UI/Toast.json", R"({"name": "Toast"})");
    EXPECT_TRUE(Resources::HasTemplate("Context"));
    const ObjectTemplate* first = Resources::FindTemplate("Context");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(Resources::FindTemplate("Context"), first);
    EXPECT_EQ(Resources::LoadTemplate("UI/Toast").root()["name"], "Toast");

    assets.Write("templates/Broken.json", "{\"name\": ");
    try {
        // A file that exists but cannot be parsed throws even from FindTemplate; null stands for a
        // template that is not there.
        Resources::FindTemplate("Broken");
        ADD_FAILURE() << "no LoadError";
    } catch (const LoadError& e) {
        EXPECT_NE(std::string(e.what()).find("Broken.json"), std::string::npos);
        EXPECT_NE(std::string(e.what()).find("not valid JSON"), std::string::npos);
    }
}

TEST_F(TemplateTest, FileCheckFindsEveryBrokenFileWithoutWakingAnything) {
    assets.Write("templates/Good.json", R"({"name": "Good", "components": [{"type": "Probe", "fields": {"target": "Good"}}]})");
    assets.Write("templates/Enemies/Bad.json", R"({"name": "Bad", "components": [{"type": "Probe", "fields": {"target": "Nope"}}]})");
    // A good instance sits beside a bad object, and only the bad one may be reported. Errors from
    // templates come before those from scenes in the result.
    assets.Write("scenes/Menu.json", R"({"name": "Menu", "objects": [{"template": "Good"}, {"name": "x", "layer": "Lava"}]})");
    assets.Write("scenes/Fine.json", R"({"name": "Fine", "objects": [{"template": "Good"}]})");
    std::vector<std::string> errors = ObjectFileCheck::CheckAll();
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_NE(errors[0].find("Enemies/Bad.json: object 'Bad': field 'Probe.target'"), std::string::npos) << errors[0];
    EXPECT_NE(errors[1].find("Menu.json: object 'x': field 'layer'"), std::string::npos) << errors[1];
    EXPECT_TRUE(g_calls.empty());
    // The check must leave the current world as it was and put no objects into it.
    EXPECT_EQ(&World::Current(), &world);
    EXPECT_TRUE(world.objects().empty());
}

// Every field of every component of the tree, in order, with each reference written as the path of
// what it points at inside `root` (or "outside").
nlohmann::json Describe(const GameObject& object, const GameObject& root) {
    // Names, local transform values and field values are recorded instead of pointers, since two
    // equal copies are still different objects.
    nlohmann::json out = {{"name", object.name()}, {"tag", object.tag()}, {"layer", object.layer()},
                          {"active", object.activeSelf()}, {"position", FieldCodec<Vec3>::Write(object.transform().localPosition())},
                          {"rotation", object.transform().localRotation()}};
    for (const auto& component : object.components()) {
        nlohmann::json fields = nlohmann::json::object();
        Reflector writer(fields);
        component->Reflect(writer);
        out["components"].push_back({{"type", component->TypeName()}, {"enabled", component->enabled()}, {"fields", fields}});
    }
    auto where = [&root](const GameObject* target) -> std::string {
        // Climbs from the target through its parents. Meeting root means the target lies within
        // this copy and gives its name; running out of parents gives "outside", and a null target
        // gives "none".
        for (const GameObject* at = target; at; at = at->transform().parent() ? &at->transform().parent()->gameObject() : nullptr)
            if (at == &root) return target->name();
        return target ? "outside" : "none";
    };
    if (auto* probe = object.GetComponent<Probe>()) out["probe.target"] = where(probe->target.Get());
    if (auto* holder = object.GetComponent<Holder>())
        out["holder.probe"] = where(holder->probe ? &holder->probe->gameObject() : nullptr);
    if (auto* board = object.GetComponent<Switchboard>())
        for (const auto& wire : board->wires) out["wires"].push_back(where(wire.to.Get()));
    // The same root is passed down, so a child's reference to an object above it still counts as
    // inside.
    for (const Transform* child : object.transform().children()) out["children"].push_back(Describe(child->gameObject(), root));
    return out;
}

TEST_F(TemplateTest, CopiesOfAStoredTemplateAreWhatBuildingItGivesAndPointIntoThemselves) {
    assets.Write("templates/Turret.json", R"({
        "name": "Turret", "tag": "Enemy", "position": [1, 2],
        "components": [{"type": "Probe", "fields": {"label": "base", "speed": 3, "target": "Turret/Barrel/Tip"}},
                       {"type": "Switchboard", "fields": {"wires": [{"to": "Turret/Barrel", "strength": 2}, {"to": "Turret"}]}}],
        "children": [
            {"name": "Barrel", "components": [{"type": "Holder", "fields": {"probe": "Turret"}}], "children": [{"name": "Tip"}]},
            {"template": "Lamp", "name": "Light", "components": [{"type": "Probe", "enabled": false, "fields": {"speed": 9}}]},
            {"name": "Spare", "active": false}
        ]})");
    assets.Write("templates/Lamp.json", R"({"name": "Lamp", "components": [{"type": "Probe", "fields": {"target": "Lamp/Bulb"}}],
        "children": [{"name": "Bulb"}]})");
    GameObject* built = nullptr;
    {
        // Content checks read templates from their files.
        ArtNameCheck check([](std::string_view) { return true; });
        // Built while the check is alive, so it is the reference that the later copies are
        // measured against.
        built = Instantiate("Turret");
    }
    GameObject* first = Instantiate("Turret");
    // Changes to the first copy must not reach the stored template: the second still has to come
    // out with speed 3 and strength 2.
    first->GetComponent<Probe>()->speed = 100;
    first->GetComponent<Switchboard>()->wires[0].strength = 100;
    GameObject* second = Instantiate("Turret");
    EXPECT_EQ(Describe(*second, *second), Describe(*built, *built));
    // Compares addresses, because an equal name could also belong to the tree of an earlier copy.
    EXPECT_EQ(second->GetComponent<Probe>()->target.Get(), &second->transform().Find("Barrel/Tip")->gameObject());
    EXPECT_EQ(second->GetComponent<Switchboard>()->wires[1].to.Get(), second);
    EXPECT_EQ(Resources::LoadTemplate("Turret").root()["components"][0]["fields"]["speed"], 3);

    // They wake as a build does, in the same order.
    world.Frame(0.02f);
    // Each of the three copies wakes its base probe and then the lamp's, which keeps the default
    // label. The Light instance sets that Probe's enabled flag to false, so it gets Awake but no
    // Start, leaving three base.Start calls.
    EXPECT_EQ(g_calls, (std::vector<std::string>{"base.Awake(target Tip)", "probe.Awake(target Bulb)",
                                                 "base.Awake(target Tip)", "probe.Awake(target Bulb)",
                                                 "base.Awake(target Tip)", "probe.Awake(target Bulb)",
                                                 "base.Start", "base.Start", "base.Start"}));
}

}  // namespace
