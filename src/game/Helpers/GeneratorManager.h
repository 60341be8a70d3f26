#pragma once
// Runs one generated level in the "Generator" scene: builds the level for the number it was sent,
// counts what happens during the run (coins, modules, deaths, enemies), and when the exit is reached
// stores the progress and hands the results to the results scene.

#include <optional>
#include <string>

#include "engine/Core/Ref.h"
#include "game/Messenger/Messenger.h"

class GeneratorPresets;

class GeneratorManager : public gv::Component {
    GV_COMPONENT(GeneratorManager)
    MESSENGER_LISTENER(GeneratorManager)
public:
    static constexpr const char* kScene = "Generator";
    static constexpr const char* kResultsScene = "PostLevel";

    void Reflect(gv::Reflector& r) override;
    void Awake() override;
    void Start() override;

    void OnPlayerDied();
    void OnCoinCollected();
    void OnModuleCollected();
    void OnEnemyDied();
    void OnAdsChestShowed(int32_t value);
    void OnLevelEnded();

    int32_t coins = 0;
    int32_t modules = 0;
    int32_t deaths = 0;
    int32_t enemies = 0;
    int32_t levelNumber = -1;

private:
    // The level object: the scene's own, or one made from the generator content.
    GeneratorPresets* LevelBuilder();
    void BuildLevel();
    // Ground shapes and the camera area, once the tiles are there.
    void FinishLevel();
    void FinishRun();
    void LoadNextScene();

    bool m_loadOnAwake = true;
    std::string m_levelText = "results.level";  // localization key before the number in the toast
    gv::Ref<GeneratorPresets> m_generatorPresets;
    // On the game's real-time clock: a player's run time, pauses included, and the same time for
    // the same scripted run.
    double startTime = 0.0;
    // The exit may be entered again before the results scene loads: a run ends once.
    bool m_ended = false;
};
