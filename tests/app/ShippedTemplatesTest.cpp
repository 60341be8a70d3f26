// Every shipped template, copied from its stored build, is what reading it from its file gives: the
// same objects, values and enabled flags, in the same order.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "app/GameStart.h"
#include "engine/Core/ArtNameCheck.h"
#include "engine/Core/GameObject.h"
#include "engine/Core/Instantiate.h"
#include "engine/Core/Reflector.h"
#include "engine/Core/Resources.h"
#include "engine/Core/World.h"
#include "engine/Physics/PhysicsSettings.h"
#include "engine/Physics/PhysicsWorld.h"

namespace {

// Turns an object and everything below it into one JSON value, so two trees can be compared with a
// single equality. Components and children are appended to arrays in their own order, which makes
// a changed order count as a difference.
nlohmann::json Describe(const gv::GameObject& object) {
    const gv::Transform& t = object.transform();
    nlohmann::json out = {{"name", object.name()}, {"tag", object.tag()}, {"layer", object.layer()},
                          {"active", object.activeSelf()}, {"position", gv::FieldCodec<gv::Vec3>::Write(t.localPosition())},
                          {"rotation", t.localRotation()}, {"scale", gv::FieldCodec<gv::Vec3>::Write(t.localScale())}};
    for (const auto& component : object.components()) {
        nlohmann::json fields = nlohmann::json::object();
        // The reflector is bound to this JSON object, so the component's Reflect call fills it
        // with the field values.
        gv::Reflector writer(fields);
        component->Reflect(writer);
        out["components"].push_back({{"type", component->TypeName()}, {"enabled", component->enabled()}, {"fields", fields}});
    }
    for (const gv::Transform* child : t.children()) out["children"].push_back(Describe(child->gameObject()));
    return out;
}

TEST(ShippedTemplatesTest, EveryTemplateCopiesAsItReads) {
    gv::PrepareContent();
    gv::World world;
    // Declared after the world it refers to, so it is destroyed before it.
    gv::PhysicsWorld physics(world, gv::PhysicsSettings::LoadFile(gv::Resources::PathOf(gv::PhysicsSettings::kAssetPath)));
    // Under an asleep parent nothing wakes: Awake may change fields (a randomised delay).
    gv::GameObject* asleep = world.CreateObject("Asleep");
    // The parent is switched off before the first template is instantiated under it; done later,
    // the objects would already have woken.
    asleep->SetActive(false);
    const std::filesystem::path folder = gv::Resources::PathOf("templates");
    int compared = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
        if (entry.path().extension() != ".json") continue;
        // The template's name is its path below the folder, without the extension and with forward
        // slashes: a file traps/saw.json would give "traps/saw".
        const std::string name = entry.path().lexically_relative(folder).replace_extension().generic_string();
        gv::GameObject* read = nullptr;
        {
            // Both Instantiate calls are the same except that this check is alive during the
            // first. The block ends its life before the second call, which would otherwise run
            // under the same condition and leave nothing to compare.
            gv::ArtNameCheck check([](std::string_view) { return true; });
            read = gv::Instantiate(name, &asleep->transform());
        }
        gv::GameObject* copied = gv::Instantiate(name, &asleep->transform());
        EXPECT_EQ(Describe(*copied), Describe(*read)) << name;
        ++compared;
    }
    // An empty folder would pass the loop without comparing anything, so a minimum number of
    // templates is required.
    EXPECT_GT(compared, 30);
}

}  // namespace
