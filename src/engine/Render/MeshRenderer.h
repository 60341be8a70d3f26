#pragma once
// A shape of the object's own: triangles through local points with a colour per vertex, filled with
// a sprite of the atlas (plain white when none), turned and scaled with the object.

#include <string>
#include <vector>

#include "engine/Math/Color.h"
#include "engine/Math/Vec2.h"
#include "engine/Render/Renderable.h"

namespace gv {

class MeshRenderer : public Renderable {
    GV_COMPONENT(MeshRenderer)
public:
    void Reflect(Reflector& r) override;
    void Draw(RenderContext& context) override;

    // `uvs` 0..1 across the sprite (empty: all at its middle); `colors` empty: white; `indices` in
    // threes. Indices that point past the vertices make the mesh draw nothing.
    void SetMesh(std::vector<Vec2> vertices, std::vector<int> indices, std::vector<Color> colors = {},
                 std::vector<Vec2> uvs = {});
    // The vertices, to be moved in place (a surface that ripples each physics step allocates nothing).
    std::vector<Vec2>& vertices() { return m_vertices; }
    const std::vector<Vec2>& vertices() const { return m_vertices; }
    const std::vector<int>& indices() const { return m_indices; }
    const std::vector<Vec2>& uvs() const { return m_uvs; }
    void SetSprite(std::string name) {
        m_sprite = std::move(name);
        m_region = -2;
    }
    void SetAdditive(bool additive) { m_additive = additive; }
    bool valid() const;

private:
    std::vector<Vec2> m_vertices;
    std::vector<int> m_indices;
    std::vector<Color> m_colors;
    std::vector<Vec2> m_uvs;
    std::string m_sprite = "fx/white";
    bool m_additive = false;
    int m_region = -2;
};

}  // namespace gv
