/*
 * Follows a blinking laser through its on and off phases by sampling it at a steady rate. The
 * fixture builds a laser with a beam and a spark emitter from a template, and Timeline turns their
 * states into strings that are compared with the expected pattern. Timeline itself advances the
 * game, so a second call would go on from where the first one stopped.
 */
#include <gtest/gtest.h>

#include <string>

#include "WeaponTestWorld.h"
#include "engine/Core/ComponentRegistry.h"
#include "engine/Core/Instantiate.h"
#include "engine/Core/TempAssets.h"
#include "game/GameComponents.h"
#include "game/World/Enemies/Weapons/Laser.h"

namespace {

class LaserTrapTest : public weapons_test::WeaponTestWorld {
protected:
    LaserTrapTest() {
        gv::RegisterEngineComponents();
        RegisterGameComponents();
        assets.Write("templates/Laser.json", R"({"name": "Laser", "components": [
            {"type": "Laser", "fields": {"m_laserRoot": "Laser/Beam", "m_sparkles": "Laser/Sparks",
                                         "m_delay": 0.5, "m_activeTime": 1.0, "m_sleepTime": 0.5}}],
            "children": [{"name": "Beam"}, {"name": "Sparks", "components": [{"type": "ParticleEmitter"}]}]})");
        gv::Resources::ClearCache();
        laser = gv::Instantiate("Laser")->GetComponent<Laser>();
        sparks = laser->transform().Find("Sparks")->gameObject().GetComponent<gv::ParticleEmitter>();
    }
    ~LaserTrapTest() override { gv::Resources::ClearCache(); }

    // The beam's and the sparks' states at the middle of each tenth of a second from now, as strings
    // of '+' (on) and '.' (off).
    void Timeline(int tenths, std::string& beam, std::string& sparking) {
        // The phases change at multiples of 0.5 s. Starting half a tenth later keeps each sample
        // five frames away from a change, so a frame of rounding cannot flip it.
        Run(0.05);
        for (int i = 0; i < tenths; ++i) {
            beam += laser->isOn() ? '+' : '.';
            sparking += sparks->isPlaying() ? '+' : '.';
            Run(0.1);
        }
    }

    TempAssets assets;
    Laser* laser = nullptr;
    gv::ParticleEmitter* sparks = nullptr;
};

TEST_F(LaserTrapTest, KeepsTheSceneStateForDelayAndActiveTimeThenSleepsAndShinesInTurn) {
    std::string beam, sparking;
    Timeline(40, beam, sparking);
    // On as the scene left it until 1.5 s, off for 0.5 s, on for 1 s, off for 0.5 s, on again.
    EXPECT_EQ(beam, std::string(15, '+') + std::string(5, '.') + std::string(10, '+') + std::string(5, '.') +
                        std::string(5, '+'));
    // The sparks stay off through the first 1.5 s although the beam is on; they join it only from
    // the first waking at 2.0 s.
    EXPECT_EQ(sparking, std::string(20, '.') + std::string(10, '+') + std::string(5, '.') + std::string(5, '+'));
}

TEST_F(LaserTrapTest, SwitchedOffFarFromThePlayerItGoesOnFromWhereItWasLeft) {
    // The first sleep runs from 1.5 to 2.0 s, so this stops 0.2 s into it.
    Run(1.7);
    ASSERT_FALSE(laser->isOn());
    laser->gameObject().SetActive(false);
    Run(3.0);
    laser->gameObject().SetActive(true);
    std::string beam, sparking;
    Timeline(7, beam, sparking);
    // Only 0.3 s of the sleep was left, yet five dots are expected: samples at 0.05 to 0.45 s are
    // off and the one at 0.55 s is on. The sleep phase is kept but starts over.
    EXPECT_EQ(beam, ".....++") << "a full sleep, then on";
}

}  // namespace
