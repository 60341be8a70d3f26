// The whole game, headless, heard through `--record-audio`: what the speakers would play during a
// scripted run, with the saved volumes of a real save file.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "Support/GrimvaleProcess.h"
#include "Support/WavFile.h"
#include "engine/Platform/TemporaryFolder.h"

namespace {

using gv::test::StereoRecording;

constexpr double kFrameSeconds = 1.0 / 60.0;
// Ten milliseconds: short enough to tell a footstep from the next.
constexpr double kWindowSeconds = 0.01;
constexpr double kHeard = 0.02;
// The loudest sample any recording may hold: room under full scale, where nothing clips.
constexpr int kMaxPeak = 29490;  // 0.9 of full scale

struct HeardRun {
    StereoRecording sound;
    std::vector<nlohmann::json> report;
    // The frame of the event's occurrence after the first `skip` ones; -1 when there is none.
    int FrameOf(const std::string& event, int skip = 0) const {
        for (const nlohmann::json& line : report) {
            if (line.value("event", "") == event && skip-- == 0) return line.value("frame", -1);
        }
        return -1;
    }
};

// A data folder whose save holds the given music and sound volumes.
void SaveVolumes(const std::filesystem::path& data, double music, double sound) {
    std::ifstream in(std::string(GRIMVALE_SOURCE_ASSETS) + "/progress/template.json");
    nlohmann::json save = nlohmann::json::parse(in);
    save["settings"]["music"] = music;
    save["settings"]["sound"] = sound;
    std::filesystem::create_directories(data);
    std::ofstream(data / "GVdata.bin") << save.dump();
}

HeardRun Play(const gv::test::TemporaryFolder& folder, const std::string& arguments, const std::string& script,
         double music, double sound) {
    SaveVolumes(folder / "data", music, sound);
    std::ofstream(folder / "run.input") << script;
    const std::string wav = (folder / "run.wav").string();
    const int status = gv::test::RunGrimvale("--data-dir '" + (folder / "data").string() + "' --headless " + arguments +
                                                 " --input '" + (folder / "run.input").string() + "' --record-audio '" +
                                                 wav + "'",
                                             folder / "out.txt", folder / "err.txt");
    EXPECT_EQ(status, 0) << gv::test::ReadAll(folder / "err.txt");
    HeardRun run;
    run.sound = gv::test::ReadWav(wav);
    std::istringstream report(gv::test::ReadAll(folder / "out.txt"));
    for (std::string line; std::getline(report, line);) {
        run.report.push_back(nlohmann::json::parse(line, nullptr, false));
        if (run.report.back().value("log", "") == "error") ADD_FAILURE() << line;
    }
    return run;
}

// The moments a sound starts: a loud window after quiet ones.
std::vector<double> Onsets(const StereoRecording& sound, double from, double to) {
    std::vector<double> onsets;
    bool quiet = false;
    for (double t = from; t + kWindowSeconds <= to; t += kWindowSeconds) {
        const double loudness = sound.Rms(t, t + kWindowSeconds);
        if (loudness > kHeard && quiet) onsets.push_back(t);
        quiet = loudness < kHeard / 4;
    }
    return onsets;
}

size_t CountBetween(const std::vector<double>& onsets, double from, double to) {
    return static_cast<size_t>(std::count_if(onsets.begin(), onsets.end(), [&](double t) { return t >= from && t < to; }));
}

const char* const kWalkAgain = " (if the level's layout or the enemies changed, walk the script again)";

// Generated level 1, seed 17: the character jumps on the spot, then runs right, down a step, and a
// runner catches it (at frame 350). The run ends before the character comes back (about 4.2 s after
// its death), so everything after the death cry is silence.
TEST(SoundRecordingTest, ALevelRunHoldsTheJumpTheLandingTheStepsAndTheDeathAndNothingClips) {
    constexpr int kFrames = 600;
    gv::test::TemporaryFolder folder;
    const HeardRun run = Play(folder, "--level 1 --seed 17 --frames " + std::to_string(kFrames),
                              "60 press Jump\n150 axis Horizontal 1\n", 0.0, 1.0);
    const StereoRecording& sound = run.sound;
    ASSERT_EQ(sound.channels, 2);
    ASSERT_EQ(sound.sampleRateHz, 44100);
    EXPECT_NEAR(sound.seconds(), kFrames * kFrameSeconds, 0.001) << "as long as the run's frames";
    ASSERT_EQ(run.FrameOf("OnPlayerRespawned", 1), -1) << "the character came back within the run" << kWalkAgain;

    const int deathFrame = run.FrameOf("OnPlayerDied");
    ASSERT_GT(deathFrame, 200) << "the runner did not meet the character" << kWalkAgain;
    const double death = deathFrame * kFrameSeconds;
    const double jump = 60 * kFrameSeconds;
    const std::vector<double> onsets = Onsets(sound, 0.3, sound.seconds());

    EXPECT_LT(sound.Rms(0.4, jump), 0.001) << "standing still in a quiet room, with the music off";
    EXPECT_EQ(CountBetween(onsets, jump - 0.01, jump + 0.03), 1u) << "the jump, in the frame of the press";
    EXPECT_EQ(CountBetween(onsets, jump + 0.03, jump + 0.3), 0u) << "nothing while in the air";
    EXPECT_EQ(CountBetween(onsets, jump + 0.3, jump + 1.2), 1u) << "the landing";
    EXPECT_GE(CountBetween(onsets, 150 * kFrameSeconds, death - 0.05), 8u) << "footsteps while running";
    // A footstep may still ring as the character dies; the cry outlasts any step (0.06 s).
    EXPECT_GT(sound.Rms(death, death + 0.1), 0.05) << "the death";
    EXPECT_GT(sound.Rms(death + 0.1, death + 0.2), kHeard) << "the death cry goes on after the character is gone";
    EXPECT_LT(sound.Rms(death + 0.6, sound.seconds()), 0.001) << "the dead make no sound";

    EXPECT_EQ(sound.FullScaleSamples(), 0u);
    EXPECT_LT(sound.Peak(), kMaxPeak);
}

// The music of the level scene, at the saved music volume; the sound effects off.
TEST(SoundRecordingTest, ALevelHasMusicAtTheSavedVolumeAndVolumesAtZeroAreSilent) {
    struct Case {
        double music, sound;
    };
    std::vector<StereoRecording> heard;
    for (const Case c : {Case{1.0, 0.0}, Case{0.5, 0.0}, Case{0.0, 0.0}}) {
        SCOPED_TRACE("music " + std::to_string(c.music) + ", sound " + std::to_string(c.sound));
        gv::test::TemporaryFolder folder;
        heard.push_back(Play(folder, "--level 1 --seed 2 --frames 360", "0 axis Horizontal 0\n", c.music, c.sound).sound);
        ASSERT_EQ(heard.back().channels, 2);
    }
    const StereoRecording& full = heard[0];
    for (double t = 0.0; t + 0.5 <= full.seconds(); t += 0.5) {
        EXPECT_GT(full.Rms(t, t + 0.5), 0.01) << "the music goes on at " << t << " s";
    }
    EXPECT_EQ(full.FullScaleSamples(), 0u);
    EXPECT_LT(full.Peak(), kMaxPeak);
    EXPECT_NEAR(heard[1].Rms(0.5, 6.0) / full.Rms(0.5, 6.0), 0.5, 0.02) << "half the music volume, half the music";
    EXPECT_EQ(heard[2].Peak(), 0) << "music and sound at 0: not a sample of sound";
}

// The menu carries its own music (the "Audio/MenuMusic" template); ten seconds of it, as a player
// sitting in the menu hears it.
TEST(SoundRecordingTest, TheMenuHasMusic) {
    gv::test::TemporaryFolder folder;
    const StereoRecording sound = Play(folder, "--scene Menu --frames 600", "0 axis Horizontal 0\n", 1.0, 1.0).sound;
    ASSERT_NEAR(sound.seconds(), 10.0, 0.001);
    for (double t = 0.0; t + 0.5 <= sound.seconds(); t += 0.5) {
        EXPECT_GT(sound.Rms(t, t + 0.5), 0.01) << "the music goes on at " << t << " s";
    }
    EXPECT_EQ(sound.FullScaleSamples(), 0u);
    EXPECT_LT(sound.Peak(), kMaxPeak);
}

// Every button the player taps clicks, in the interface's own channel: the music and sound sliders
// at 0 leave the clicks, and nothing else, to be heard.
TEST(SoundRecordingTest, TappedButtonsClickAndNothingElseSoundsWithTheSlidersAtZero) {
    gv::test::TemporaryFolder folder;
    const StereoRecording sound =
        Play(folder, "--frames 140", "30 tap Yes\n50 tap Settings\n100 tap Back\n", 0.0, 0.0).sound;
    const std::vector<double> clicks = Onsets(sound, 0.0, sound.seconds());
    ASSERT_EQ(clicks.size(), 3u) << "Yes, Settings, Back";
    for (const auto& [click, frame] : {std::pair{clicks[0], 30}, std::pair{clicks[1], 50}, std::pair{clicks[2], 100}}) {
        EXPECT_NEAR(click, frame * kFrameSeconds, 0.05) << "a click as the finger lifts, after frame " << frame;
    }
    EXPECT_EQ(sound.Peak(0.0, 0.45), 0) << "no music";
}

// From the start, as a player does it: answer the first-start question, open the settings, drag
// the music slider to nothing (it spans x 850..1550 at y 220 of the settings dialog).
TEST(SoundRecordingTest, TheMusicSliderDraggedToNothingSilencesTheMusicAtOnce) {
    gv::test::TemporaryFolder folder;
    const std::string script =
        "30 tap Yes\n50 tap Settings\n80 touch down 1 1200 220\n81 touch move 1 1000 220\n"
        "82 touch move 1 600 220\n83 touch up 1 600 220\n";
    const StereoRecording sound = Play(folder, "--frames 240", script, 1.0, 1.0).sound;
    ASSERT_EQ(sound.channels, 2);
    EXPECT_GT(sound.Rms(0.6, 80 * kFrameSeconds), 0.01) << "the menu's music before the drag";
    EXPECT_EQ(sound.Peak(84 * kFrameSeconds, sound.seconds()), 0) << "nothing once the slider is at 0";
}

// Generated level 400, seed 3: lasers hum on either side of the entrance. Esc pauses the
// game at 1 s and Esc again resumes it at 2.5 s.
TEST(SoundRecordingTest, ThePauseDialogHushesTheGameButNotTheMusic) {
    const std::string script = "60 key down Escape\n61 key up Escape\n150 key down Escape\n151 key up Escape\n";
    // The dialog acts in the frame of the key; a few milliseconds either side are the mixer's.
    const double paused = 60 * kFrameSeconds + 0.02, resumed = 150 * kFrameSeconds - 0.02;
    {
        gv::test::TemporaryFolder folder;
        const StereoRecording hum = Play(folder, "--level 400 --seed 3 --frames 200", script, 0.0, 1.0).sound;
        ASSERT_GT(hum.Rms(0.5, 1.0), 0.02) << "no laser hums by the entrance" << kWalkAgain;
        EXPECT_EQ(hum.Peak(paused, resumed), 0) << "paused: not a sound of the game";
        EXPECT_GT(hum.Rms(resumed + 0.1, resumed + 0.6), 0.02) << "resumed: the hum is back";
    }
    {
        gv::test::TemporaryFolder folder;
        const StereoRecording music = Play(folder, "--level 400 --seed 3 --frames 200", script, 1.0, 0.0).sound;
        for (double t = paused; t + 0.25 <= resumed; t += 0.25) {
            EXPECT_GT(music.Rms(t, t + 0.25), 0.01) << "the music plays on through the pause, at " << t << " s";
        }
    }
}

// A bomb taken from a dispenser in generated level 400 and thrown. To the right: seed 2230, along
// the bomb run of docs/bomb-run, from a jump over the pillar beside the dispenser. To the left:
// seed 2230 has the laser's pit there, so seed 2032, whose dispenser stands on the entrance's flat floor.
TEST(SoundRecordingTest, ABlastLeftOfTheCharacterIsLouderOnTheLeftAndOneOnTheRightOnTheRight) {
    struct Case {
        const char* name;
        const char* level;
        std::string script;
        int throwFrame;
        bool left;
    };
    const Case cases[] = {
        {"thrown right", "--level 400 --seed 2230 --frames 500",
         "10 axis Horizontal 1\n105 down Jump\n125 up Jump\n176 down Jump\n201 up Jump\n212 axis Horizontal 0\n"
         "235 down Hands\n239 up Hands\n340 down Jump\n356 down Use\n360 up Use\n365 up Jump\n",
         356, false},
        {"thrown left", "--level 400 --seed 2032 --frames 420",
         "10 axis Horizontal 1\n172 axis Horizontal 0\n180 down Hands\n184 up Hands\n200 axis Horizontal -1\n"
         "204 axis Horizontal 0\n220 down Use\n224 up Use\n",
         220, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        gv::test::TemporaryFolder folder;
        const HeardRun run = Play(folder, c.level, c.script, 0.0, 1.0);
        const StereoRecording& sound = run.sound;
        // The blast: the loudest tenth of a second after the throw.
        double blast = 0.0, loudest = 0.0;
        for (double t = c.throwFrame * kFrameSeconds; t + 0.1 <= sound.seconds(); t += kWindowSeconds) {
            if (sound.Rms(t, t + 0.1) > loudest) {
                loudest = sound.Rms(t, t + 0.1);
                blast = t;
            }
        }
        ASSERT_GT(loudest, 0.1) << "no blast" << kWalkAgain;
        const double left = sound.Rms(0, blast, blast + 0.1);
        const double right = sound.Rms(1, blast, blast + 0.1);
        if (c.left) {
            EXPECT_GT(left, 1.3 * right);
        } else {
            EXPECT_GT(right, 1.3 * left);
        }
        EXPECT_EQ(sound.FullScaleSamples(), 0u);
        EXPECT_LT(sound.Peak(), kMaxPeak);
    }
}

TEST(SoundRecordingTest, ARecordingThatCannotBeWrittenFailsTheRunAndSaysWhy) {
    gv::test::TemporaryFolder folder;
    const int status = gv::test::RunGrimvale("--data-dir '" + (folder / "data").string() +
                                                 "' --headless --frames 2 --record-audio '" +
                                                 (folder / "missing" / "run.wav").string() + "'",
                                             folder / "out.txt", folder / "err.txt");
    EXPECT_EQ(status, 1);
    EXPECT_NE(gv::test::ReadAll(folder / "out.txt").find("cannot record the sound"), std::string::npos)
        << gv::test::ReadAll(folder / "out.txt");
    EXPECT_EQ(gv::test::RunGrimvale("--frames 2 --record-audio run.wav"), 2) << "a windowed run is not recorded";
}

}  // namespace
