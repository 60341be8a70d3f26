#pragma once
// A character built in code the way the player template builds it: a body with its box, health, a
// small rig with a "hand" bone on a child object, and the hands searching the "Item" layer.
// Needs the shipped layer table loaded (for the layer names).

#include <string>

#include "engine/Core/Layers.h"
#include "engine/Core/World.h"
#include "engine/Physics/BoxCollider2D.h"
#include "engine/Physics/Rigidbody2D.h"
#include "engine/Skeleton/SkeletonAnimation.h"
#include "engine/Skeleton/SkeletonLoader.h"
#include "game/Player/Hands.h"
#include "game/World/Health/Health.h"

namespace test {

inline int LayerIndex(const char* name) { return *gv::Layers::NameToIndex(name); }

inline std::string RigWithHandAt(float x, float y) {
    return R"({"bones": [{"name": "root"}, {"name": "hand", "parent": "root", "x": )" + std::to_string(x) +
           R"(, "y": )" + std::to_string(y) + "}]}";
}

struct TestCharacter {
    gv::GameObject* object = nullptr;
    Health* health = nullptr;
    gv::SkeletonAnimation* rig = nullptr;
    Hands* hands = nullptr;
};

// The hand bone is half a cell forward and a cell up; the hold point a quarter cell beyond it, so
// the hold point of a character at p facing right is p + (0.75, 1).
inline TestCharacter MakeCharacter(gv::World& world, gv::Vec2 at, const std::string& boneName = "hand") {
    TestCharacter c;
    c.object = world.CreateObject("Player");
    c.object->SetLayer(LayerIndex("Player"));
    c.object->transform().SetPosition(gv::Vec3(at));
    c.object->AddComponent<gv::BoxCollider2D>()->SetSize({0.8f, 1.6f});
    c.object->AddComponent<gv::Rigidbody2D>()->SetFreezeRotation(true);
    c.health = c.object->AddComponent<Health>();
    gv::GameObject* skeleton = world.CreateObject("Skeleton");
    skeleton->transform().SetParent(&c.object->transform(), false);
    c.rig = skeleton->AddComponent<gv::SkeletonAnimation>();
    c.rig->SetData(gv::SkeletonLoader::Parse(RigWithHandAt(0.5f, 1.0f), "hand.json"));
    c.hands = c.object->AddComponent<Hands>();
    c.hands->boneName = boneName;
    c.hands->offset = {0.25f, 0.0f};
    c.hands->itemMask = gv::LayerSet::Of({LayerIndex("Item")});
    return c;
}

}  // namespace test
