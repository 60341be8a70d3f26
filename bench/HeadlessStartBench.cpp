// Process start to the end of the first frame of a headless run: the whole executable, from exec to
// exit, as a test or a player would meet it. Reported as a share of its 300 ms budget.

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

bool RunHeadlessFrame(const std::string& binary, const std::string& dataDir) {
    std::vector<std::string> arguments = {binary, "--headless", "--frames", "1", "--data-dir", dataDir};
    std::vector<char*> argv;
    for (std::string& argument : arguments) argv.push_back(argument.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    int failed = posix_spawn(&pid, binary.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (failed) return false;
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

void BM_HeadlessStartToFirstFrame(benchmark::State& state) {
    const std::string binary = GameBinary().string();
    const std::string dataDir = (std::filesystem::temp_directory_path() / "grimvale-bench-data").string();
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    double totalSeconds = 0.0;
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        if (!RunHeadlessFrame(binary, dataDir)) {
            state.SkipWithError("the headless run failed");
            break;
        }
        totalSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    if (state.iterations() > 0) {
        state.counters["share_of_budget"] = totalSeconds / static_cast<double>(state.iterations()) / kBudgetSeconds;
    }
    std::error_code ignored;
    std::filesystem::remove_all(dataDir, ignored);
}

}  // namespace

BENCHMARK(BM_HeadlessStartToFirstFrame)->Unit(benchmark::kMillisecond)->Iterations(10);
