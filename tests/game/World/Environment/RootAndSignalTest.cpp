/*
 * Checks that a world has one shared "Root" container, handed out again on each request and
 * replaced once it is destroyed, and that a Signal colours its sprite green or red.
 */
#include <gtest/gtest.h>

#include "engine/Core/World.h"
#include "engine/Render/SpriteRenderer.h"
#include "game/World/Enemies/Signal.h"
#include "game/World/Environment/Root.h"

namespace {

TEST(RootTest, OneContainerPerLevelMadeAgainAfterItIsGone) {
    gv::World world;
    gv::Transform& first = Root::GetTransform(world);
    EXPECT_EQ(first.gameObject().name(), "Root");
    EXPECT_EQ(&Root::GetTransform(world), &first);

    world.Destroy(&first.gameObject());
    // While it is being removed new objects must not go under it.
    gv::Transform& second = Root::GetTransform(world);
    EXPECT_NE(&second, &first);
    // The frame completes the removal of the first container; the second must still be the one
    // handed out afterwards.
    world.Frame(0.02f);
    EXPECT_EQ(&Root::GetTransform(world), &second);
}

TEST(SignalTest, TintsItsLampAndDoesNothingWithoutOne) {
    gv::World world;
    gv::GameObject* lamp = world.CreateObject("Lamp");
    auto* sprite = lamp->AddComponent<gv::SpriteRenderer>();
    auto* signal = lamp->AddComponent<Signal>();
    signal->m_spriteRenderer = sprite;
    signal->Activate();
    EXPECT_EQ(sprite->color(), gv::Color(0.0f, 1.0f, 0.0f, 1.0f));
    signal->Deactivate();
    EXPECT_EQ(sprite->color(), gv::Color(1.0f, 0.0f, 0.0f, 1.0f));

    // No sprite is assigned here, so both calls pass simply by returning without a crash.
    auto* bare = world.CreateObject("Bare")->AddComponent<Signal>();
    bare->Activate();
    bare->Deactivate();
}

}  // namespace
