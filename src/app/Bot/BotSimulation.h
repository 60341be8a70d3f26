#pragma once
// One headless game in this process, stepped frame by frame by the bot: the real game loop, physics,
// enemies and level, fed only through the virtual "Horizontal" axis and "Jump" button exactly as an
// input script feeds them. Nothing is drawn. The bot forks this process to try moves, so everything
// the game holds is copied with it.

#include <cstdint>
#include <memory>
#include <string>

#include "app/Bot/BotInput.h"
#include "app/Bot/BotTarget.h"
#include "engine/Core/Ref.h"
#include "engine/Math/Vec2.h"

namespace Tarn {
class Player;
}

namespace gv {

class Application;
class EngineRuntime;
class World;

// Where the character is and whether it stands somewhere a next move can start from.
struct BotProbe {
    bool alive = false;
    Vec2 position;  // the feet
    Vec2 velocity;
    bool grounded = false;
    bool onWall = false;
    int wallSide = 0;  // -1 wall on the left, +1 on the right

    bool Stable() const { return alive && (grounded || onWall); }
};

class BotSimulation {
public:
    BotSimulation();
    ~BotSimulation();
    BotSimulation(const BotSimulation&) = delete;
    BotSimulation& operator=(const BotSimulation&) = delete;

    // Starts the game on the target's level with the data folder at `dataFolder` and runs frames with
    // the controls released until the character stands in the level. Answers false with `error` when
    // the level cannot be played.
    bool Open(const BotTarget& target, const std::string& dataFolder, std::string& error);

    void Step(BotInput input);
    BotProbe Probe();

    World& world() { return *m_world; }
    int64_t frame() const { return m_frame; }
    const BotInputTrack& track() const { return m_track; }
    bool levelEnded() const { return m_levelEndedFrame >= 0; }
    int64_t levelEndedFrame() const { return m_levelEndedFrame; }
    int deaths() const { return m_deaths; }
    // The name of what was touching the character when it last died ("" when nothing was seen).
    const std::string& lastDeathCause() const { return m_lastDeathCause; }

private:
    static void OnGameEvent(BotSimulation& simulation, const std::string& name);
    void NoteDeath();
    Tarn::Player* CurrentPlayer();

    std::unique_ptr<Application> m_application;
    std::unique_ptr<World> m_world;
    std::unique_ptr<EngineRuntime> m_runtime;
    BotInputTrack m_track;
    BotInput m_applied;
    Ref<Tarn::Player> m_player;
    int64_t m_frame = 0;
    int64_t m_levelEndedFrame = -1;
    int m_deaths = 0;
    std::string m_lastDeathCause;
};

}  // namespace gv
