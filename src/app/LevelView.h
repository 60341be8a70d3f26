#pragma once
// A generated level ready to be looked at: built from the generator content with no live tile
// objects (their brushes are drawn as pictures instead), every layer drawn, the far walls behind,
// and a camera standing at the entrance. The picture command and the drawing benchmark use it.

#include <cstdint>
#include <memory>

#include "engine/Core/World.h"
#include "engine/Math/Vec2.h"
#include "game/Generator/GeneratorContent.h"

namespace gv {

class Camera;
class TilemapGroup;

class LevelView {
public:
    // Half the view height in cells: a phone-sized look at the level.
    static constexpr float kOrthographicSize = 7.0f;

    // Throws LoadError for bad content.
    LevelView(int level, int32_t seed);

    World& world() { return m_world; }
    Camera& camera() const { return *m_camera; }
    TilemapGroup& tilemap() const { return *m_group; }
    // The middle of the entrance cell (the level's origin when it has none).
    Vec2 entrance() const { return m_entrance; }

private:
    GeneratorContent m_content;
    World m_world;
    TilemapGroup* m_group = nullptr;
    Camera* m_camera = nullptr;
    Vec2 m_entrance{};
};

}  // namespace gv
