/*
 * Test fixture that owns a world with its physics and builds box objects in it. A box without a
 * Rigidbody2D stays static; DynamicBox makes the same box and adds a body. Time advances only when
 * a test calls Steps.
 */
#pragma once
// A World with physics and quick ways to put boxes and circles into it.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Core/Time.h"
#include "engine/Core/World.h"
#include "engine/Physics/BoxCollider2D.h"
#include "engine/Physics/CircleCollider2D.h"
#include "engine/Physics/PhysicsWorld.h"
#include "engine/Physics/Rigidbody2D.h"

namespace gv::testing {

class PhysicsTestWorld : public ::testing::Test {
protected:
    World world;
    // Declared after the world because it is built from it; members are destroyed in reverse
    // order, so physics goes first.
    PhysicsWorld physics{world};

    GameObject* StaticBox(const std::string& name, Vec2 position, Vec2 size, int layer = 0, bool trigger = false) {
        GameObject* o = world.CreateObject(name);
        o->SetLayer(layer);
        o->transform().SetPosition(Vec3(position));
        auto* box = o->AddComponent<BoxCollider2D>();
        box->SetSize(size);
        box->SetTrigger(trigger);
        return o;
    }

    GameObject* DynamicBox(const std::string& name, Vec2 position, Vec2 size = {1, 1}, int layer = 0) {
        GameObject* o = StaticBox(name, position, size, layer);
        auto* body = o->AddComponent<Rigidbody2D>();
        // Keeps boxes upright, so their edges stay where the tests compute them.
        body->SetFreezeRotation(true);
        return o;
    }

    void Steps(int count) {
        for (int i = 0; i < count; ++i) world.PhysicsStep();
    }
};

}  // namespace gv::testing
