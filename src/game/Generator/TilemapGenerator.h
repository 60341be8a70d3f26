#pragma once
// Turns a freshly generated layout into a playable tile level: a solid block of ground around all
// chunks, rooms and connections hollowed out, four groups of patterns stamped (ground shapes,
// environment, enemies, foreground), wires between rooms, background behind everything that is not
// ground, and finally the layers' meshes rebuilt. Everything it adds is tile data; tile objects
// (enemies, traps, pick-ups) are held back by the layer group until the build has finished.

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/Math/Vec2i.h"
#include "game/Generator/GenerationElement.h"
#include "game/Generator/Generator.h"
#include "game/Generator/PlacementList.h"

namespace gv {
class TilemapGroup;
class TilemapLayer;
}  // namespace gv
class PatternGenerator;

class TilemapGenerator : public Generator {
    GV_COMPONENT(TilemapGenerator)
public:
    // Ground fill reaches this many cells beyond every chunk of the layout's bounding box.
    static constexpr int32_t kGroundMarginCells = 2;

    // Scene settings of the drawing half.
    struct DrawingSettings {
        bool useSeed = false;
        int32_t seed = 0;
        int32_t groundId = 0;
        int32_t backgroundId = 0;
        int32_t wiresId = 0;
    };

    // Builds once when created, if enabled then.
    void Awake() override;

    // One complete build.
    void FullGenerateMap();
    // Paints background wherever the ground layer's extent holds no ground.
    void FillBackground();

    void ApplyDrawingSettings(const DrawingSettings& settings);
    DrawingSettings drawingSettings() const;
    int32_t GroundId() const { return groundId; }

    // The four pattern groups, replaced per level by the level module.
    std::shared_ptr<const GenerationElements> chunkGround = std::make_shared<GenerationElements>();
    std::shared_ptr<const GenerationElements> chunkEnvironment = std::make_shared<GenerationElements>();
    std::shared_ptr<const GenerationElements> chunkEnemies = std::make_shared<GenerationElements>();
    std::shared_ptr<const GenerationElements> chunkForeground = std::make_shared<GenerationElements>();

    // Looked up on this object at the start of every build.
    gv::TilemapGroup* tilemapGroup = nullptr;
    PatternGenerator* patternGenerator = nullptr;

    // Lays an L-shaped run of wire tiles from start to end, both included.
    void ConnectPointsUsingWires(gv::Vec2i start, gv::Vec2i end, gv::TilemapLayer* wires, bool stopOnConnection);
    // Any of the four neighbours of cur other than last holds a wire.
    bool CheckConnection(gv::Vec2i cur, gv::Vec2i last, const gv::TilemapLayer* wires) const;
    // Row by row from the bottom, left to right; zero or negative sizes write nothing.
    static void FillArea(int32_t x, int32_t y, int32_t width, int32_t height, uint32_t tileData,
                         gv::TilemapLayer* tilemap);

private:
    void FillGround();
    void DrawRooms();
    void DrawConnections();
    void DrawPatternsOnArea(const GenerationElements& generationElements, PlacementList* reserved,
                            bool shuffle, bool overstep);
    void DrawWires();

    bool useSeed = false;
    int32_t seed = 0;
    int32_t groundId = 0;
    int32_t backgroundId = 0;
    int32_t wiresId = 0;
};
