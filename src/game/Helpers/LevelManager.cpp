/*
 * Drives a hand-made level from loading to results. Awake registers the event handlers, settles
 * which map and which current level belong together, then fills the tiles; Start, which needs
 * those tiles, names the level and finishes its look. During play, messenger events raise the
 * public counters. The end event passes once through FinishRun, which posts the counters to the
 * results scene's mailbox, pays the coins and moves the current level on, before the scene change
 * and the save.
 */
#include "game/Helpers/LevelManager.h"

#include <optional>
#include <string>

#include "engine/Core/GameObject.h"
#include "engine/Core/Reflector.h"
#include "engine/Core/Resources.h"
#include "engine/Core/SceneManager.h"
#include "engine/Core/Time.h"
#include "engine/Core/World.h"
#include "engine/Tilemap/TilemapGroup.h"
#include "game/Common/GVDebug.h"
#include "game/Common/TimeSpan.h"
#include "game/GVData/Context.h"
#include "game/Helpers/PlayableLevel.h"
#include "game/Mail/Mail.h"
#include "engine/Core/Log.h"
#include "engine/Core/LoadError.h"
#include "game/MapEditor/LevelSets.h"
#include "game/MapEditor/MapLoader.h"
#include "game/UI/Dialogs/Toast.h"
#include "game/Localization/LocalizationManager.h"
#include "game/Services/Analytics/AnalyticsEvents.h"
#include "game/Services/Analytics/MyAnalytics.h"

namespace {

// Falls back to the key itself when there is no localization manager, so the caller still has
// something to show.
std::string LocalizedText(const std::string& key) {
    LocalizationManager* manager = LocalizationManager::Instance();
    return manager ? manager->GetTextByKey(key) : key;
}

// Names the set for both the level-set lookup and the analytics events. Every type other than Core
// comes out as "Sprint".
const char* SetName(GVData::LevelType type) {
    return type == GVData::LevelType::Core ? "Core" : "Sprint";
}

// The theme the set gives its level at `number` (from 1); empty when the sets cannot be read.
std::string ThemeOf(GVData::LevelType type, int32_t number) {
    // The sets are loaded on the first call and kept for the life of the program. A failed load is
    // kept too: it is logged once, and each later call gets an empty theme without another try.
    static const std::optional<LevelSets> sets = []() -> std::optional<LevelSets> {
        try {
            return LevelSets::Load(gv::Resources::Root());
        } catch (const gv::LoadError& error) {
            gv::Log::Error(std::string("LevelManager::") + error.what());
            return std::nullopt;
        }
    }();
    const LevelSets::Set* set = sets ? sets->FindSet(SetName(type)) : nullptr;
    return set ? set->ThemeOfLevel(number) : std::string();
}

}  // namespace

void LevelManager::DeclareMessengerHandlers(HandlerMarks& marks) {
    marks.Add<&LevelManager::OnPlayerDied>(Events::OnPlayerDied);
    marks.Add<&LevelManager::OnCoinCollected>(Events::OnCoinCollected);
    marks.Add<&LevelManager::OnModuleCollected>(Events::OnModuleCollected);
    marks.Add<&LevelManager::OnEnemyDied>(Events::OnEnemyDied);
    marks.Add<&LevelManager::OnRelicCollected>(Events::OnRelicCollected);
    marks.Add<&LevelManager::OnAdsChestShowed>(Events::OnAdsChestShowed);
    marks.Add<&LevelManager::OnLevelEnded>(Events::OnLevelEnded);
}

void LevelManager::Reflect(gv::Reflector& r) {
    r.Field("m_levelText", m_levelText);
    r.Field("m_mapLoader", m_mapLoader);
}

void LevelManager::Awake() {
    MyAnalytics::LogEvent(AnalyticsEvents::EVENT_LEVEL_LOAD);
    // Registration comes before the map is loaded, so events raised from then on find their
    // handlers in place.
    Messenger::RegisterAll(*this);
    // Must precede LoadMap: it puts the map itself in the mailbox and selects the level that Start
    // and FinishRun later read back as the current one.
    ResolveMapAsset();
    LoadMap();
}

void LevelManager::ResolveMapAsset() {
    Context* context = Context::Instance();
    if (!context) return;
    GVData::GData& data = context->Progress();
    TextAssetRef map;
    // The package is tested by type because the same key may carry either a loaded map or a path;
    // each form needs its own typed read.
    if (Mail::HasPackageOf<TextAssetRef>(kScene, "MapAsset")) {
        map = Mail::GetPackage<TextAssetRef>(kScene, "MapAsset", nullptr);
    } else if (Mail::HasPackageOf<std::string>(kScene, "MapAsset")) {
        // A path among the assets ("maps/core/01.map").
        const std::string path = Mail::GetPackage<std::string>(kScene, "MapAsset", "");
        if (std::optional<std::string> text = gv::Resources::ReadText(path)) {
            // The path is kept as the asset's name, which the search below compares with each
            // level's mapAsset. A path spelled differently from the catalogue entry would load but
            // match no level.
            map = std::make_shared<const TextAsset>(TextAsset{path, std::move(*text)});
        } else {
            GVDebug::LogError(*this, "MapAsset names no map among the assets: " + path);
        }
    }
    // Reached with no package, and also when a posted path could not be read: both cases fall back
    // to the current level of the selected set.
    if (!map) {
        const GVData::LevelType type = data.CurrentLevelType();
        if (const GVData::LevelItemData* current = context->FindLevelViewDataById(type, data.CurrentLevelId(type))) {
            if (std::optional<std::string> text = gv::Resources::ReadText(current->mapAsset)) {
                map = std::make_shared<const TextAsset>(TextAsset{current->mapAsset, std::move(*text)});
            }
        }
    }
    // Nothing could be read, so the mailbox and the current level stay as they were.
    if (!map) return;
    // Posted again whichever way the map was found, so a path or a catalogue fallback ends up as a
    // loaded map under the same key.
    Mail::AddPackage(kScene, "MapAsset", Boxed(map));
    // Sprint is searched first and the first match ends the search, so a map used by both sets is
    // credited to Sprint. Without a match the current level is left unchanged and only a warning
    // is logged.
    for (GVData::LevelType type : {GVData::LevelType::Sprint, GVData::LevelType::Core}) {
        for (const GVData::LevelItemData& level : context->GetLevelViewData(type).items) {
            if (level.mapAsset != map->name) continue;
            data.SetCurrentLevelType(type);
            data.SetCurrentLevelId(type, level.id);
            return;
        }
    }
    GVDebug::LogWarning(*this, "the map " + map->name + " is no level of the Sprint or Core set");
}

void LevelManager::LoadMap() {
    MapLoader* loader = m_mapLoader.Get();
    // Without a loader or its brushes nothing is prepared or loaded, and the level object is left
    // untouched.
    if (!loader || !loader->LoadBrushes()) return;
    // Has to come before Load: it gives the layer group its tile object factory, which must be
    // there when the tiles are filled in.
    PlayableLevel::Prepare(loader->gameObject());
    loader->Load();
}

void LevelManager::Start() {
    const GVData::GData& data = Context::Data();
    const GVData::LevelType type = data.CurrentLevelType();
    const int32_t id = data.CurrentLevelId(type);
    MyAnalytics::LogEvent(AnalyticsEvents::EVENT_LEVEL_START,
                          {MyParameter(AnalyticsEvents::PARAMETER_TYPE, SetName(type)),
                           MyParameter(AnalyticsEvents::PARAMETER_ID, id)});
    // Set before the toast and before ThemeOf, both of which use it; until here it is -1.
    levelNumber = Context::Instance()->GetLevelIndex(type, id);
    Toast::Show(LocalizedText(m_levelText) + " " + std::to_string(levelNumber));
    startTime = gv::Time::UnscaledTime();
    if (MapLoader* loader = m_mapLoader.Get()) {
        // The tiles went in during Awake, so the colliders and camera area can now be built from
        // them.
        if (auto* group = loader->gameObject().GetComponent<gv::TilemapGroup>())
            PlayableLevel::Finish(*group, ThemeOf(type, levelNumber));
    }
}

void LevelManager::OnPlayerDied() {
    ++deaths;
}

void LevelManager::OnCoinCollected() {
    // Counted before the event goes out, so a listener that reads the counter sees the new value.
    ++coins;
    Messenger::Invoke(Events::OnUIUpdated);
}

void LevelManager::OnModuleCollected() {
    ++modules;
    Messenger::Invoke(Events::OnUIUpdated);
}

void LevelManager::OnEnemyDied() {
    ++enemies;
}

void LevelManager::OnRelicCollected(int32_t relicId) {
    // At once: a relic stays found even when the run is left through the pause menu.
    Context::Instance()->OpenRelic(relicId);
    Context::Instance()->Save();
}

void LevelManager::OnAdsChestShowed(int32_t value) {
    coins += value;
    Messenger::Invoke(Events::OnUIUpdated);
}

void LevelManager::OnLevelEnded() {
    // A second pass would pay the coins again. It would also work on the following level, because
    // FinishRun has already moved the current level on.
    if (m_ended) return;
    m_ended = true;
    FinishRun();
    LoadNextScene();
    // Saved after FinishRun so that the coins, the modules and the new current level are all in
    // what is written.
    Context::Instance()->Save();
}

void LevelManager::FinishRun() {
    Context* context = Context::Instance();
    GVData::GData& data = context->Progress();
    // Type and id are taken now because the current level may change further down; the analytics
    // event and the module record must refer to the level just finished.
    const GVData::LevelType type = data.CurrentLevelType();
    const int32_t id = data.CurrentLevelId(type);
    MyAnalytics::LogEvent(AnalyticsEvents::EVENT_LEVEL_END,
                          {MyParameter(AnalyticsEvents::PARAMETER_TYPE, SetName(type)),
                           MyParameter(AnalyticsEvents::PARAMETER_ID, id),
                           MyParameter(AnalyticsEvents::PARAMETER_DEATHS, deaths),
                           MyParameter(AnalyticsEvents::PARAMETER_COINS, coins),
                           MyParameter(AnalyticsEvents::PARAMETER_ENEMIES, enemies),
                           MyParameter(AnalyticsEvents::PARAMETER_MODULES, modules)});
    // Measured on the same unscaled clock as startTime, so slowed or stopped game time still
    // counts.
    const TimeSpan played = TimeSpanFromSeconds(gv::Time::UnscaledTime() - startTime);
    Mail::AddPackage(kResultsScene, "Coins", Boxed(coins));
    Mail::AddPackage(kResultsScene, "Modules", Boxed(modules));
    Mail::AddPackage(kResultsScene, "Deaths", Boxed(deaths));
    Mail::AddPackage(kResultsScene, "Time", Boxed(played));
    Mail::AddPackage(kResultsScene, "Enemies", Boxed(enemies));
    // Called while the finished level is still the current one; the step to the next level follows
    // below.
    context->OpenNextLevel();
    data.AddCoins(coins);
    // A level without a progress record simply stores no modules; the rest of the results are
    // unaffected.
    if (GVData::GLevelData* record = data.FindLevelDataById(type, id)) record->SetModules(modules);
    // With a next level, "End" is false and continuing leads to another level. With none, the
    // finished level stays current and "End" is true, which PostLevelManager turns into a return
    // to the menu.
    if (const GVData::LevelItemData* next = context->GetNextLevel()) {
        data.SetCurrentLevelId(type, next->id);
        Mail::AddPackage(kResultsScene, "End", Boxed(false));
    } else {
        Mail::AddPackage(kResultsScene, "End", Boxed(true));
    }
}

void LevelManager::LoadNextScene() {
    // Straight to the results, without the loading scene.
    world().scenes().LoadScene(kResultsScene);
}
