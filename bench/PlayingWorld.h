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
#include <utility>
#include <vector>

#include "engine/Core/World.h"
#include "game/Common/Boxed.h"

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
    // Loads `scene` with these packages in its mailbox.
    void StartScene(const std::string& scene, std::vector<std::pair<std::string, Boxed>> packages);

    std::unique_ptr<gv::World> m_world;
    std::unique_ptr<gv::EngineRuntime> m_runtime;
    // For the scene being started: posted again once the scene before it has unloaded, since a
    // scene's mailbox is emptied when a scene of its name unloads (the same scene started again).
    std::string m_startingScene;
    std::vector<std::pair<std::string, Boxed>> m_startingPackages;
};
