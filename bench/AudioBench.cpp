// Making the game's sounds at load, and the audio manager's busiest frame, as shares of a 60 Hz
// frame. Music loops are rendered once per run; their bar is 0.2 s each (12 frames).
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/Audio/AudioClips.h"
#include "engine/Audio/AudioDevice.h"
#include "engine/Audio/AudioSource.h"
#include "engine/Core/Resources.h"
#include "engine/Core/World.h"
#include "game/Audio/AudioManager.h"

namespace {

constexpr double kFrameSeconds = 1.0 / 60.0;
constexpr int kRegisteredSources = 30;

void ReportFrameRatio(benchmark::State& state, std::chrono::steady_clock::time_point begin) {
    std::chrono::duration<double> spent = std::chrono::steady_clock::now() - begin;
    // Seconds per iteration divided by one frame's budget.
    state.counters["frame_ratio"] = spent.count() / static_cast<double>(state.iterations()) / kFrameSeconds;
}

std::vector<std::string> RecipeNames(bool music) {
    gv::Resources::SetRoot(GRIMVALE_SOURCE_ASSETS);
    std::vector<std::string> names;
    for (std::string& name : gv::AudioClips::RecipeNames()) {
        if (name.starts_with("music_") == music) names.push_back(std::move(name));
    }
    return names;
}

void BM_SynthesiseAllEffectClips(benchmark::State& state) {
    const std::vector<std::string> effects = RecipeNames(false);
    auto begin = std::chrono::steady_clock::now();
    for (auto _ : state) {
        for (const std::string& name : effects) benchmark::DoNotOptimize(gv::AudioClips::Synthesise(name));
    }
    ReportFrameRatio(state, begin);
    state.counters["clips"] = static_cast<double>(effects.size());
}
BENCHMARK(BM_SynthesiseAllEffectClips)->Unit(benchmark::kMillisecond);

void BM_RenderMusicLoop(benchmark::State& state) {
    const std::string name = RecipeNames(true).at(static_cast<size_t>(state.range(0)));
    state.SetLabel(name);
    auto begin = std::chrono::steady_clock::now();
    for (auto _ : state) benchmark::DoNotOptimize(gv::AudioClips::Synthesise(name));
    ReportFrameRatio(state, begin);
}
BENCHMARK(BM_RenderMusicLoop)->DenseRange(0, 1)->Unit(benchmark::kMillisecond);

// The player drags the sound slider: every frame sets a volume over 30 registered sources, and
// pausing and resuming the sound channel (a dialog opening and closing) on top.
void BM_AudioManagerFrameWith30Sources(benchmark::State& state) {
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    gv::World world;
    Tarn::Audio::AudioManager::ResetAfterShutdown();
    auto* manager = Tarn::Audio::AudioManager::Instance();
    gv::AudioClip clip("hum", 22050, std::vector<float>(22050, 0.1f));
    for (int i = 0; i < kRegisteredSources; ++i) {
        auto* source = world.CreateObject("speaker")->AddComponent<gv::AudioSource>();
        source->SetClip(&clip);
        source->SetLoop(true);
        source->Play();
        manager->RegisterAudio(source, static_cast<Tarn::Audio::AudioType>(i % 3));
    }
    world.Frame(static_cast<float>(kFrameSeconds));
    float volume = 0.0f;
    auto begin = std::chrono::steady_clock::now();
    for (auto _ : state) {
        volume = volume > 0.9f ? 0.0f : volume + 0.01f;
        manager->SetGlobalSoundsVolume(volume);
        manager->PauseAll(Tarn::Audio::AudioType::Sound);
        manager->ResumeAll(Tarn::Audio::AudioType::Sound);
        world.Frame(static_cast<float>(kFrameSeconds));
    }
    ReportFrameRatio(state, begin);
    state.counters["registered"] = static_cast<double>(manager->audioCount());
}
BENCHMARK(BM_AudioManagerFrameWith30Sources);

}  // namespace
