// Process start to the main menu's first frame in a headless run: the whole executable from exec,
// through the loading scene (its short wait and the menu's background load), until the run report
// says the menu is the active scene, as a player or a test meets it. Reported as a share of its
// 300 ms budget, with the time to the loading scene's first frame beside it.

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

extern char** environ;

namespace {

constexpr double kBudgetSeconds = 0.300;

// The benchmark runs from build/bench/; the game sits in build/.
std::filesystem::path GameBinary() {
    std::error_code error;
    return std::filesystem::read_symlink("/proc/self/exe", error).parent_path().parent_path() / "grimvale";
}

struct StartTimes {
    double firstFrameSeconds = 0.0;
    double menuSeconds = 0.0;
};

// Starts the game on a fresh data folder and reads its report until the menu becomes the scene.
bool StartToMenu(const std::string& binary, const std::string& dataDir, StartTimes& times) {
    std::filesystem::remove_all(dataDir);
    int out[2];
    if (pipe(out) != 0) return false;
    std::vector<std::string> arguments = {binary, "--headless", "--frames", "40", "--data-dir", dataDir};
    std::vector<char*> argv;
    for (std::string& argument : arguments) argv.push_back(argument.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    const auto start = std::chrono::steady_clock::now();
    pid_t pid = 0;
    int failed = posix_spawn(&pid, binary.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(out[1]);
    if (failed) {
        close(out[0]);
        return false;
    }
    std::string line;
    bool menu = false;
    char c = 0;
    while (!menu && read(out[0], &c, 1) == 1) {
        if (c != '\n') {
            line += c;
            continue;
        }
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        if (line.find("\"scene\":\"SceneLoader\"") != std::string::npos && times.firstFrameSeconds == 0.0) {
            times.firstFrameSeconds = seconds;
        }
        if (line.find("\"scene\":\"Menu\"") != std::string::npos) {
            times.menuSeconds = seconds;
            menu = true;
        }
        line.clear();
    }
    // The rest of the run is no part of the figure.
    while (read(out[0], &c, 1) == 1) {
    }
    close(out[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    return menu && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

void BM_HeadlessStartToFirstMenuFrame(benchmark::State& state) {
    const std::string binary = GameBinary().string();
    const std::string dataDir = (std::filesystem::temp_directory_path() / "grimvale-bench-data").string();
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    double menuTotal = 0.0, firstFrameTotal = 0.0;
    for (auto _ : state) {
        StartTimes times;
        if (!StartToMenu(binary, dataDir, times)) {
            state.SkipWithError("the headless run did not reach the menu");
            break;
        }
        menuTotal += times.menuSeconds;
        firstFrameTotal += times.firstFrameSeconds;
    }
    if (state.iterations() > 0) {
        const double runs = static_cast<double>(state.iterations());
        state.counters["menu_ms"] = menuTotal / runs * 1000.0;
        state.counters["first_frame_ms"] = firstFrameTotal / runs * 1000.0;
        state.counters["share_of_budget"] = menuTotal / runs / kBudgetSeconds;
    }
    std::error_code ignored;
    std::filesystem::remove_all(dataDir, ignored);
}

}  // namespace

BENCHMARK(BM_HeadlessStartToFirstMenuFrame)->Unit(benchmark::kMillisecond)->Iterations(10);
