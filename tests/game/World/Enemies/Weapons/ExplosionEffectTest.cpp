// The blast every bomb, mine, barrel and missile leaves behind, as the game ships it.
#include <gtest/gtest.h>

#include <vector>

#include "WeaponTestWorld.h"
#include "engine/Core/Instantiate.h"
#include "engine/Core/Ref.h"
#include "engine/Render/ParticleEmitter.h"
#include "game/Art/ArtAtlas.h"

namespace {

using weapons_test::kFrameSeconds;

class ExplosionEffectTest : public weapons_test::ShippedContentWorld {};

TEST_F(ExplosionEffectTest, EveryPartShowsAtOnceAndTheBlastFreesItselfOnlyAfterTheLastParticleIsGone) {
    const size_t objectsBefore = world.objects().size();
    gv::Ref<gv::GameObject> blast = gv::Instantiate("Projectiles/Explosion", nullptr, gv::Vec3(3, 1, 0));
    ASSERT_TRUE(blast);
    std::vector<gv::ParticleEmitter*> parts;
    blast->GetComponentsInChildren(parts);
    ASSERT_GE(parts.size(), 4u) << "flash, fire, sparks and smoke at the least";
    Frames(1);
    for (const gv::ParticleEmitter* part : parts) {
        SCOPED_TRACE(part->gameObject().name());
        // An unknown sprite draws nothing, silently.
        EXPECT_GE(gv::ArtAtlas::Shared().Find(part->sprite()), 0) << part->sprite();
        EXPECT_GT(part->aliveCount(), 0) << "nothing to trigger: it bursts as it appears";
    }

    // Frame by frame until it is gone: what still showed the frame before it went.
    constexpr double kGiveUpSeconds = 5.0;
    int stillShowing = -1;
    while (blast && Now() < kGiveUpSeconds) {
        stillShowing = 0;
        for (const gv::ParticleEmitter* part : parts) stillShowing += part->aliveCount();
        Frames(1);
    }
    EXPECT_FALSE(blast) << "an effect left in the level for good";
    EXPECT_LT(Now(), 2.0 + kFrameSeconds) << "it lingers long after it has faded";
    EXPECT_EQ(stillShowing, 0) << "cut off while particles still showed";
    EXPECT_EQ(world.objects().size(), objectsBefore) << "its parts went with it";
}

}  // namespace
