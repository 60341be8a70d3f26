// Saving a progress-sized record through SaveUtils (JSON text, temporary file flushed to the disk,
// renamed over the old one) in a folder on the machine's real disk, loading it back, and reading
// the largest old binary save. Each is reported as its share of a 60 Hz frame.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/Platform/NrbfReader.h"
#include "game/Utils/SaveUtils.h"

namespace {

constexpr double kSaveBenchFramesPerSecond = 60.0;
// A long-played progress: both level sets unlocked, every relic, a full wardrobe.
constexpr int kSaveBenchLevels = 200;
constexpr int kSaveBenchNames = 40;

struct BenchLevel {
    int32_t id = 0;
    int32_t modules = 0;
};
void to_json(SaveJson& json, const BenchLevel& level) { json = SaveJson{{"id", level.id}, {"modules", level.modules}}; }
void from_json(const SaveJson& json, BenchLevel& level) {
    SaveUtils::ReadMember(json, "id", level.id);
    SaveUtils::ReadMember(json, "modules", level.modules);
}

struct BenchProgress {
    int32_t coins = 0;
    std::vector<BenchLevel> levels;
    std::vector<std::string> names;
};
void to_json(SaveJson& json, const BenchProgress& progress) {
    json = SaveJson{{"coins", progress.coins}, {"levels", progress.levels}, {"names", progress.names}};
}
void from_json(const SaveJson& json, BenchProgress& progress) {
    SaveUtils::ReadMember(json, "coins", progress.coins);
    SaveUtils::ReadMember(json, "levels", progress.levels);
    SaveUtils::ReadMember(json, "names", progress.names);
}

BenchProgress LongPlayed() {
    BenchProgress progress;
    progress.coins = 123456;
    for (int i = 0; i < kSaveBenchLevels; ++i) progress.levels.push_back({i + 1, i % 4});
    for (int i = 0; i < kSaveBenchNames; ++i) progress.names.push_back("part_" + std::to_string(i));
    return progress;
}

void SetFrameRatio(benchmark::State& state) {
    state.counters["frame_ratio"] = benchmark::Counter(static_cast<double>(state.iterations()) /
                                                           kSaveBenchFramesPerSecond,
                                                       benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

std::filesystem::path BenchFolder() {
    std::filesystem::path folder = std::filesystem::current_path() / "save-bench";
    std::filesystem::create_directories(folder);
    SaveUtils::SetRoot(folder);
    return folder;
}

void BM_SaveUtilsSaveProgress(benchmark::State& state) {
    const std::filesystem::path folder = BenchFolder();
    const BenchProgress progress = LongPlayed();
    for (auto _ : state) SaveUtils::InternalSaveJSON("GVdata.bin", progress);
    SetFrameRatio(state);
    std::filesystem::remove_all(folder);
}
// Wall-clock time: waiting for the disk is what the player sees as a hitch.
BENCHMARK(BM_SaveUtilsSaveProgress)->UseRealTime();

void BM_SaveUtilsLoadProgress(benchmark::State& state) {
    const std::filesystem::path folder = BenchFolder();
    SaveUtils::InternalSaveJSON("GVdata.bin", LongPlayed());
    for (auto _ : state) benchmark::DoNotOptimize(SaveUtils::InternalLoadJSON("GVdata.bin", BenchProgress{}));
    SetFrameRatio(state);
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_SaveUtilsLoadProgress)->UseRealTime();

void BM_NrbfReadLargestOldSave(benchmark::State& state) {
    // The 300-level old save, kept with the reader's fuzz corpus beside this source.
    const std::filesystem::path source =
        std::filesystem::path(__FILE__).parent_path() / ".." / "fuzz" / "corpus" / "nrbf_reader_fuzz" / "big.bin";
    std::ifstream in(source, std::ios::binary);
    if (!in) {
        state.SkipWithError("fixture big.bin not found");
        return;
    }
    const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    for (auto _ : state) benchmark::DoNotOptimize(gv::NrbfReader::Read(bytes));
    SetFrameRatio(state);
}
BENCHMARK(BM_NrbfReadLargestOldSave);

}  // namespace
