#pragma once
// What `grimvale` (no command) was asked to play.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "app/StartMail.h"

namespace gv {

struct PlayOptions {
    static constexpr const char* kGeneratedLevelScene = "Generator";

    std::string dataDir;
    bool headless = false;
    // The scene to start in instead of the loading scene; empty: the loading scene.
    std::string scene;
    std::optional<int> level;
    std::optional<int32_t> seed;
    std::optional<int64_t> frames;
    std::optional<double> fixedDeltaSeconds;
    std::string inputFile;
    std::string screenshotFile;
    std::string recordAudioFile;
    // Packages for the start scene's mailbox box, in command-line order (a later one wins).
    std::vector<StartMail> mail;
};

}  // namespace gv
