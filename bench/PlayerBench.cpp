// The character on the real loop: the shipped player template running back and forth and jumping on
// a floor. BM_PlayerPhysicsStep is one physics step (the controller's probes, the player's velocity
// rules, the simulation); BM_PlayerFrame is a whole frame with the input, the hands and the rig's
// animation. Both report the share of a 60 Hz frame.

#include <benchmark/benchmark.h>

#include "engine/Core/ComponentRegistry.h"
#include "engine/Core/GameObject.h"
#include "engine/Core/Instantiate.h"
#include "engine/Core/Layers.h"
#include "engine/Core/Resources.h"
#include "engine/Core/World.h"
#include "engine/Input/VirtualInput.h"
#include "engine/Physics/BoxCollider2D.h"
#include "engine/Physics/PhysicsSettings.h"
#include "engine/Physics/PhysicsWorld.h"
#include "game/GameComponents.h"
#include "game/Player/Player.h"

namespace {

constexpr double kFramesPerSecond = 60.0;
constexpr float kStepSeconds = 0.02f;
// The character turns round and jumps this often, so every rule of the step gets its turn.
constexpr int kStepsPerTurn = 60;
constexpr int kStepsPerJump = 25;

struct PlayerLevel {
    gv::World world;
    gv::PhysicsWorld physics;
    Tarn::Player* player = nullptr;
    int steps = 0;

    static gv::PhysicsSettings Settings() {
        gv::Resources::SetRoot(GRIMVALE_SOURCE_ASSETS);
        gv::Layers::LoadFromAssets();
        gv::RegisterEngineComponents();
        RegisterGameComponents();
        return gv::PhysicsSettings::LoadFile(gv::Resources::PathOf(gv::PhysicsSettings::kAssetPath));
    }

    PlayerLevel() : physics(world, Settings()) {
        gv::GameObject* floor = world.CreateObject("Floor");
        floor->SetLayer(*gv::Layers::NameToIndex("Ground"));
        floor->transform().SetPosition({0, -0.5f, 0});
        floor->AddComponent<gv::BoxCollider2D>()->SetSize({400, 1});
        player = gv::Instantiate("Player", nullptr, gv::Vec3(0, 0.05f, 0))->GetComponent<Tarn::Player>();
        for (int i = 0; i < 10; ++i) world.Frame(kStepSeconds);
    }

    float Stick() const { return (steps / kStepsPerTurn) % 2 == 0 ? 1.0f : -1.0f; }
    bool JumpHeld() const { return steps % kStepsPerJump < 3; }
};

void BM_PlayerPhysicsStep(benchmark::State& state) {
    PlayerLevel level;
    for (int i = 0; i < 200; ++i) level.world.PhysicsStep();  // every path warmed once
    for (auto _ : state) {
        level.player->SetDirectionalInput({level.Stick(), 0});
        if (level.steps % kStepsPerJump == 0) level.player->OnJumpInputDown();
        level.world.PhysicsStep();
        ++level.steps;
    }
    state.counters["frame_ratio"] = benchmark::Counter(static_cast<double>(state.iterations()) / kFramesPerSecond,
                                                       benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_PlayerPhysicsStep);

void BM_PlayerFrame(benchmark::State& state) {
    PlayerLevel level;
    gv::VirtualInput& input = gv::VirtualInput::Shared();
    for (auto _ : state) {
        input.BeginFrame();
        input.SetAxis(gv::InputSource::Script, gv::VirtualInput::kHorizontal, level.Stick());
        input.SetButton(gv::InputSource::Script, gv::VirtualInput::kJump, level.JumpHeld());
        input.Resolve();
        level.world.Frame(kStepSeconds);
        ++level.steps;
    }
    input.ReleaseAll();
    state.counters["frame_ratio"] = benchmark::Counter(static_cast<double>(state.iterations()) / kFramesPerSecond,
                                                       benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_PlayerFrame);

}  // namespace
