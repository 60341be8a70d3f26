/*
 * Carries one generated level from the number it was sent to the saved result. Awake builds the
 * level through LevelBuilder, and Start announces it, starts the clock and finishes the tiles.
 * During the run the messenger handlers only raise counters. OnLevelEnded then closes the run
 * once: FinishRun logs it, posts the results and saves the progress, and LoadNextScene leaves for
 * the results scene.
 */
#include "game/Helpers/GeneratorManager.h"

#include <memory>

#include "engine/Core/GameObject.h"
#include "engine/Core/LoadError.h"
#include "engine/Core/Reflector.h"
#include "engine/Core/Resources.h"
#include "engine/Core/SceneManager.h"
#include "engine/Core/Time.h"
#include "engine/Core/World.h"
#include "engine/Tilemap/TilemapGroup.h"
#include "game/Common/GVDebug.h"
#include "game/Common/TimeSpan.h"
#include "game/GVData/Context.h"
#include "game/Generator/GeneratorContent.h"
#include "game/Generator/GeneratorLevel.h"
#include "game/Generator/GeneratorPresets.h"
#include "game/Helpers/PlayableLevel.h"
#include "game/Mail/Mail.h"
#include "game/Services/Analytics/AnalyticsEvents.h"
#include "game/Services/Analytics/MyAnalytics.h"
#include "game/UI/Dialogs/Toast.h"
#include "game/Localization/LocalizationManager.h"

namespace {

std::string LocalizedText(const std::string& key) {
    LocalizationManager* manager = LocalizationManager::Instance();
    return manager ? manager->GetTextByKey(key) : key;
}

// Read once: every level of the series is built from the same content.
const GeneratorContent& Content() {
    // If loading throws, the static stays unset and the next call tries again. The exception
    // reaches the caller, where LevelBuilder catches a LoadError.
    static const GeneratorContent content = GeneratorContent::LoadFromAssets(gv::Resources::Root());
    return content;
}

}  // namespace

void GeneratorManager::DeclareMessengerHandlers(HandlerMarks& marks) {
    marks.Add<&GeneratorManager::OnPlayerDied>(Events::OnPlayerDied);
    marks.Add<&GeneratorManager::OnCoinCollected>(Events::OnCoinCollected);
    marks.Add<&GeneratorManager::OnModuleCollected>(Events::OnModuleCollected);
    marks.Add<&GeneratorManager::OnEnemyDied>(Events::OnEnemyDied);
    marks.Add<&GeneratorManager::OnAdsChestShowed>(Events::OnAdsChestShowed);
    marks.Add<&GeneratorManager::OnLevelEnded>(Events::OnLevelEnded);
}

void GeneratorManager::Reflect(gv::Reflector& r) {
    r.Field("levelNumber", levelNumber);
    r.Field("m_loadOnAwake", m_loadOnAwake);
    r.Field("m_levelText", m_levelText);
    r.Field("m_generatorPresets", m_generatorPresets);
}

void GeneratorManager::Awake() {
    MyAnalytics::LogEvent(AnalyticsEvents::EVENT_GENERATOR_LOAD);
    Messenger::RegisterAll(*this);
    // With this switched off, the mailbox is not read and no level is built here, but the handlers
    // are registered and the run is still counted.
    if (!m_loadOnAwake) return;
    levelNumber = Mail::GetPackage<int32_t>(kScene, "LevelNumber", levelNumber);
    BuildLevel();
}

GeneratorPresets* GeneratorManager::LevelBuilder() {
    // A level object placed in the scene comes first. One made below is stored in the same
    // reference, so a second call finds it instead of making another.
    if (GeneratorPresets* own = m_generatorPresets.Get()) return own;
    try {
        // Content() is called inside the try block on purpose: its first call reads the assets and
        // may throw. Other kinds of exception are not caught here.
        gv::GameObject* level = GeneratorLevel::Create(world(), Content(), &PlayableLevel::TileObjects());
        PlayableLevel::Prepare(*level);
        m_generatorPresets = level->GetComponent<GeneratorPresets>();
    } catch (const gv::LoadError& error) {
        GVDebug::LogError(*this, std::string("the generator content cannot be read: ") + error.what());
    }
    return m_generatorPresets.Get();
}

void GeneratorManager::BuildLevel() {
    GeneratorPresets* presets = LevelBuilder();
    // LevelBuilder has already logged the reason when the content could not be read.
    if (!presets) return;
    presets->Init(levelNumber);
}

void GeneratorManager::Start() {
    MyAnalytics::LogEvent(AnalyticsEvents::EVENT_GENERATOR_START, AnalyticsEvents::PARAMETER_ID, levelNumber);
    // Levels are counted from 0 but shown from 1, so level 4 appears as 5.
    Toast::Show(LocalizedText(m_levelText) + " " + std::to_string(levelNumber + 1));
    // Taken after Awake has built the level; FinishRun measures the played time from here.
    startTime = gv::Time::UnscaledTime();
    FinishLevel();
}

void GeneratorManager::FinishLevel() {
    GeneratorPresets* presets = m_generatorPresets.Get();
    // Each lookup copes with a missing one before it: without a group nothing is finished, and
    // without a current module the theme is empty.
    auto* group = presets ? presets->gameObject().GetComponent<gv::TilemapGroup>() : nullptr;
    const LevelModule* module = presets ? presets->currentModule().get() : nullptr;
    if (group) PlayableLevel::Finish(*group, module ? module->theme : std::string());
}

void GeneratorManager::OnPlayerDied() {
    ++deaths;
}

void GeneratorManager::OnCoinCollected() {
    // Counted before the event goes out, so a display that reads the counter on it shows the new
    // coin. The progress gets the coins in FinishRun, not here.
    ++coins;
    Messenger::Invoke(Events::OnUIUpdated);
}

void GeneratorManager::OnModuleCollected() {
    ++modules;
}
void GeneratorManager::OnEnemyDied() {
    ++enemies;
}

void GeneratorManager::OnAdsChestShowed(int32_t value) {
    // Chest coins go into the same counter as collected ones and are paid out with them at the end
    // of the run.
    coins += value;
    Messenger::Invoke(Events::OnUIUpdated);
}

void GeneratorManager::OnLevelEnded() {
    if (m_ended) return;
    // Set before the rest, so a second event cannot pay the coins twice or raise the level number
    // again.
    m_ended = true;
    // The results have to be posted before the results scene is loaded.
    FinishRun();
    LoadNextScene();
}

void GeneratorManager::FinishRun() {
    // Logged before the number is raised, so the event names the level just played.
    MyAnalytics::LogEvent(AnalyticsEvents::EVENT_GENERATOR_END,
                          {MyParameter(AnalyticsEvents::PARAMETER_ID, levelNumber),
                           MyParameter(AnalyticsEvents::PARAMETER_DEATHS, deaths),
                           MyParameter(AnalyticsEvents::PARAMETER_COINS, coins),
                           MyParameter(AnalyticsEvents::PARAMETER_ENEMIES, enemies),
                           MyParameter(AnalyticsEvents::PARAMETER_MODULES, modules)});
    // From here on the number means the next level. After level 4, the results scene and the
    // progress both get 5.
    ++levelNumber;
    const TimeSpan played = TimeSpanFromSeconds(gv::Time::UnscaledTime() - startTime);
    Mail::AddPackage(kResultsScene, "Coins", Boxed(coins));
    Mail::AddPackage(kResultsScene, "Modules", Boxed(modules));
    Mail::AddPackage(kResultsScene, "Deaths", Boxed(deaths));
    Mail::AddPackage(kResultsScene, "Time", Boxed(played));
    Mail::AddPackage(kResultsScene, "Enemies", Boxed(enemies));
    Mail::AddPackage(kResultsScene, "End", Boxed(false));
    Mail::AddPackage(kResultsScene, "isGenerator", Boxed(true));
    Mail::AddPackage(kResultsScene, "LevelNumber", Boxed(levelNumber));
    Context* context = Context::Instance();
    context->Progress().AddCoins(coins);
    context->Progress().GetGenerator().level = levelNumber;
    // Saved once, after the coins and the level number are both in the progress, so the two are
    // stored together.
    context->Save();
}

void GeneratorManager::LoadNextScene() {
    // Straight to the results, without the loading scene.
    world().scenes().LoadScene(kResultsScene);
}
