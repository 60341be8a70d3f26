#pragma once
// A tiny level on the real loop and physics: static boxes on the "Ground" layer, the shipped player
// template, and the virtual controls fed as a script would feed them, one frame at a time.

#include <gtest/gtest.h>

#include <string>

#include "engine/Core/ComponentRegistry.h"
#include "engine/Core/GameObject.h"
#include "engine/Core/Instantiate.h"
#include "engine/Core/Layers.h"
#include "engine/Core/Resources.h"
#include "engine/Core/Time.h"
#include "engine/Core/World.h"
#include "engine/Input/VirtualInput.h"
#include "engine/Physics/BoxCollider2D.h"
#include "engine/Physics/PhysicsSettings.h"
#include "engine/Physics/PhysicsWorld.h"
#include "engine/Physics/Rigidbody2D.h"
#include "game/GameComponents.h"
#include "game/Player/Controller2D.h"
#include "game/Player/Player.h"

namespace playertest {

inline gv::PhysicsSettings ShippedPhysics() {
    gv::Resources::SetRoot(GRIMVALE_SOURCE_ASSETS);
    return gv::PhysicsSettings::LoadFile(gv::Resources::PathOf(gv::PhysicsSettings::kAssetPath));
}

class PlayerWorld : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        gv::Resources::SetRoot(GRIMVALE_SOURCE_ASSETS);
        gv::Layers::LoadFromAssets();
        gv::RegisterEngineComponents();
        RegisterGameComponents();
    }
    static void TearDownTestSuite() { gv::Layers::ResetToBuiltIn(); }

    void SetUp() override { ForgetInput(); }
    void TearDown() override { ForgetInput(); }
    // The game's controls are shared by every test: nothing held, and no edge left from the last one.
    void ForgetInput() {
        input.ReleaseAll();
        for (int i = 0; i < 2; ++i) {
            input.BeginFrame();
            input.Resolve();
        }
    }

    gv::World world;
    gv::PhysicsWorld physics{world, ShippedPhysics()};
    gv::VirtualInput& input = gv::VirtualInput::Shared();
    // Real time per frame; the physics steps 0.02 s whatever it is.
    float frameSeconds = gv::Time::kFixedDeltaTimeSeconds;
    float stickX = 0.0f;
    bool jumpHeld = false;
    bool handsHeld = false;

    static constexpr float kStep = gv::Time::kFixedDeltaTimeSeconds;

    gv::GameObject* Solid(const std::string& name, gv::Vec2 min, gv::Vec2 max, const char* layer = "Ground",
                          bool trigger = false) {
        gv::GameObject* o = world.CreateObject(name);
        o->SetLayer(*gv::Layers::NameToIndex(layer));
        o->transform().SetPosition(gv::Vec3((min + max) * 0.5f));
        auto* box = o->AddComponent<gv::BoxCollider2D>();
        box->SetSize(max - min);
        box->SetTrigger(trigger);
        return o;
    }

    // The player with its feet at `feet`, settled on whatever is below after a few frames.
    Tarn::Player* SpawnPlayer(gv::Vec2 feet, int settleFrames = 10) {
        gv::GameObject* object = gv::Instantiate("Player", nullptr, gv::Vec3(feet));
        Tarn::Player* player = object->GetComponent<Tarn::Player>();
        Frames(settleFrames);
        return player;
    }

    void Frame() {
        input.BeginFrame();
        input.SetAxis(gv::InputSource::Script, gv::VirtualInput::kHorizontal, stickX);
        input.SetButton(gv::InputSource::Script, gv::VirtualInput::kJump, jumpHeld);
        input.SetButton(gv::InputSource::Script, gv::VirtualInput::kHands, handsHeld);
        input.Resolve();
        world.Frame(frameSeconds);
    }
    void Frames(int count) {
        for (int i = 0; i < count; ++i) Frame();
    }
    // A jump press: the button goes down this frame and stays held.
    void PressJump() {
        jumpHeld = true;
        Frame();
    }
    void ReleaseJump() {
        jumpHeld = false;
        Frame();
    }
    // Frames until `done` holds, at most `limit`; answers whether it held.
    template <class Done>
    bool RunUntil(Done done, int limit = 500) {
        for (int i = 0; i < limit; ++i) {
            if (done()) return true;
            Frame();
        }
        return done();
    }

    static gv::Vec2 Feet(const Tarn::Player& player) {
        gv::Vec3 p = player.transform().position();
        return {p.x, p.y};
    }
    static gv::Vec2 Velocity(const Tarn::Player& player) { return player.body()->velocity(); }
    static const CollisionInfo& Contacts(const Tarn::Player& player) { return player.controller()->collisions; }
    // Gravity on the character, units per second squared (positive down).
    float Gravity(const Tarn::Player& player) const { return -physics.gravity().y * player.body()->gravityScale(); }
};

}  // namespace playertest
