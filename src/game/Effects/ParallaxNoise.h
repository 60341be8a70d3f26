#pragma once
// A slow random drift of a background tile layer: every frame the layer wanders smoothly about the
// place it had at creation, by at most ±0.5 × m_noiseFactor × its parallax factor on each axis (a
// layer that does not follow the camera on an axis keeps still on it). Two-dimensional noise sampled
// along game time drives it, so the drift stops while the game is paused. m_startOffset, set in the
// scene, keeps the layers of one level from moving in step.
//
// Several layers share the tilemap's object here, so m_layer names the one that drifts; its
// position is the layer's own offset from the object.

#include <string>

#include "engine/Core/Component.h"
#include "engine/Core/Ref.h"
#include "engine/Math/Vec2.h"
#include "engine/Math/Vec3.h"

namespace gv {
class TilemapRenderer;
}

class ParallaxNoise : public gv::Component {
    GV_COMPONENT(ParallaxNoise)
public:
    void Reflect(gv::Reflector& r) override;
    void Awake() override;
    void Update() override;

    // Drifts the named layer of this object from now on (its place and parallax factor taken now).
    void SetLayer(std::string layer);
    // The drifting layer's world position now.
    gv::Vec3 layerPosition() const;
    gv::Vec3 startPosition() const { return m_startPos; }

    float m_noiseFactor = 1.0f;
    float m_noiseSpeed = 0.5f;  // noise units per second of game time
    float m_startOffset = 0.0f;
    std::string m_layer = "Background";

private:
    void Bind();

    gv::Ref<gv::TilemapRenderer> m_tilemap;
    gv::Vec3 m_startPos;
    gv::Vec2 m_parallaxFactor;
};
