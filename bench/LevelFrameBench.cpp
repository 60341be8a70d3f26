// Frames of a generated level as the game runs them: the "Generator" scene started as `--level`
// starts it (camera, interface, respawner, the character at the entrance, every enemy, trap and
// pick-up of the level), with every engine system of a running game and nothing drawn.
//
// - All awake: the deepest module's first level with activity culling reaching the whole level, so
//   every enemy senses, decides, walks and shoots. Bar: 0.01 of a 60 Hz frame.
// - Idle: the character stands at the entrance and culling works as in play, so the far objects are
//   switched off: the deepest module's level against the same level without its far part (bar 1.5
//   times), the same with only its switched-off far objects kept, and against the first level of
//   the series.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <limits>
#include <vector>

#include "PlayingWorld.h"
#include "engine/Core/World.h"
#include "game/Generator/GeneratorPresets.h"
#include "game/Generator/OptimizationCore.h"
#include "game/Generator/OptimizationHandler.h"
#include "game/World/Enemies/AIs/AIBase.h"

namespace {

constexpr double kFrameSeconds = 1.0 / 60.0;
// The first level of the deepest module.
constexpr int kDeepLevel = 400;
constexpr int32_t kSeed = 0;
// Frames run before measuring: every enemy has started, sensed and begun to move, and the far
// objects have had their switch-off delay.
constexpr int kWarmUpFrames = 240;
// The idle comparison: the first level of the series (the first module's few rooms) against the
// deepest module's level.
constexpr int kSmallLevel = 0;
constexpr int kLargeLevel = kDeepLevel;
// Frames timed for each side of an idle comparison, in runs; the fastest run counts.
constexpr int kReferenceFrames = 200;
constexpr int kReferenceRuns = 5;

void ReportShareOfFrame(benchmark::State& state) {
    state.counters["frame_ratio"] = benchmark::Counter(static_cast<double>(state.iterations()) * kFrameSeconds,
                                                       benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void CountLevel(benchmark::State& state, gv::World& world) {
    std::vector<AIBase*> enemies;
    world.FindObjectsOfType(enemies);
    size_t active = 0;
    for (const auto& object : world.objects()) active += object->activeInHierarchy() ? 1 : 0;
    state.counters["enemies_awake"] = static_cast<double>(enemies.size());
    state.counters["objects"] = static_cast<double>(world.objects().size());
    state.counters["objects_active"] = static_cast<double>(active);
    if (OptimizationCore* core = OptimizationCore::SceneInstance())
        state.counters["culled_handlers"] = static_cast<double>(core->optimizationHandlers.size());
}

void BM_LevelFrameAllEnemiesAwake(benchmark::State& state) {
    PlayingWorld& game = PlayingWorld::Shared();
    game.StartGeneratedLevel(kDeepLevel, kSeed);
    game.RunFrames(1);
    if (OptimizationCore* core = OptimizationCore::SceneInstance())
        core->activeDistance = std::numeric_limits<float>::max() / 4;  // nothing is ever switched off
    game.RunFrames(kWarmUpFrames);
    CountLevel(state, game.world());
    for (auto _ : state) game.world().Frame(PlayingWorld::kFrameSeconds);
    ReportShareOfFrame(state);
}
BENCHMARK(BM_LevelFrameAllEnemiesAwake)->Unit(benchmark::kMicrosecond);

// Seconds per idle frame, the fastest of several runs, so that both sides of a comparison meet the
// same noise.
double IdleSecondsPerFrame(PlayingWorld& game) {
    double best = std::numeric_limits<double>::max();
    for (int run = 0; run < kReferenceRuns; ++run) {
        const auto start = std::chrono::steady_clock::now();
        game.RunFrames(kReferenceFrames);
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        best = std::min(best, seconds / kReferenceFrames);
    }
    return best;
}

// Which of the far tile objects KeepOnlyTheNearPart removes.
enum class FarObjects { All, ThoseNeverSwitchedOff };

// Removes the level's tile objects farther than `reach` from the entrance: what is left is the
// level as the character standing there meets it. With ThoseNeverSwitchedOff, the far objects that
// the activity culling switches off (those with a handler) stay.
void KeepOnlyTheNearPart(gv::World& world, float reach, FarObjects removed = FarObjects::All) {
    gv::GameObject* entrance = world.FindWithTag("Respawn");
    GeneratorPresets* level = world.FindObjectOfType<GeneratorPresets>();
    if (!entrance || !level) return;
    const gv::Vec2 centre = entrance->transform().position().XY();
    for (gv::Transform* tile : level->transform().children()) {
        if ((tile->position().XY() - centre).SqrLength() <= reach * reach) continue;
        const bool culled = tile->gameObject().GetComponentInChildren<OptimizationHandler>(true) != nullptr;
        if (removed == FarObjects::All || !culled) world.Destroy(&tile->gameObject());
    }
}

float CulledReach() {
    return 2.0f * (OptimizationCore::SceneInstance() ? OptimizationCore::SceneInstance()->activeDistance
                                                     : OptimizationCore::kDefaultActiveDistance);
}

// The deepest module's level idle at its entrance with everything far from it taken away.
struct NearPart {
    size_t objects = 0;
    double seconds = 0.0;  // a frame
};
NearPart MeasureNearPart(PlayingWorld& game) {
    game.StartGeneratedLevel(kDeepLevel, kSeed);
    game.RunFrames(1);
    KeepOnlyTheNearPart(game.world(), CulledReach());
    game.RunFrames(kWarmUpFrames);
    const size_t objects = game.world().objects().size();
    return {objects, IdleSecondsPerFrame(game)};
}

// The deepest module's level with the character idle at its entrance, against the same level with
// everything far from the entrance taken away: the far objects, switched off or idle, must not make
// the frame dearer. Bar: 1.5 times.
void BM_IdleFrameFarObjectsAgainstNone(benchmark::State& state) {
    PlayingWorld& game = PlayingWorld::Shared();
    const NearPart near = MeasureNearPart(game);

    game.StartGeneratedLevel(kDeepLevel, kSeed);
    game.RunFrames(kWarmUpFrames);
    CountLevel(state, game.world());
    double wholeSeconds = 0.0;
    for (auto _ : state) wholeSeconds = IdleSecondsPerFrame(game);
    state.counters["near_objects"] = static_cast<double>(near.objects);
    state.counters["near_frame_ratio"] = near.seconds / kFrameSeconds;
    state.counters["whole_frame_ratio"] = wholeSeconds / kFrameSeconds;
    state.counters["whole_over_near"] = wholeSeconds / near.seconds;
}
BENCHMARK(BM_IdleFrameFarObjectsAgainstNone)->Iterations(1)->Unit(benchmark::kMillisecond);

// The same comparison with only the far objects that culling switches off (enemies, with all their
// parts) kept: what a switched-off object still costs a frame. The far pick-ups, traps, lamps and
// pictures, which carry no culling handler and so stay on, are taken away on both sides.
void BM_IdleFrameSwitchedOffAgainstNone(benchmark::State& state) {
    PlayingWorld& game = PlayingWorld::Shared();
    const NearPart near = MeasureNearPart(game);

    game.StartGeneratedLevel(kDeepLevel, kSeed);
    game.RunFrames(1);
    KeepOnlyTheNearPart(game.world(), CulledReach(), FarObjects::ThoseNeverSwitchedOff);
    game.RunFrames(kWarmUpFrames);
    CountLevel(state, game.world());
    double withSwitchedOffSeconds = 0.0;
    for (auto _ : state) withSwitchedOffSeconds = IdleSecondsPerFrame(game);
    state.counters["near_objects"] = static_cast<double>(near.objects);
    state.counters["switched_off_over_near"] = withSwitchedOffSeconds / near.seconds;
}
BENCHMARK(BM_IdleFrameSwitchedOffAgainstNone)->Iterations(1)->Unit(benchmark::kMillisecond);

// The first level of the series against the deepest module's, both idle at their entrance.
void BM_IdleFrameLargeLevelAgainstSmall(benchmark::State& state) {
    PlayingWorld& game = PlayingWorld::Shared();
    game.StartGeneratedLevel(kSmallLevel, kSeed);
    game.RunFrames(kWarmUpFrames);
    const double smallSeconds = IdleSecondsPerFrame(game);
    game.StartGeneratedLevel(kLargeLevel, kSeed);
    game.RunFrames(kWarmUpFrames);
    CountLevel(state, game.world());
    double largeSeconds = 0.0;
    for (auto _ : state) largeSeconds = IdleSecondsPerFrame(game);
    state.counters["small_frame_ratio"] = smallSeconds / kFrameSeconds;
    state.counters["large_frame_ratio"] = largeSeconds / kFrameSeconds;
    state.counters["large_over_small"] = largeSeconds / smallSeconds;
}
BENCHMARK(BM_IdleFrameLargeLevelAgainstSmall)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
