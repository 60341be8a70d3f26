/*
 * Moves one tile layer around a remembered centre by setting its offset from the object. Bind
 * finds the renderer and records the centre and parallax factor; Update then derives each position
 * from that centre and the game time, so no error builds up from frame to frame.
 */
#include "game/Effects/ParallaxNoise.h"

#include <vector>

#include "engine/Core/GameObject.h"
#include "engine/Core/Reflector.h"
#include "engine/Core/Time.h"
#include "engine/Math/Perlin.h"
#include "engine/Render/TilemapRenderer.h"

void ParallaxNoise::Reflect(gv::Reflector& r) {
    r.Field("m_noiseFactor", m_noiseFactor);
    r.Field("m_noiseSpeed", m_noiseSpeed);
    r.Field("m_startOffset", m_startOffset);
    r.Field("m_layer", m_layer);
}

void ParallaxNoise::Awake() {
    Bind();
}

void ParallaxNoise::SetLayer(std::string layer) {
    m_layer = std::move(layer);
    Bind();
}

// If several renderers show the layer, the last one is taken. The centre is read after the
// renderer is set, because layerPosition includes its offset; binding again in mid-drift makes the
// drifted place the new centre.
void ParallaxNoise::Bind() {
    m_tilemap.Reset();
    std::vector<gv::TilemapRenderer*> renderers;
    gameObject().GetComponents(renderers);
    for (gv::TilemapRenderer* renderer : renderers) {
        if (renderer->layerName() == m_layer) m_tilemap = renderer;
    }
    m_startPos = layerPosition();
    if (const gv::TilemapRenderer* layer = m_tilemap.Get()) m_parallaxFactor = layer->parallaxFactor();
}

gv::Vec3 ParallaxNoise::layerPosition() const {
    const gv::Vec3 object = transform().position();
    const gv::TilemapRenderer* layer = m_tilemap.Get();
    const gv::Vec2 offset = layer ? layer->layerOffset() : gv::Vec2{};
    return {object.x + offset.x, object.y + offset.y, object.z};
}

void ParallaxNoise::Update() {
    gv::TilemapRenderer* layer = m_tilemap.Get();
    if (!layer) return;
    const float t = static_cast<float>(gv::Time::GameTime());
    const float nx = gv::Perlin::Noise(t * m_noiseSpeed, m_startOffset);
    // Swapping the arguments sends y along a different line of the noise than x.
    const float ny = gv::Perlin::Noise(m_startOffset, t * m_noiseSpeed);
    // Noise 0.8 with factors 1 and 0.4 shifts the layer by 0.3 * 0.4 = 0.12.
    const gv::Vec3 goal{m_startPos.x + (nx - 0.5f) * m_noiseFactor * m_parallaxFactor.x,
                        m_startPos.y + (ny - 0.5f) * m_noiseFactor * m_parallaxFactor.y, m_startPos.z};
    const gv::Vec3 object = transform().position();
    layer->SetLayerOffset({goal.x - object.x, goal.y - object.y});
}
