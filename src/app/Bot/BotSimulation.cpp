/*
 * Runs the real game headless, one frame per call, for the bot to drive and inspect. Open has to
 * succeed first: it sets up the data folder, starts the application, world and runtime, and plays
 * empty frames until a character appears. After that Step feeds one input and advances the world,
 * Probe reads the character's state, and game events record deaths and the level's end on the
 * side. Those events arrive through one process-wide observer, so a simulation opened later takes
 * them over.
 */
#include "app/Bot/BotSimulation.h"

#include <algorithm>
#include <vector>

#include "app/EngineRuntime.h"
#include "app/GameStart.h"
#include "engine/Core/GameObject.h"
#include "engine/Core/Layers.h"
#include "engine/Core/Log.h"
#include "engine/Core/World.h"
#include "engine/Input/VirtualInput.h"
#include "engine/Physics/Collider2D.h"
#include "engine/Physics/PhysicsWorld.h"
#include "engine/Physics/Rigidbody2D.h"
#include "engine/Platform/Application.h"
#include "engine/Platform/DataFolder.h"
#include "engine/Platform/Settings.h"
#include "game/Messenger/Messenger.h"
#include "game/Player/Player.h"
#include "game/Utils/SaveUtils.h"

namespace gv {

namespace {

constexpr const char* kHorizontalAxis = "Horizontal";
constexpr const char* kJumpButton = "Jump";
// Frames a level gets to build and put the character at its entrance.
constexpr int kMaxStartFrames = 240;
// How far around the character's middle a killer is looked for when it dies.
constexpr float kDeathCauseRadius = 1.2f;
// The character's middle above its feet.
constexpr float kBodyMiddle = 0.7f;

// The observer set in Open captures nothing and finds its simulation through this pointer.
BotSimulation* g_current = nullptr;

// What kills: lasers and spikes, enemies, bullets and missiles.
bool IsHarmfulLayer(int layer) {
    for (const char* name : {"Hazard", "Enemy", "Projectile"}) {
        if (Layers::NameToIndex(name) == layer) return true;
    }
    return false;
}

}  // namespace

BotSimulation::BotSimulation() = default;

// The observer goes first, so that nothing sent while the world comes down reaches a
// half-destroyed simulation, but only if no later one has taken over. The runtime was built on the
// world and so goes before it.
BotSimulation::~BotSimulation() {
    if (g_current == this) {
        Messenger::SetObserver(nullptr);
        g_current = nullptr;
    }
    m_runtime.reset();
    m_world.reset();
    m_application.reset();
}

bool BotSimulation::Open(const BotTarget& target, const std::string& dataFolder, std::string& error) {
    Log::SetQuiet(true);
    // Has to come before SaveUtils::SetRoot, which takes its path from the data folder.
    DataFolder::SetOverride(dataFolder);
    Settings::ResetShared();
    DataFolder::Ensure();
    SaveUtils::SetRoot(DataFolder::Path());
    if (target.IsMap() && !target.PlaceMapIn(dataFolder, error)) return false;

    ApplicationOptions application;
    application.headless = true;
    application.fixedDeltaSeconds = Application::kHeadlessFrameSeconds;
    m_application = std::make_unique<Application>(std::move(application));
    if (!m_application->Start()) {
        error = "the headless game could not start";
        return false;
    }
    m_world = std::make_unique<World>();
    PrepareContent();
    m_runtime = std::make_unique<EngineRuntime>(*m_world);
    // Set before StartGame, so that events sent while the level loads are recorded too.
    g_current = this;
    Messenger::SetObserver([](std::string_view name, Messenger::Args) {
        if (g_current) OnGameEvent(*g_current, std::string(name));
    });
    try {
        // The empty frames go through Step, so they are part of the track and of the frame count,
        // and a replay has to include them.
        StartGame(*m_world, target.ToPlayOptions());
        while (m_frame < kMaxStartFrames && !Probe().alive) Step(BotInput{});
    } catch (const std::exception& e) {
        error = std::string("the level failed to start: ") + e.what();
        return false;
    }
    if (!Probe().alive) {
        error = "no character appeared in the level (no entrance?)";
        return false;
    }
    return true;
}

// Each call adds one input to the track and one to m_frame, so the two stay in step; HandOver and
// Resume rely on that to find where to go on.
void BotSimulation::Step(BotInput input) {
    VirtualInput& virtualInput = VirtualInput::Shared();
    virtualInput.BeginFrame();
    // Like a script: a value is set when it changes and holds until changed again.
    if (input.horizontal != m_applied.horizontal) {
        virtualInput.SetAxis(InputSource::Script, kHorizontalAxis, static_cast<float>(input.horizontal));
    }
    if (input.jump != m_applied.jump) virtualInput.SetButton(InputSource::Script, kJumpButton, input.jump);
    m_applied = input;
    virtualInput.Resolve();
    m_track.Add(input);
    m_world->Frame(static_cast<float>(Application::kHeadlessFrameSeconds));
    // Counted after the world's frame, so an event sent during the very first frame is recorded as
    // frame 0.
    ++m_frame;
}

// Searches the world only when the remembered player is gone. One that is being destroyed counts
// as none, so Probe reports it as not alive.
Tarn::Player* BotSimulation::CurrentPlayer() {
    Tarn::Player* player = m_player.Get();
    if (!player) {
        player = m_world->FindObjectOfType<Tarn::Player>();
        m_player = player;
    }
    if (player && player->gameObject().IsDestroying()) return nullptr;
    return player;
}

BotProbe BotSimulation::Probe() {
    BotProbe probe;
    Tarn::Player* player = CurrentPlayer();
    if (!player) return probe;
    probe.alive = true;
    const Vec3 position = player->transform().position();
    probe.position = {position.x, position.y};
    if (Rigidbody2D* body = player->body()) probe.velocity = body->velocity();
    if (const Controller2D* controller = player->controller()) {
        const CollisionInfo& contacts = controller->collisions;
        // A jump can still touch the ground as it starts, so rising faster than 0.1 does not count
        // as standing.
        probe.grounded = contacts.below && probe.velocity.y <= 0.1f;
        // Clinging means sliding down it: a jump rising along a wall has not stopped there.
        probe.onWall = player->wallSliding && !contacts.below;
        // Set for a wall that is merely touched as well, so callers check onWall before using it.
        // With walls on both sides left wins.
        probe.wallSide = contacts.left ? -1 : (contacts.right ? 1 : 0);
    }
    return probe;
}

void BotSimulation::OnGameEvent(BotSimulation& simulation, const std::string& name) {
    if (name == "OnLevelEnded") {
        // Keeps the first end of the level; later ones do not move the frame.
        if (simulation.m_levelEndedFrame < 0) simulation.m_levelEndedFrame = simulation.m_frame;
    } else if (name == "OnPlayerDied") {
        simulation.NoteDeath();
    }
}

// Names the first harmful object around the character's middle in the order physics lists them,
// which need not be the nearest. It reads m_player directly, because CurrentPlayer would refuse a
// player already being destroyed. When nothing fits the cause stays empty, but the death is still
// counted.
void BotSimulation::NoteDeath() {
    ++m_deaths;
    m_lastDeathCause.clear();
    Tarn::Player* player = m_player.Get();
    PhysicsWorld* physics = PhysicsWorld::Current();
    if (!player || !physics) return;
    const Vec3 feet = player->transform().position();
    std::vector<Collider2D*> touching;
    physics->OverlapCircleAll({feet.x, feet.y + kBodyMiddle}, kDeathCauseRadius, LayerSet::All(), touching);
    for (Collider2D* collider : touching) {
        const GameObject& object = collider->gameObject();
        if (&object == &player->gameObject() || !IsHarmfulLayer(object.layer())) continue;
        m_lastDeathCause = object.name();
        return;
    }
}

}  // namespace gv
