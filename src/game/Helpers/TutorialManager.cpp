/*
 * Runs one pass through the tutorial level, driven by messages. Awake subscribes the handlers and
 * fills the map, so that Start can look up the tagged entrance and exit afterwards and place the
 * camera. From then on the handlers only keep flags and a coin count, until the end of the level
 * moves the coins into the shared progress, once.
 */
#include "game/Helpers/TutorialManager.h"

#include <string>

#include "engine/Core/GameObject.h"
#include "engine/Core/Reflector.h"
#include "engine/Core/World.h"
#include "engine/Tilemap/TilemapGroup.h"
#include "engine/Tween/Tweens.h"
#include "game/Audio/AudioManager.h"
#include "game/Camera/CameraFollow.h"
#include "game/Common/GVDebug.h"
#include "game/GVData/Context.h"
#include "game/Helpers/PlayableLevel.h"
#include "game/Helpers/Scenes.h"
#include "game/MapEditor/MapLoader.h"

void TutorialManager::DeclareMessengerHandlers(HandlerMarks& marks) {
    marks.Add<&TutorialManager::OnPlayerDied>(Events::OnPlayerDied);
    marks.Add<&TutorialManager::OnPlayerRespawned>(Events::OnPlayerRespawned);
    marks.Add<&TutorialManager::OnCoinCollected>(Events::OnCoinCollected);
    marks.Add<&TutorialManager::OnLevelEnded>(Events::OnLevelEnded);
}

void TutorialManager::Reflect(gv::Reflector& r) {
    r.Field("entrance", entrance);
    r.Field("exit", exit);
    r.Field("music", music);
    r.Field("m_mapLoader", m_mapLoader);
}

void TutorialManager::Awake() {
    Messenger::RegisterAll(*this);
    LoadMap();
}

void TutorialManager::LoadMap() {
    MapLoader* loader = m_mapLoader.Get();
    // Without a loader, or when its brushes do not load, the level stays unfilled and Start still
    // runs.
    if (!loader || !loader->LoadBrushes()) return;
    PlayableLevel::Prepare(loader->gameObject());
    loader->Load();
}

void TutorialManager::Start() {
    if (auto* audio = Tarn::Audio::AudioManager::Instance()) {
        audio->ApplySettings(Context::Data().GetSettings());
        if (gv::AudioSource* source = music.Get()) audio->RegisterAudio(source, Tarn::Audio::AudioType::Music);
    }
    // A tagged object replaces the reference set in the scene; when none is found, that reference
    // stays in use.
    if (gv::GameObject* tagged = world().FindWithTag("Respawn")) entrance = tagged;
    if (gv::GameObject* tagged = world().FindWithTag("Finish")) exit = tagged;
    if (MapLoader* loader = m_mapLoader.Get()) {
        if (auto* group = loader->gameObject().GetComponent<gv::TilemapGroup>()) PlayableLevel::Finish(*group, std::string());
    }
    CameraFollow* camera = CameraFollow::SceneInstance();
    if (gv::GameObject* start = entrance.Get(); start && camera) camera->SetPosition(start->transform().position());
}

void TutorialManager::OnPlayerDied() {
    dead = true;
    // The delayed call can fire after this component is gone, so it holds a Ref and checks it
    // instead of capturing this.
    gv::Ref<TutorialManager> self(this);
    gv::Tweens::DelayedCall(kRespawnDelaySeconds, [self] {
        if (TutorialManager* manager = self.Get()) manager->canRespawn = true;
    }).SetTarget(gameObject());
}

void TutorialManager::OnCoinCollected() {
    ++coins;
    // Sent after the count went up, so that a listener reading coins sees the new number.
    Messenger::Invoke(Events::OnUIUpdated);
}

void TutorialManager::OnLevelEnded() {
    if (m_ended) return;  // the exit may be entered again before the menu loads
    m_ended = true;
    Context* context = Context::Instance();
    // The unlock and the coins come before Save so that both are written, and Save comes before
    // the scene is left.
    context->OpenNextLevel();
    context->Progress().AddCoins(coins);
    context->Save();
    Scenes::LoadScene(Scenes::Menu);
}
