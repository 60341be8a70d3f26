#pragma once
// Asks the bot whether a map can be finished: runs `grimvale bot --map FILE` as a separate process
// (the running game is never forked or paused) and reads the one line it prints. The map editor
// starts a check before test play and polls it every frame; a tool may simply wait for it.

#include <sys/types.h>

#include <cstdint>
#include <optional>
#include <string>

class BotCheck {
public:
    struct Result {
        bool ran = false;       // the bot ran and reported; false: `stuck` says why not
        bool finished = false;  // the bot reached the exit, and its script replays to it
        int64_t frames = 0;
        int deaths = 0;
        std::string stuck;      // where and why the bot got stuck, when not finished
        float stuckX = 0.0f;    // the spot nearest to the exit it reached (the character's feet)
        float stuckY = 0.0f;
    };

    BotCheck() = default;
    ~BotCheck();
    BotCheck(const BotCheck&) = delete;
    BotCheck& operator=(const BotCheck&) = delete;

    // The game's own executable by default.
    static void SetExecutable(std::string path);
    // Frames the bot may simulate in its search; 0 (the default) leaves the bot's own budget.
    static void SetSearchBudget(int64_t frames);

    // Starts checking the map file; `scriptFile` (optional) keeps the input script the bot played.
    // Answers false when the bot could not be started (a check is already running, or no process).
    bool Start(const std::string& mapFile, const std::string& scriptFile = {});
    bool running() const { return m_child > 0; }
    // The result once the bot is done; none while it still plays. Never blocks.
    std::optional<Result> Poll();
    // Waits for the bot and answers its result.
    Result Wait();
    // Stops a running check; its result is dropped.
    void Cancel();

    // Start and Wait in one call.
    static Result Run(const std::string& mapFile, const std::string& scriptFile = {});

private:
    Result Collect(int status);

    pid_t m_child = -1;
    std::string m_reportFile;
};
