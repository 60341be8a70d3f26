/*
 * Shared base for the tween tests, which step the world through Frames and make their targets with
 * NewTransform.
 */
#pragma once
// A real world with its tween engine, advanced frame by frame.

#include <gtest/gtest.h>

#include "engine/Core/Time.h"
#include "engine/Core/World.h"
#include "engine/Tween/TweenEngine.h"
#include "engine/Tween/Tweens.h"

namespace gv::testing {

class TweenTest : public ::testing::Test {
protected:
    // Time is global, so a time scale or clock left by one test would reach the next.
    void SetUp() override { Time::Reset(); }
    void TearDown() override { Time::Reset(); }

    void Frames(int count, float dtSeconds) {
        for (int i = 0; i < count; ++i) world.Frame(dtSeconds);
    }
    Transform& NewTransform(Vec3 position = {}) {
        GameObject* object = world.CreateObject();
        object->transform().SetPosition(position);
        return object->transform();
    }

    World world;
    // Declared after world, which it refers to, so it is built later and destroyed first.
    TweenEngine engine{world};
};

}  // namespace gv::testing
