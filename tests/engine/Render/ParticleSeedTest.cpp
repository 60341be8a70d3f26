/*
 * Checks when particle emitters share their random numbers and when they do not. Each test writes
 * a template of two identical emitters, places it twice in a new world and compares where the
 * particles are after the same short time. Without a seed the four emitters must differ from each
 * other but repeat in the next world; with a fixed seed all four must match.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/Core/ComponentRegistry.h"
#include "engine/Core/Instantiate.h"
#include "engine/Core/ObjectTemplate.h"
#include "engine/Core/TempAssets.h"
#include "engine/Core/World.h"
#include "engine/Render/ParticleEmitter.h"

using namespace gv;

namespace {

// A blast of two identical emitters, each bursting on waking; `seedField` fixes their streams.
void WriteBlast(const TempAssets& assets, const std::string& seedField) {
    // The text stays open after "spread" so that seedField can be spliced into the fields: it must
    // be empty or begin with a comma. A lifetime of 5 keeps all six particles alive through the
    // 0.25 s simulated later.
    const std::string emitter = R"({"type": "ParticleEmitter", "fields": {"burstOnPlay": 6, "playOnAwake": true,
        "lifetime": {"min": 5, "max": 5}, "speed": {"min": 1, "max": 4}, "spread": 360)" + seedField + "}}";
    assets.Write("templates/Blast.json", R"({"name": "Blast", "children": [{"name": "A", "components": [)" + emitter +
                                             R"(]}, {"name": "B", "components": [)" + emitter + "]}]}");
}

// Where the particles of every emitter of two blasts are after a moment, emitter by emitter.
std::vector<std::vector<Vec2>> TwoBlasts() {
    // Instantiate is not handed a world, yet its emitters are looked up in this one, so the world
    // has to exist first.
    World world;
    for (int i = 0; i < 2; ++i) Instantiate("Blast");
    std::vector<ParticleEmitter*> emitters;
    world.FindObjectsOfType(emitters);
    std::vector<std::vector<Vec2>> positions;
    for (ParticleEmitter* emitter : emitters) {
        emitter->Simulate(0.25f);
        std::vector<Vec2>& mine = positions.emplace_back();
        for (int p = 0; p < emitter->aliveCount(); ++p) mine.push_back(emitter->particlePosition(p));
    }
    return positions;
}

// Compares by index and without tolerance: the same places in another order count as different.
bool Same(const std::vector<Vec2>& a, const std::vector<Vec2>& b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        if (a[i].x != b[i].x || a[i].y != b[i].y) return false;
    }
    return true;
}

TEST(ParticleSeedTest, EmittersOfOneTemplateDifferYetRepeatInANewWorld) {
    RegisterEngineComponents();
    TempAssets assets;
    WriteBlast(assets, "");
    const auto first = TwoBlasts();
    ASSERT_EQ(first.size(), 4u);
    for (size_t a = 0; a < first.size(); ++a) {
        ASSERT_EQ(first[a].size(), 6u);
        // Takes each pair once, six in all, both within a blast and across the two.
        for (size_t b = a + 1; b < first.size(); ++b) EXPECT_FALSE(Same(first[a], first[b])) << a << " and " << b;
    }
    // A replay builds a new world and wakes the emitters in the same order: the same particles.
    const auto replay = TwoBlasts();
    ASSERT_EQ(replay.size(), first.size());
    for (size_t e = 0; e < first.size(); ++e) EXPECT_TRUE(Same(first[e], replay[e])) << e;
}

TEST(ParticleSeedTest, AFixedSeedGivesEveryInstanceTheSameStream) {
    RegisterEngineComponents();
    TempAssets assets;
    WriteBlast(assets, R"(, "seed": 1234)");
    const auto blasts = TwoBlasts();
    ASSERT_EQ(blasts.size(), 4u);
    // Matching the first emitter is enough, as exact equality carries over to the rest.
    for (size_t e = 1; e < blasts.size(); ++e) EXPECT_TRUE(Same(blasts[0], blasts[e])) << e;
}

}  // namespace
