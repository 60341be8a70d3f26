#pragma once
// The real frame loop with physics, for weapons, traps and projectiles: frames of 10 ms of game
// time (two frames a physics step), and counters for a weapon's events.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/Core/ComponentRegistry.h"
#include "engine/Core/Layers.h"
#include "engine/Core/Resources.h"
#include "engine/Core/Time.h"
#include "engine/Core/World.h"
#include "engine/Physics/PhysicsWorld.h"
#include "game/GameComponents.h"
#include "game/World/Enemies/Weapons/WeaponBase.h"

namespace weapons_test {

inline constexpr float kFrameSeconds = 0.01f;

struct EventCounts {
    int activated = 0;
    int ready = 0;
    double activatedAt = -1.0;
    double readyAt = -1.0;
    void Listen(WeaponBase& weapon) {
        weapon.Activated.Subscribe([this] {
            ++activated;
            activatedAt = gv::Time::GameTime();
        });
        weapon.Ready.Subscribe([this] {
            ++ready;
            readyAt = gv::Time::GameTime();
        });
    }
};

class WeaponTestWorld : public ::testing::Test {
protected:
    WeaponTestWorld() { gv::Time::Reset(); }
    ~WeaponTestWorld() override { gv::Time::Reset(); }

    void Frames(int count) {
        for (int i = 0; i < count; ++i) world.Frame(kFrameSeconds);
    }
    // Runs frames until `seconds` of game time have passed since now.
    void Run(double seconds) {
        const double until = gv::Time::GameTime() + seconds - kFrameSeconds * 0.5;
        while (gv::Time::GameTime() < until) world.Frame(kFrameSeconds);
    }
    double Now() const { return gv::Time::GameTime(); }

    gv::World world;
    gv::PhysicsWorld physics{world};
};

// The game's own templates and layer table, as levels meet them.
class ShippedContentWorld : public WeaponTestWorld {
protected:
    ShippedContentWorld() : m_previousRoot(gv::Resources::Root()) {
        gv::RegisterEngineComponents();
        RegisterGameComponents();
        gv::Resources::SetRoot(GRIMVALE_SOURCE_ASSETS);
        gv::Resources::ClearCache();
        gv::Layers::LoadFromAssets();
        physics.RefilterAll();
    }
    ~ShippedContentWorld() override {
        gv::Layers::ResetToBuiltIn();
        gv::Resources::SetRoot(m_previousRoot);
        gv::Resources::ClearCache();
    }
    static int Layer(const char* name) { return *gv::Layers::NameToIndex(name); }

private:
    std::filesystem::path m_previousRoot;
};

}  // namespace weapons_test
