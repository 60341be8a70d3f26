/*
 * Checks particles, text, beams and meshes by counting the renderer's work instead of looking at
 * pixels. Each test gets its own world with a camera and an offscreen renderer, adds components,
 * and reads their counters or the number of world draw calls. That number belongs to the last
 * frame, so RenderFrame has to run between a change and its check.
 */
#include <gtest/gtest.h>

#include "engine/Core/World.h"
#include "engine/Render/Camera.h"
#include "engine/Render/LineRenderer.h"
#include "engine/Render/MeshRenderer.h"
#include "engine/Render/ParticleEmitter.h"
#include "engine/Render/Renderer.h"
#include "engine/Render/TextMesh.h"

using namespace gv;

namespace {

class EffectsTest : public ::testing::Test {
protected:
    void SetUp() override {
        world.CreateObject("Camera")->AddComponent<Camera>();
        // A fatal failure here makes gtest skip the test body, so no test runs with a detached
        // renderer.
        ASSERT_TRUE(renderer.AttachOffscreen(320, 180, world));
    }
    template <class T>
    T* Add() {
        // The object takes its name from T::kTypeName, so T needs that member.
        return world.CreateObject(std::string(T::kTypeName))->template AddComponent<T>();
    }
    // Declared before the renderer and so destroyed after it: the renderer still has its world
    // when it goes.
    World world;
    Renderer renderer;
};

TEST_F(EffectsTest, ParticlesLiveTheirLifetimeInAFixedPool) {
    auto* sparks = Add<ParticleEmitter>();
    sparks->SetMaxParticles(10);
    // Equal bounds make every particle die at the same age: all ten live at 0.4 s and none at 0.6
    // s.
    sparks->SetLifetime(0.5f, 0.5f);
    sparks->SetGravity({0, -10});
    sparks->Emit(25);  // the pool holds ten: the rest are skipped
    EXPECT_EQ(sparks->aliveCount(), 10);
    sparks->Simulate(0.4f);
    EXPECT_EQ(sparks->aliveCount(), 10);
    renderer.RenderFrame();
    EXPECT_EQ(renderer.worldDrawCallsLastFrame(), 1);  // all particles in one call
    sparks->Simulate(0.2f);
    EXPECT_EQ(sparks->aliveCount(), 0);

    // Continuous emission: 20 per second for half a second, none after Stop.
    sparks->SetLifetime(5, 5);
    sparks->SetEmissionRate(20);
    sparks->Play();
    for (int i = 0; i < 5; ++i) sparks->Simulate(0.1f);
    EXPECT_EQ(sparks->aliveCount(), 10);
    sparks->Clear();
    // The first run could also have been stopped by the pool of ten. With room for 100, ten can
    // only come from the rate: 20 per second over steps of 0.1 s is two a step, five times. Clear
    // removed the particles but left the emitter playing.
    sparks->SetMaxParticles(100);
    for (int i = 0; i < 5; ++i) sparks->Simulate(0.1f);
    EXPECT_EQ(sparks->aliveCount(), 10);
    sparks->Stop();
    // The oldest particle is about 1.5 s old by now, well within its 5 s, so the count would
    // change only through new ones.
    sparks->Simulate(1.0f);
    EXPECT_EQ(sparks->aliveCount(), 10);
}

TEST_F(EffectsTest, TextIsRasterisedOnlyWhenItChanges) {
    auto* label = Add<TextMesh>();
    label->SetText("Checkpoint");
    for (int i = 0; i < 3; ++i) renderer.RenderFrame();
    EXPECT_EQ(label->rasterCount(), 1);
    EXPECT_GT(label->sizeUnits().x, label->sizeUnits().y);  // a word is wider than tall
    EXPECT_EQ(renderer.worldDrawCallsLastFrame(), 1);
    label->SetText("Checkpoint");  // the same text
    renderer.RenderFrame();
    EXPECT_EQ(label->rasterCount(), 1);
    label->SetText("Контрольная точка");  // Cyrillic is covered by the font
    renderer.RenderFrame();
    EXPECT_EQ(label->rasterCount(), 2);
    // A new renderer has none of the old textures: the text is made again for it.
    renderer.Detach();
    ASSERT_TRUE(renderer.AttachOffscreen(320, 180, world));
    renderer.RenderFrame();
    EXPECT_EQ(label->rasterCount(), 3);
}

TEST_F(EffectsTest, BeamGlowAddsOneAdditiveCallAndBadMeshesDrawNothing) {
    auto* beam = Add<LineRenderer>();
    beam->SetPositions({{-3, 0}, {0, 1}, {3, 0}});
    beam->SetWidth(0.2f);
    beam->SetColors(Color::FromHex(0xFF4A5A), Color::FromHex(0xFF4A5A));
    renderer.RenderFrame();
    EXPECT_EQ(renderer.worldDrawCallsLastFrame(), 1);
    beam->SetGlow(0.8f);
    renderer.RenderFrame();
    EXPECT_EQ(renderer.worldDrawCallsLastFrame(), 2);

    auto* shape = Add<MeshRenderer>();
    shape->SetMesh({{0, 0}, {1, 0}, {0, 1}}, {0, 1, 2}, {Color::White(), Color::White(), Color::White()});
    EXPECT_TRUE(shape->valid());
    struct Case {
        std::vector<int> indices;
        std::vector<Color> colors;
    };
    // In order: index 3 with only three vertices, two indices that make no whole triangle, a
    // negative index, and one colour for three vertices.
    const Case bad[] = {{{0, 1, 3}, {}}, {{0, 1}, {}}, {{0, -1, 2}, {}}, {{0, 1, 2}, {Color::White()}}};
    for (const Case& c : bad) {
        shape->SetMesh({{0, 0}, {1, 0}, {0, 1}}, c.indices, c.colors);
        EXPECT_FALSE(shape->valid());
        renderer.RenderFrame();  // must not read past the vertices
        // Both calls are the beam's, its body and its glow, so the refused mesh adds none.
        EXPECT_EQ(renderer.worldDrawCallsLastFrame(), 2);
    }
}

}  // namespace
