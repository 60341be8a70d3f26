/*
 * Opens a map for editing, saves it and hands it to a test play or to the bot. Awake stops the
 * automatic physics, prepares the layers and then loads the file; OnDestroy undoes the physics
 * setting. Play and CheckWithBot both go through Save and then CheckMap, so what gets played is
 * the file just written. A failed load sets m_openFailed, which blocks each later save and with it
 * both ways of playing. A running bot check is polled from Update until it has a result.
 */
#include "game/Helpers/EditorManager.h"

#include <filesystem>

#include "engine/Core/GameObject.h"
#include "engine/Core/Reflector.h"
#include "engine/Core/SceneManager.h"
#include "engine/Core/World.h"
#include "engine/Physics/PhysicsWorld.h"
#include "engine/Render/TilemapRenderer.h"
#include "engine/Tilemap/TilemapGroup.h"
#include "game/Common/GVDebug.h"
#include "game/Helpers/Scenes.h"
#include "game/Localization/LocalizationManager.h"
#include "game/Mail/Mail.h"
#include "game/Utils/SaveUtils.h"
#include "game/MapEditor/EditorUI.h"
#include "game/MapEditor/MapEditorCamera.h"
#include "game/MapEditor/MapEditorCore.h"
#include "game/MapEditor/MapLoader.h"
#include "game/Services/Analytics/AnalyticsEvents.h"
#include "game/Services/Analytics/MyAnalytics.h"
#include "game/UI/Dialogs/Toast.h"

namespace {

// The middle of the character above its feet: where the view centres on a spot the bot reached.
constexpr float kCharacterMiddle = 0.7f;

// Without a localization manager the key itself is shown, so the player still gets some message.
std::string Localized(const std::string& key) {
    LocalizationManager* manager = LocalizationManager::Instance();
    return manager ? manager->GetTextByKey(key) : key;
}

}  // namespace

void EditorManager::DeclareMessengerHandlers(HandlerMarks& marks) {
    marks.Add<&EditorManager::OnMapEditorSaveMap>(Events::OnMapEditorSaveMap);
}

void EditorManager::Reflect(gv::Reflector& r) {
    r.Field("m_mapLoader", m_mapLoader);
    r.Field("m_path", m_path);
    r.Field("m_entranceNotFoundKey", m_entranceNotFoundKey);
    r.Field("m_exitNotFoundKey", m_exitNotFoundKey);
    r.Field("m_severalEntrancesKey", m_severalEntrancesKey);
    r.Field("m_saveFailedKey", m_saveFailedKey);
    r.Field("m_openFailedKey", m_openFailedKey);
    r.Field("m_botPlayingKey", m_botPlayingKey);
    r.Field("m_botBusyKey", m_botBusyKey);
    r.Field("m_botFinishedKey", m_botFinishedKey);
    r.Field("m_botStuckKey", m_botStuckKey);
    r.Field("m_botFailedKey", m_botFailedKey);
}

void EditorManager::Awake() {
    MyAnalytics::LogEvent(AnalyticsEvents::EVENT_EDITOR_LOAD);
    Messenger::RegisterAll(*this);
    if (gv::PhysicsWorld* physics = gv::PhysicsWorld::Find(world())) physics->SetAutoSimulation(false);
    // The current m_path is the fallback when no path was sent.
    m_path = Mail::GetPackage("MapPath", m_path);
    // Brushes and renderers are set up before the map is loaded into the layers.
    PrepareLayers();
    if (MapLoader* loader = m_mapLoader.Get()) {
        loader->SetPath(m_path);
        // A file that is there but cannot be loaded is never saved over: the editor shows an empty
        // map then, and saving it would lose the player's map for good.
        m_openFailed = !loader->Load() && MapFileExists();
        if (m_openFailed) Tell(m_openFailedKey);
    }
}

// The manager goes with its scene: leaving the editor lets the physics run again.
void EditorManager::OnDestroy() {
    if (gv::PhysicsWorld* physics = gv::PhysicsWorld::Find(world())) physics->SetAutoSimulation(true);
    // A check of a map the player has left is of no use to anyone.
    m_botCheck.Cancel();
}

void EditorManager::Update() {
    // Polling is limited to a running check, and a frame without a result tells the player
    // nothing.
    if (!m_botCheck.running()) return;
    if (const std::optional<BotCheck::Result> result = m_botCheck.Poll()) TellBotResult(*result);
}

void EditorManager::PrepareLayers() {
    // The layer group is expected on the same object as the map loader; without it the editor logs
    // an error and goes on unprepared.
    MapLoader* loader = m_mapLoader.Get();
    auto* group = loader ? loader->gameObject().GetComponent<gv::TilemapGroup>() : nullptr;
    if (!group) {
        GVDebug::LogError(*this, "the editor has no layers to paint");
        return;
    }
    loader->LoadBrushes();
    gv::TilemapRenderer::AddForEveryLayer(*group);
    std::vector<gv::TilemapRenderer*> renderers;
    group->gameObject().GetComponents<gv::TilemapRenderer>(renderers);
    for (gv::TilemapRenderer* renderer : renderers) renderer->SetDrawTileObjectBrushes(true);
}

const std::string& EditorManager::MessageKeyOf(IssueType issue) const {
    switch (issue) {
        case IssueType::ExitNotFound: return m_exitNotFoundKey;
        case IssueType::SeveralEntrances: return m_severalEntrancesKey;
        // Any other issue, None included, gets the entrance message, so callers ask for a key only
        // after CheckMap has failed.
        default: return m_entranceNotFoundKey;
    }
}

bool EditorManager::CheckMap(IssueType& issue) const {
    MapLoader* loader = m_mapLoader.Get();
    const auto* group = loader ? loader->gameObject().GetComponent<gv::TilemapGroup>() : nullptr;
    if (!group) {
        // The issue is set here too, so that a false answer comes with something Save can tell the
        // player.
        issue = IssueType::EntranceNotFound;
        return false;
    }
    return loader->issueFinder().CheckEditedMap(*group, issue);
}

bool EditorManager::Save() {
    MapLoader* loader = m_mapLoader.Get();
    // Refused before anything is written. The refusal also counts as the last save, so
    // lastSaveSucceeded turns false; a missing loader gives no message.
    if (!loader || m_openFailed) {
        if (m_openFailed) Tell(m_openFailedKey);
        return m_lastSaveSucceeded = false;
    }
    loader->SetPath(m_path);
    m_lastSaveSucceeded = loader->SaveCurrentMap();
    if (!m_lastSaveSucceeded) {
        Tell(m_saveFailedKey);
        return false;
    }
    IssueType issue = IssueType::None;
    // A failed check only brings a notice. The answer stays true because the file has been
    // written, which is why Play and CheckWithBot check the map again themselves.
    if (!CheckMap(issue)) Tell(MessageKeyOf(issue));
    return true;
}

void EditorManager::OnMapEditorSaveMap() { Save(); }

void EditorManager::Play() {
    if (!Save()) return;
    IssueType issue = IssueType::None;
    if (!CheckMap(issue)) return;  // Save has told the player what is missing
    // Both packages are addressed to the test scene and have to be posted before it is loaded.
    Mail::AddPackage(kTestScene, "MapPath", Boxed(m_path));
    Mail::AddPackage(kTestScene, "MapEditor", Boxed(true));
    Scenes::LoadScene(kTestScene);
}

bool EditorManager::CheckWithBot() {
    // Asked before saving, so a request made during a running check neither writes the file nor
    // starts a second bot.
    if (m_botCheck.running()) {
        TellText(Localized(m_botBusyKey));
        return false;
    }
    if (!Save()) return false;
    IssueType issue = IssueType::None;
    if (!CheckMap(issue)) return false;  // Save has told the player what is missing
    std::string file;
    try {
        // The bot gets the resolved file rather than m_path. Resolving can throw a SaveError,
        // which is told to the player like a bot that would not start.
        file = SaveUtils::ResolvePath(m_path).string();
    } catch (const SaveError&) {
        TellText(Localized(m_botFailedKey));
        return false;
    }
    if (!m_botCheck.Start(file)) {
        TellText(Localized(m_botFailedKey));
        return false;
    }
    // Told only after Start has succeeded, so the notice never announces a check that is not
    // running.
    TellText(Localized(m_botPlayingKey));
    return true;
}

// Tells apart three outcomes: the bot did not run, it reached the exit, or it got stuck. The death
// count is put into the message for a finished run. For a stuck bot the view, if there is one,
// moves too: stuck at (12, 3), it looks at (12, 3.7).
void EditorManager::TellBotResult(const BotCheck::Result& result) {
    if (!result.ran) {
        TellText(Localized(m_botFailedKey));
    } else if (result.finished) {
        TellText(LocalizationManager::Format(Localized(m_botFinishedKey), result.deaths));
    } else {
        // The view goes to where the bot came nearest to the exit, for the player to see what stops it.
        if (MapEditorCamera* view = world().FindObjectOfType<MapEditorCamera>())
            view->LookAt({result.stuckX, result.stuckY + kCharacterMiddle});
        TellText(Localized(m_botStuckKey));
    }
}

void EditorManager::TellText(std::string text) {
    // Kept as well as shown, because botCheckNotice answers with the latest text.
    m_botCheckNotice = text;
    Toast::Show(text);
}

// A path that cannot be resolved and a file system error both count as no file. Awake asks this
// only after a failed load: a missing file is then a new map that may be saved, an existing one is
// protected.
bool EditorManager::MapFileExists() const {
    try {
        std::error_code ignored;
        return std::filesystem::exists(SaveUtils::ResolvePath(m_path), ignored);
    } catch (const SaveError&) {
        return false;
    }
}

// Passes the key on as it is, unlike TellText, which takes text that is already localized.
void EditorManager::Tell(const std::string& key) const {
    EditorUI::ShowNotice(key);
}
