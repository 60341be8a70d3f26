#pragma once
// A World with physics for enemy tests: enemies and targets are put together in code, their fields
// set through the same reflection the templates use, and the frame loop runs as in the game.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

#include "engine/Core/GameObject.h"
#include "engine/Core/Reflector.h"
#include "engine/Core/Time.h"
#include "engine/Core/World.h"
#include "engine/Physics/BoxCollider2D.h"
#include "engine/Physics/PhysicsWorld.h"
#include "engine/Physics/Rigidbody2D.h"

namespace enemytest {

// Layer indices as the game's table numbers them.
inline constexpr int kGround = 1;
inline constexpr int kPlayer = 3;
inline constexpr int kEnemy = 4;

// One frame of exactly one physics step.
inline constexpr float kFrameSeconds = gv::Time::kFixedDeltaTimeSeconds;

class EnemyTestWorld : public ::testing::Test {
protected:
    EnemyTestWorld() { gv::Time::Reset(); }

    gv::World world;
    gv::PhysicsWorld physics{world};

    // Sets a component's serialised fields as a template file would; object references are paths of
    // children of the component's own object ("Gun").
    template <class T>
    static T* With(T* component, const nlohmann::json& fields) {
        gv::LoadContext context;
        context.file = "test";
        gv::Transform* self = &component->transform();
        context.findObject = [self](std::string_view path) -> gv::GameObject* {
            gv::Transform* found = self->Find(path);
            return found ? &found->gameObject() : nullptr;
        };
        gv::Reflector reader(fields, context);
        component->Reflect(reader);
        reader.RefuseUnknownFields();
        context.ResolveDeferred();
        return component;
    }

    // A solid block of ground (static, layer Ground) centred at `position`.
    gv::GameObject* Ground(gv::Vec2 position, gv::Vec2 size) {
        gv::GameObject* o = world.CreateObject("Ground");
        o->SetLayer(kGround);
        o->transform().SetPosition(gv::Vec3(position));
        o->AddComponent<gv::BoxCollider2D>()->SetSize(size);
        return o;
    }

    // A target that does not fall: a kinematic body with a unit box on layer Player.
    gv::GameObject* Target(const std::string& name, gv::Vec2 position) {
        gv::GameObject* o = world.CreateObject(name);
        o->SetLayer(kPlayer);
        o->transform().SetPosition(gv::Vec3(position));
        o->AddComponent<gv::Rigidbody2D>()->SetBodyType(gv::BodyType::Kinematic);
        o->AddComponent<gv::BoxCollider2D>()->SetSize({0.5f, 0.5f});
        return o;
    }

    // An object whose components are added and set before any of them wakes, as a template builds.
    template <class Build>
    gv::GameObject* Assemble(const std::string& name, gv::Vec2 position, Build build) {
        world.BeginConstruction();
        gv::GameObject* o = world.CreateObject(name);
        o->transform().SetPosition(gv::Vec3(position));
        build(*o);
        world.EndConstruction();
        return o;
    }

    void Frames(int count) {
        for (int i = 0; i < count; ++i) world.Frame(kFrameSeconds);
    }
};

}  // namespace enemytest
