#pragma once
// Runs one hand-made level in the "Game" scene: fills the level from its map, counts what happens
// during the run, and when the exit is reached unlocks the next level of the set, stores the
// modules found and hands the results to the results scene.
//
// The map is the one in the scene's mailbox under "MapAsset" (the map itself, or the path of a map
// among the assets, as a command line gives it); the level of the Sprint or Core set that plays that
// map becomes the current one, so the run is credited to the level played. Without a map the
// current level of the selected set is played.

#include <optional>
#include <string>

#include "engine/Core/Ref.h"
#include "game/MapEditor/TextAsset.h"
#include "game/Messenger/Messenger.h"

class MapLoader;

class LevelManager : public gv::Component {
    GV_COMPONENT(LevelManager)
    MESSENGER_LISTENER(LevelManager)
public:
    static constexpr const char* kScene = "Game";
    static constexpr const char* kResultsScene = "PostLevel";

    void Reflect(gv::Reflector& r) override;
    void Awake() override;
    void Start() override;

    void OnPlayerDied();
    void OnCoinCollected();
    void OnModuleCollected();
    void OnEnemyDied();
    void OnRelicCollected(int32_t relicId);
    // A rewarded chest paid out: its coins join the run's, as in the generated series.
    void OnAdsChestShowed(int32_t value);
    void OnLevelEnded();

    int32_t coins = 0;
    int32_t modules = 0;
    int32_t deaths = 0;
    int32_t enemies = 0;
    int32_t levelNumber = -1;  // 1-based place of the level in its set

private:
    void LoadMap();
    // Makes "MapAsset" the map itself and the current level the one that plays it.
    void ResolveMapAsset();
    void FinishRun();
    void LoadNextScene();

    std::string m_levelText = "results.level";  // localization key before the number in the toast
    gv::Ref<MapLoader> m_mapLoader;
    // On the game's real-time clock: a player's run time, pauses included, and the same time for
    // the same scripted run.
    double startTime = 0.0;
    bool m_ended = false;  // the exit may be entered again before the results scene loads
};
