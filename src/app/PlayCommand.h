#pragma once
// Playing the game: `grimvale [--headless] [--scene NAME] [--level N] [--seed S] [--frames N]
// [--fixed-dt SECONDS] [--input FILE] [--screenshot FILE] [--record-audio FILE.wav] [--mail KEY=VALUE]...
// [--data-dir DIR]`.

#include <string>
#include <vector>

#include "app/PlayOptions.h"

namespace CLI {
class App;
}

namespace gv {

class PlayCommand {
public:
    // The options go on the top level: playing is what the executable does without a command.
    void Configure(CLI::App& app);
    // After parsing: checks and completes the options (the --level/--seed shorthands, the mail
    // packages); answers false with a message on standard error.
    bool ResolveOptions();
    // Resolves the options and plays; answers the exit status.
    int Run();

    const PlayOptions& options() const { return m_options; }

private:
    PlayOptions m_options;
    std::vector<std::string> m_mailArguments;
    int64_t m_frames = 0;
    double m_fixedDeltaSeconds = 0.0;
    int m_level = 0;
    int32_t m_seed = 0;
    CLI::App* m_app = nullptr;
};

}  // namespace gv
