#pragma once
// The far walls behind a level: repeating pictures that cover the whole view and drift slower than
// the camera (a layer's follow factor 1 stays glued to the camera, 0 is fixed in the world).

#include <string>
#include <vector>

#include "engine/Math/Color.h"
#include "engine/Render/Renderable.h"

namespace gv {

class ParallaxBackground : public Renderable {
    GV_COMPONENT(ParallaxBackground)
public:
    struct Layer {
        std::string sprite;
        // How much of the camera's movement the layer follows: far walls near 1, closer ones lower.
        float follow = 0.8f;
        Color color = Color::White();
        // Size of one repeat in world units.
        float tileUnits = 8.0f;
        void Reflect(Reflector& r);
    };

    ParallaxBackground();
    void Reflect(Reflector& r) override;
    void Draw(RenderContext& context) override;

    const std::vector<Layer>& layers() const { return m_layers; }
    void SetLayers(std::vector<Layer> layers) {
        m_layers = std::move(layers);
        m_sprites.clear();
    }

private:
    std::vector<Layer> m_layers;
    std::vector<int> m_sprites;
};

}  // namespace gv
