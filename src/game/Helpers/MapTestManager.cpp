/*
 * Plays a single map file outside the level sets. Awake takes the path and the origin of the test
 * from the mailbox and fills the level, Start finishes it, and the end event chooses the way back.
 */
#include "game/Helpers/MapTestManager.h"

#include "engine/Core/GameObject.h"
#include "engine/Core/Reflector.h"
#include "engine/Core/SceneManager.h"
#include "engine/Core/World.h"
#include "engine/Tilemap/TilemapGroup.h"
#include "game/Common/GVDebug.h"
#include "game/Helpers/PlayableLevel.h"
#include "game/Helpers/Scenes.h"
#include "game/Mail/Mail.h"
#include "game/MapEditor/MapLoader.h"

void MapTestManager::DeclareMessengerHandlers(HandlerMarks& marks) {
    marks.Add<&MapTestManager::OnLevelEnded>(Events::OnLevelEnded);
}

void MapTestManager::Reflect(gv::Reflector& r) { r.Field("m_mapLoader", m_mapLoader); }

void MapTestManager::Awake() {
    Messenger::RegisterAll(*this);
    // The field serves as its own default, so a missing package leaves the path empty and, below,
    // the editor flag false.
    m_path = Mail::GetPackage("MapPath", m_path);
    m_mapEditor = Mail::GetPackage("MapEditor", m_mapEditor);
    MapLoader* loader = m_mapLoader.Get();
    if (!loader) {
        GVDebug::LogError(*this, "the test has no level to fill");
        return;
    }
    if (!loader->LoadBrushes()) return;
    PlayableLevel::Prepare(loader->gameObject());
    // The path must be set before Load, which fills the level from it.
    loader->SetPath(m_path);
    loader->Load();
}

void MapTestManager::Start() {
    if (MapLoader* loader = m_mapLoader.Get()) {
        if (auto* group = loader->gameObject().GetComponent<gv::TilemapGroup>()) PlayableLevel::Finish(*group, std::string());
    }
}

void MapTestManager::OnLevelEnded() {
    if (m_ended) return;
    m_ended = true;
    if (m_mapEditor) {
        // Handed back before the scene change, so the editor can reopen the map just tested.
        Mail::AddPackage(kEditorScene, "MapPath", Boxed(m_path));
        Scenes::LoadScene(kEditorScene);
        return;
    }
    Scenes::LoadScene(kMenuScene);
}
