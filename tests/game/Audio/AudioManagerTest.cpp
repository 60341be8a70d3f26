/*
 * Tests how AudioManager governs sound sources that belong to other objects. A source is
 * registered under a channel and gets an id; from then on the manager writes the source's volume
 * and can pause, resume or stop it by channel. The manager also has a speaker of its own per
 * channel for one-off sounds, which is why those outlive the object that caused them. It is a
 * singleton, so tests begin by resetting it; the scene test does this by hand because it stands
 * outside the fixture.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

#include <functional>
#include <string>
#include <vector>

#include "engine/Audio/AudioClip.h"
#include "engine/Audio/AudioDevice.h"
#include "engine/Audio/AudioSource.h"
#include "engine/Core/ComponentRegistry.h"
#include "engine/Core/SceneManager.h"
#include "engine/Core/TempAssets.h"
#include "engine/Core/World.h"
#include "engine/Physics/BoxCollider2D.h"
#include "engine/UI/Button.h"
#include "engine/UI/PointerData.h"
#include "engine/Math/Random.h"
#include "game/Audio/AudioManager.h"
#include "game/Audio/AudioRandomPitch.h"
#include "game/Audio/AudioRegistrer.h"
#include "game/Audio/TriggerSound.h"
#include "game/GameComponents.h"
#include "game/Support/LogCapture.h"

namespace {

// These tests must never reach a real speaker. CTest's environment for the suites carries only its
// first variable, so SDL's dummy sound card is asked for here too, before anything opens the device.
const bool kDummySoundCard = setenv("SDL_AUDIODRIVER", "dummy", 0) == 0;

using Tarn::Audio::AudioManager;
using Tarn::Audio::AudioType;

// Gives each test a newly reset manager, an empty world and one shared clip. The clip is 8000
// equal samples, so its loudness does not vary from one stretch to the next, which the loudness
// test relies on.
class AudioManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The reset has to come before Instance, since the manager may still hold entries and
        // volumes from the test before.
        AudioManager::ResetAfterShutdown();
        manager = AudioManager::Instance();
        ASSERT_NE(manager, nullptr);
    }

    // Makes a looping source, so it cannot run out in the middle of a test and isPlaying changes
    // only when something pauses or stops it. It is not registered here; each test picks the
    // channel itself.
    gv::AudioSource* Source(float volume, bool play = true) {
        auto* source = world.CreateObject("speaker")->AddComponent<gv::AudioSource>();
        source->SetClip(&clip);
        source->SetLoop(true);
        source->SetVolume(volume);
        if (play) source->Play();
        return source;
    }

    gv::World world;
    gv::AudioClip clip{"hum", 8000, std::vector<float>(8000, 0.25f)};
    AudioManager* manager = nullptr;
};

TEST_F(AudioManagerTest, SourceVolumeIsOwnTimesChannelTimesGlobal) {
    gv::AudioSource* music = Source(0.8f);
    manager->SetGlobalMusicVolume(0.5f);
    int32_t id = manager->RegisterAudio(music, AudioType::Music);
    // The source had 0.8 of its own and the music channel is at 0.5, so 0.4 is written to it. The
    // 0.8 must be kept apart from the written value, or raising the channel to 1 could not bring
    // it back.
    EXPECT_FLOAT_EQ(music->volume(), 0.4f) << "applied at registration";
    manager->SetGlobalMusicVolume(1.0f);
    EXPECT_FLOAT_EQ(music->volume(), 0.8f) << "back to the authored volume at once";

    gv::AudioSource* click = Source(1.0f);
    gv::AudioSource* shot = Source(1.0f);
    manager->RegisterAudio(click, AudioType::UISound);
    manager->RegisterAudio(shot, AudioType::Sound);
    manager->SetGlobalSoundsVolume(0.3f);
    EXPECT_FLOAT_EQ(click->volume(), 1.0f) << "the sound slider leaves the interface alone";
    EXPECT_FLOAT_EQ(shot->volume(), 0.3f);
    manager->SetGlobalUISoundsVolume(0.5f);
    // Three factors now meet: the click has 1 * 0.5 * 0.5 = 0.25, the shot 1 * 0.3 * 0.5 = 0.15
    // and the music 0.8 * 1 * 0.5 = 0.4.
    manager->SetGlobalVolume(0.5f);
    EXPECT_FLOAT_EQ(click->volume(), 0.25f);
    EXPECT_FLOAT_EQ(shot->volume(), 0.15f);
    EXPECT_FLOAT_EQ(music->volume(), 0.4f);

    // Setting the volume goes through the registry entry, not the source, because the entry holds
    // the own volume. Here 2.0 becomes 1.0, and the source gets 1 * 1 * 0.5.
    manager->GetAudio(id)->SetVolume(2.0f);  // the own volume is clamped, then scaled
    EXPECT_FLOAT_EQ(manager->GetAudio(id)->volume(), 1.0f);
    EXPECT_FLOAT_EQ(music->volume(), 0.5f);

    EXPECT_FLOAT_EQ(manager->speaker(AudioType::Sound)->volume(), 0.15f) << "the manager's own speakers too";
    EXPECT_FLOAT_EQ(manager->speaker(AudioType::UISound)->volume(), 0.25f);
    EXPECT_FLOAT_EQ(manager->speaker(AudioType::Music)->volume(), 0.5f);

    manager->ApplySettings(GVData::Settings{.sound = 1.0f, .music = 0.2f});
    EXPECT_FLOAT_EQ(manager->globalMusicVolume(), 0.2f);
    EXPECT_FLOAT_EQ(manager->globalSoundsVolume(), 1.0f);
    EXPECT_FLOAT_EQ(manager->globalVolume(), 0.5f) << "the global volume is not a saved setting";
}

TEST_F(AudioManagerTest, EntriesOfDestroyedSourcesGoAtTheNextUpdate) {
    // Both sources sit in the Sound channel, yet the pause names Music and the stop names UISound.
    // An update of any channel therefore has to clear out dead entries of the others as well.
    const std::vector<std::pair<const char*, std::function<void(AudioManager&)>>> updates = {
        {"volume", [](AudioManager& m) { m.SetGlobalSoundsVolume(0.7f); }},
        {"pause", [](AudioManager& m) { m.PauseAll(AudioType::Music); }},
        {"resume", [](AudioManager& m) { m.ResumeAll(); }},
        {"stop", [](AudioManager& m) { m.StopAll(AudioType::UISound); }},
    };
    for (const auto& [name, update] : updates) {
        SCOPED_TRACE(name);
        gv::AudioSource* kept = Source(1.0f);
        gv::AudioSource* doomed = Source(1.0f);
        int32_t keptId = manager->RegisterAudio(kept, AudioType::Sound);
        int32_t doomedId = manager->RegisterAudio(doomed, AudioType::Sound);
        // Destroy only marks the object until the next frame, so there are two states to survive:
        // marked but still in memory at the first update, and really gone at the second.
        world.Destroy(&doomed->gameObject());
        EXPECT_NE(manager->GetAudio(doomedId), nullptr) << "kept until an update looks";
        update(*manager);
        EXPECT_EQ(manager->GetAudio(doomedId), nullptr);
        EXPECT_NE(manager->GetAudio(keptId), nullptr);
        world.Frame(0.02f);
        update(*manager);  // the object is now gone for good: nothing to touch
        // Taking the surviving entry out leaves the next round to start with an empty registry.
        manager->UnregisterAudio(keptId);
    }
}

TEST_F(AudioManagerTest, PausingTheSoundChannelLeavesMusicAndInterfacePlaying) {
    gv::AudioSource* step = Source(1.0f);
    gv::AudioSource* music = Source(1.0f);
    gv::AudioSource* click = Source(1.0f);
    int32_t stepId = manager->RegisterAudio(step, AudioType::Sound);
    manager->RegisterAudio(music, AudioType::Music);
    manager->RegisterAudio(click, AudioType::UISound);
    // Two kinds of one-off sound are started on the Sound channel, one on a registered source and
    // one on the manager's own speaker. The third, on the interface speaker, shows whether the
    // pause spreads too far.
    step->PlayOneShot(&clip);
    manager->PlayOneShot(&clip, AudioType::Sound);  // a coin just picked up
    manager->PlayOneShot(&clip, AudioType::UISound);

    manager->PauseAll(AudioType::Sound);
    // The count stays at 1 because a paused one-off sound is held, not dropped; only a stop clears
    // it.
    EXPECT_EQ(manager->speaker(AudioType::Sound)->activeOneShotCount(), 1);
    EXPECT_TRUE(manager->speaker(AudioType::Sound)->isPaused()) << "the manager's own game sounds wait too";
    EXPECT_FALSE(manager->speaker(AudioType::UISound)->isPaused());
    EXPECT_FALSE(step->isPlaying());
    EXPECT_TRUE(step->isPaused());
    EXPECT_EQ(step->activeOneShotCount(), 1) << "a one-off sound waits too";
    EXPECT_TRUE(manager->GetAudio(stepId)->paused());
    EXPECT_TRUE(music->isPlaying());
    EXPECT_TRUE(click->isPlaying());

    music->Pause();  // paused by someone else: the channel's resume is not its business
    manager->ResumeAll(AudioType::Sound);
    EXPECT_TRUE(step->isPlaying());
    EXPECT_FALSE(manager->speaker(AudioType::Sound)->isPaused());
    EXPECT_FALSE(manager->GetAudio(stepId)->paused());
    EXPECT_FALSE(music->isPlaying());

    // With no channel given, the stop covers all three, including the manager's own speakers. The
    // entries stay registered, so the step can be started again through its id below.
    manager->StopAll();
    for (gv::AudioSource* s : {step, music, click}) EXPECT_FALSE(s->isPlaying());
    EXPECT_EQ(manager->speaker(AudioType::UISound)->activeOneShotCount(), 0);
    EXPECT_FALSE(manager->GetAudio(stepId)->playing());
    manager->GetAudio(stepId)->Play();
    EXPECT_TRUE(step->isPlaying());
    EXPECT_TRUE(manager->GetAudio(stepId)->playing());
}

TEST_F(AudioManagerTest, RegistrationRecordsStateAndRefusesAMissingSource) {
    int32_t playing = manager->RegisterAudio(Source(1.0f), AudioType::Sound);
    // This source was never started, so its entry must say neither playing nor paused; the flags
    // are taken from the source at registration.
    int32_t quiet = manager->RegisterAudio(Source(1.0f, false), AudioType::Sound);
    EXPECT_EQ(quiet, playing + 1);
    EXPECT_TRUE(manager->GetAudio(playing)->playing());
    EXPECT_FALSE(manager->GetAudio(quiet)->playing());
    EXPECT_FALSE(manager->GetAudio(quiet)->paused());

    // Capturing starts only now, so the single line counted below can come only from the refused
    // null source.
    LogCapture log;
    EXPECT_EQ(manager->RegisterAudio(nullptr, AudioType::Music), AudioManager::kNoAudio);
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(log.lines()[0].first, gv::LogLevel::Error);
    EXPECT_EQ(manager->audioCount(), 2u);
    // Two ids were given out before the refusal. The next one follows directly on, which shows
    // that the id is taken only after the null check.
    EXPECT_EQ(manager->RegisterAudio(Source(1.0f), AudioType::Sound), quiet + 1) << "a refused source takes no id";

    manager->UnregisterAudio(12345);  // unknown ids are ignored
    EXPECT_EQ(manager->GetAudio(12345), nullptr);
    manager->UnregisterAudio(playing);
    EXPECT_EQ(manager->GetAudio(playing), nullptr);
}

// Scene files and the real frame loop: registration on the first frame, emptied on a switch.
TEST(AudioManagerScenes, SceneSourcesRegisterOnTheirFirstFrameAndASwitchEmptiesTheRegistry) {
    // Both sets of component types must be known before a scene is loaded, because the scene text
    // names them by type.
    gv::RegisterEngineComponents();
    RegisterGameComponents();
    TempAssets assets;
    assets.Write("audio/hum.json", R"({"version": 1, "kind": "effect", "loop": true, "sustainSeconds": 0.5})");
    const std::string speakers = R"({"name": "Level", "version": 1, "objects": [
        {"name": "music", "components": [
            {"type": "AudioSource", "fields": {"clip": "hum", "volume": 0.8, "loop": true, "playOnAwake": true}},
            {"type": "AudioRegistrer", "fields": {"audioType": "Music"}}]},
        {"name": "trap", "components": [
            {"type": "AudioSource", "fields": {"clip": "hum", "volume": 0.5}},
            {"type": "AudioRegistrer", "fields": {"audioType": "Sound"}},
            {"type": "AudioRandomPitch", "fields": {"pitch": [0.5, 0.6]}}]}]})";
    assets.Write("scenes/Level.json", speakers);
    assets.Write("scenes/Other.json", R"({"name": "Other", "version": 1, "objects": []})");

    gv::World world;
    AudioManager::ResetAfterShutdown();
    AudioManager* manager = AudioManager::Instance();
    manager->SetGlobalMusicVolume(0.5f);
    // The random pitch on the trap needs random numbers, but taking them from the shared stream
    // would shift every later draw in the level. Comparing the state before and after loading
    // catches that.
    const gv::Random::State randomBefore = gv::Random::GetState();
    ASSERT_TRUE(world.scenes().LoadSceneNow("Level"));
    EXPECT_EQ(gv::Random::GetState(), randomBefore) << "detuning never draws from the level's stream";
    EXPECT_EQ(manager->audioCount(), 0u) << "not before their first frame";
    EXPECT_FLOAT_EQ(world.FindObjectByName("music")->GetComponent<gv::AudioSource>()->volume(), 0.4f)
        << "music that starts with its scene plays at the music volume from the start, not at its own until it registers";
    // The next id is read before the frame that registers the two sources, so they get firstId and
    // firstId + 1.
    const int32_t firstId = Tarn::Audio::Audio::nextAudioID();
    world.Frame(0.02f);
    ASSERT_EQ(manager->audioCount(), 2u);

    auto* music = world.FindObjectByName("music")->GetComponent<gv::AudioSource>();
    auto* trap = world.FindObjectByName("trap")->GetComponent<gv::AudioSource>();
    EXPECT_TRUE(music->isPlaying());
    EXPECT_FLOAT_EQ(music->volume(), 0.4f);
    // The pitch is random, so only the authored range of 0.5 to 0.6 can be checked.
    EXPECT_GE(trap->pitch(), 0.5f);
    EXPECT_LE(trap->pitch(), 0.6f);
    auto* registrer = world.FindObjectByName("trap")->GetComponent<Tarn::Audio::AudioRegistrer>();
    ASSERT_NE(manager->GetAudio(registrer->audioID()), nullptr);
    EXPECT_EQ(manager->GetAudio(registrer->audioID())->type(), AudioType::Sound);

    ASSERT_TRUE(world.scenes().LoadSceneNow("Other"));
    // The registry is already empty straight after the load, with no frame in between.
    EXPECT_EQ(manager->audioCount(), 0u);
    EXPECT_FLOAT_EQ(manager->globalMusicVolume(), 0.5f) << "volumes outlive the registry";
    ASSERT_TRUE(world.scenes().LoadSceneNow("Level"));
    world.Frame(0.02f);
    ASSERT_EQ(manager->audioCount(), 2u);
    EXPECT_EQ(manager->GetAudio(firstId), nullptr);
    // The reloaded level's sources continue at firstId + 2. An id kept from the old scene
    // therefore finds nothing, instead of someone else's sound.
    EXPECT_NE(manager->GetAudio(firstId + 2), nullptr) << "ids go on counting";
    // The hum came from temporary assets, so its cached copy is dropped before other tests load
    // clips by name.
    gv::AudioClips::ClearCache();
}

// What the mix holds, through the recording output: each channel's volume scales what is heard
// of it, and a channel at 0 adds nothing at all.
TEST_F(AudioManagerTest, EachChannelIsHeardAtItsVolumeAndAtZeroNotAtAll) {
    gv::AudioDevice::Shared().Reopen(gv::AudioDevice::Output::Recording);
    ASSERT_EQ(gv::AudioDevice::Shared().output(), gv::AudioDevice::Output::Recording);
    // Renders 4410 stereo frames and returns their root mean square, with 1.0 as full scale. Every
    // call moves the mix forward, so a call whose result is thrown away lets a volume change
    // settle before the next one measures. Squares are summed as double because 8820 of them, each
    // up to about a billion, would overflow an int.
    auto heard = [] {
        std::vector<int16_t> stereo(2 * 4410);
        gv::AudioDevice::Shared().RenderRecording(stereo.data(), 4410);
        double sum = 0.0;
        for (int16_t s : stereo) sum += static_cast<double>(s) * s;
        return std::sqrt(sum / static_cast<double>(stereo.size())) / 32768.0;
    };
    gv::AudioSource* music = Source(1.0f);
    manager->RegisterAudio(music, AudioType::Music);
    heard();  // the mixer's first moments
    const double fullMusic = heard();
    // This is asserted because the value is divided by later, and because a silent start would
    // make the other comparisons meaningless.
    ASSERT_GT(fullMusic, 0.01);
    manager->SetGlobalMusicVolume(0.5f);
    heard();  // the mixer glides to a new volume instead of jumping
    EXPECT_NEAR(heard() / fullMusic, 0.5, 0.02) << "half the music volume, half the music";

    gv::AudioSource* hum = Source(1.0f);
    manager->RegisterAudio(hum, AudioType::Sound);
    manager->SetGlobalMusicVolume(0.0f);
    heard();
    EXPECT_NEAR(heard(), fullMusic, 0.002) << "the sound alone (the same clip at full volume)";
    manager->SetGlobalSoundsVolume(0.0f);
    manager->PlayOneShot(&clip, AudioType::Sound);
    heard();
    // The comparison is exact on purpose: one sample other than zero would mean a muted channel
    // still leaks into the mix.
    EXPECT_EQ(heard(), 0.0) << "music and sound at 0: silence, the manager's own game sounds included";
    manager->PlayOneShot(&clip, AudioType::UISound);
    EXPECT_GT(heard(), 0.01) << "the interface has no slider of its own";
    // The device is shared by the whole process, so the normal output is restored for the tests
    // that follow.
    gv::AudioDevice::Shared().Reopen(gv::AudioDevice::Output::OpenAL);
}

TEST_F(AudioManagerTest, ButtonsClickAndTriggersChimeThroughTheManagersOwnSpeakers) {
    TempAssets assets;
    assets.Write("audio/click.json", R"({"version": 1, "kind": "effect", "sustainSeconds": 0.5})");
    gv::GameObject* dialog = world.CreateObject("dialog");
    auto* ok = world.CreateObject("ok")->AddComponent<gv::Button>();
    // As a child of the dialog, the button goes away together with it, which the closing check
    // below depends on.
    ok->transform().SetParent(&dialog->transform(), false);
    auto* locked = world.CreateObject("locked")->AddComponent<gv::Button>();
    locked->interactable = false;

    gv::AudioSource* interface = manager->speaker(AudioType::UISound);
    ok->OnPointerClick(gv::PointerData{});
    EXPECT_EQ(interface->activeOneShotCount(), 1) << "every button clicks";
    ok->Submit();  // chosen with the keys' focus
    EXPECT_EQ(interface->activeOneShotCount(), 2);
    locked->OnPointerClick(gv::PointerData{});
    EXPECT_EQ(interface->activeOneShotCount(), 2) << "a button that cannot be pressed is silent";
    EXPECT_EQ(manager->speaker(AudioType::Sound)->activeOneShotCount(), 0) << "clicks are interface sounds";
    manager->SetGlobalSoundsVolume(0.0f);
    ok->Submit();
    EXPECT_EQ(interface->activeOneShotCount(), 3) << "the sound slider leaves the clicks alone";
    manager->SetGlobalSoundsVolume(1.0f);
    world.Destroy(dialog);
    world.Frame(0.02f);
    EXPECT_EQ(interface->activeOneShotCount(), 3) << "a click that closes its dialog is still heard";

    gv::GameObject* checkpoint = world.CreateObject("checkpoint");
    auto* chime = checkpoint->AddComponent<Tarn::Audio::TriggerSound>();
    chime->clip = &clip;
    chime->once = true;
    auto* character = world.CreateObject("character")->AddComponent<gv::BoxCollider2D>();
    // The trigger is called directly, without the physics step, so the counts depend only on the
    // component and the manager.
    chime->OnTriggerEnter2D(*character);
    world.Destroy(checkpoint);
    world.Frame(0.02f);
    EXPECT_EQ(manager->speaker(AudioType::Sound)->activeOneShotCount(), 1) << "heard although the object is gone";

    gv::GameObject* exit = world.CreateObject("exit");
    auto* fanfare = exit->AddComponent<Tarn::Audio::TriggerSound>();
    fanfare->clip = &clip;
    fanfare->OnTriggerEnter2D(*character);
    fanfare->OnTriggerEnter2D(*character);
    // One chime is still active and the exit adds two, giving 3. The lamp then adds only one for
    // its two entries, giving 4.
    EXPECT_EQ(manager->speaker(AudioType::Sound)->activeOneShotCount(), 3) << "not once: every entry";
    auto* lamp = world.CreateObject("lamp")->AddComponent<Tarn::Audio::TriggerSound>();
    lamp->clip = &clip;
    lamp->once = true;
    lamp->OnTriggerEnter2D(*character);
    lamp->OnTriggerEnter2D(*character);
    EXPECT_EQ(manager->speaker(AudioType::Sound)->activeOneShotCount(), 4) << "once: the first entry only";
    gv::AudioClips::ClearCache();  // the made-up click must not stand in for the game's
}

}  // namespace
