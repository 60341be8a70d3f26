#pragma once
// The game's world as a run of the game has it, for the benchmarks: the game's content and
// components, the engine systems of a running game (physics, tweens, interface; nothing is drawn, as
// in a headless run) and a data folder of its own in a temporary place, removed at exit.
//
// One for the whole process, as in the game: the game's services live across scene loads and are
// not made again once their world is gone. Each benchmark starts its own scene in it (or empties the
// current one) instead.

#include <cstdint>
#include <memory>
#include <string>

#include "engine/Core/World.h"

namespace gv {
class EngineRuntime;
}

class PlayingWorld {
public:
    // One frame of the game at 60 Hz.
    static constexpr float kFrameSeconds = 1.0f / 60.0f;

    static PlayingWorld& Shared();

    gv::World& world() { return *m_world; }

    // Generated level `level` of the endless series, as `--level N --seed S` starts it: the stream
    // seeded, the level number posted to the scene, the "Generator" scene loaded.
    void StartGeneratedLevel(int level, int32_t seed);
    // A hand-made level: the "Game" scene with the map at `mapPath` (relative to the data folder).
    void StartMapLevel(const std::string& mapPath);
    // Removes every object of the current scene, so that what a benchmark builds comes into an empty
    // scene, as after a scene load.
    void ClearScene();
    void RunFrames(int frames);

private:
    PlayingWorld();
    void LeaveScene(const std::string& scene);

    std::unique_ptr<gv::World> m_world;
    std::unique_ptr<gv::EngineRuntime> m_runtime;
};
