/*
 * Builds a complete tile level in one pass: the layout first, then solid ground, the hollows cut
 * into it, patterns, wires and finally the background. FullGenerateMap runs the steps in that
 * order, and later steps rely on what earlier ones left: rooms and connections can only be carved
 * from ground that is already laid, and the background goes where ground is missing in the end.
 * The steps share the inherited chunks and connections and the layers of one TilemapGroup. Random
 * choices depend on the order of the steps too, so moving one can change the level that a seed
 * gives.
 */
#include "game/Generator/TilemapGenerator.h"

#include "engine/Core/Assert.h"
#include "engine/Core/GameObject.h"
#include "engine/Core/Log.h"
#include "engine/Math/Random.h"
#include "engine/Tilemap/TilemapGroup.h"
#include "game/Generator/ExtendedRandom.h"
#include "game/Generator/PatternGenerator.h"

using gv::TileData;
using gv::TilemapGroup;
using gv::TilemapLayer;
using gv::Vec2i;

void TilemapGenerator::Awake() {
    if (enabled()) FullGenerateMap();
}

// Stores the values and redraws nothing: tiles already laid stay as they are until a later build
// or background fill reads the new ids.
void TilemapGenerator::ApplyDrawingSettings(const DrawingSettings& s) {
    useSeed = s.useSeed;
    seed = s.seed;
    groundId = s.groundId;
    backgroundId = s.backgroundId;
    wiresId = s.wiresId;
}

TilemapGenerator::DrawingSettings TilemapGenerator::drawingSettings() const {
    // The list is filled by position, so it must follow the order of the fields in
    // DrawingSettings. The ids share one type, and two of them swapped would still compile.
    return {useSeed, seed, groundId, backgroundId, wiresId};
}

void TilemapGenerator::FullGenerateMap() {
    tilemapGroup = gameObject().GetComponent<TilemapGroup>();
    patternGenerator = gameObject().GetComponent<PatternGenerator>();
    // Without either component the method returns before it clears anything, so a level drawn
    // earlier stays in place.
    if (!tilemapGroup || !patternGenerator) {
        gv::Log::Error("TilemapGenerator::the object needs a TilemapGroup and a PatternGenerator to build a level");
        return;
    }
    // Everything from an earlier build goes first, since the drawing steps walk whatever
    // connections and chunks hold.
    connections.clear();
    chunks.Clear();
    patternGenerator->Clear();
    tilemapGroup->ClearAll();
    // Tile objects wait for the end: their creation must not draw from the stream mid-build.
    tilemapGroup->BeginBuild();
    try {
        // Seeded right before the layout, so that the layout and the patterns after it start from
        // the same point on each build. Without useSeed the stream simply goes on from where it
        // stands.
        if (useSeed) gv::Random::SeedRandom(seed);
        Generate();
        FillGround();
        DrawRooms();
        DrawConnections();
        DrawPatternsOnArea(*chunkGround, nullptr, true, false);
        // Each of these groups gets an empty list of its own, so rectangles taken by the
        // environment are not handed on to the enemies or the foreground. The ground shapes keep
        // no list.
        PlacementList environmentReserved;
        DrawPatternsOnArea(*chunkEnvironment, &environmentReserved, true, false);
        PlacementList enemiesReserved;
        DrawPatternsOnArea(*chunkEnemies, &enemiesReserved, true, false);
        DrawWires();
        PlacementList foregroundReserved;
        DrawPatternsOnArea(*chunkForeground, &foregroundReserved, true, false);
        FillBackground();
    } catch (...) {
        // The build opened by BeginBuild has to be closed on failure as well; the exception then
        // goes on to the caller.
        tilemapGroup->CancelBuild();
        throw;
    }
    tilemapGroup->FinishBuild();
}

void TilemapGenerator::FillArea(int32_t x, int32_t y, int32_t width, int32_t height, uint32_t tileData,
                                TilemapLayer* tilemap) {
    if (tilemap) tilemap->FillRect(x, y, width, height, tileData);
}

void TilemapGenerator::FillGround() {
    TilemapLayer* ground = tilemapGroup->FindLayer(TilemapGroup::kGroundLayer);
    const gv::RectI bounds = chunks.bounds;
    const uint32_t groundTile = TileData::BrushTile(groundId);
    // The ground and its background cover this block: their storage is made once instead of growing
    // row by row (the other layers hold a few patterns and grow as they need).
    const int64_t blockX = int64_t{bounds.xMin()} * chunkWidth - kGroundMarginCells;
    // Worked out in 64 bits, because cell number times chunk size can leave the 32-bit range. With
    // xMin 0, width 2 and chunks 10 wide, the block starts at -2 and is 3 * 10 + 4 = 34 cells
    // wide, which is what the loops below fill.
    const int64_t blockY = int64_t{bounds.yMin()} * chunkHeight - kGroundMarginCells;
    const int64_t blockWidth = (int64_t{bounds.width} + 1) * chunkWidth + 2 * kGroundMarginCells;
    const int64_t blockHeight = (int64_t{bounds.height} + 1) * chunkHeight + 2 * kGroundMarginCells;
    // A block outside the 32-bit range only skips the reservation; the fill below runs either way.
    if (blockX >= INT32_MIN && blockY >= INT32_MIN && blockWidth <= INT32_MAX && blockHeight <= INT32_MAX) {
        const gv::RectI block(static_cast<int32_t>(blockX), static_cast<int32_t>(blockY), static_cast<int32_t>(blockWidth),
                              static_cast<int32_t>(blockHeight));
        for (std::string_view name : {TilemapGroup::kGroundLayer, TilemapGroup::kBackgroundLayer})
            if (TilemapLayer* layer = tilemapGroup->FindLayer(name)) layer->Reserve(block);
    }
    // Both ends are included: bounds with yMin 0 and height 2 give the rows 0, 1 and 2. The loops
    // cover the whole bounding box, so places in it without a chunk become solid ground too.
    for (int32_t cy = bounds.yMin(); cy <= bounds.yMin() + bounds.height; ++cy) {
        for (int32_t cx = bounds.xMin(); cx <= bounds.xMin() + bounds.width; ++cx) {
            // Neighbouring fills overlap by their margins. With chunks 10 wide, the first covers
            // cells -2 to 11 and the second 8 to 21; both write the same tile, so the order does
            // not matter.
            FillArea(cx * chunkWidth - kGroundMarginCells, cy * chunkHeight - kGroundMarginCells,
                     chunkWidth + 2 * kGroundMarginCells, chunkHeight + 2 * kGroundMarginCells, groundTile, ground);
        }
    }
}

void TilemapGenerator::DrawRooms() {
    TilemapLayer* ground = tilemapGroup->FindLayer(TilemapGroup::kGroundLayer);
    for (const auto& [cell, chunk] : chunks.entries()) {
        const gv::RectI room = chunk->roomBounds();
        // Carving means writing the empty word over the ground, so this has to come after
        // FillGround, which would close the rooms again.
        FillArea(room.x, room.y, room.width, room.height, TileData::kEmptyWord, ground);
    }
}

void TilemapGenerator::DrawConnections() {
    TilemapLayer* ground = tilemapGroup->FindLayer(TilemapGroup::kGroundLayer);
    for (const auto& connection : connections) {
        const Vec2i origin = connection->start->position();
        const gv::RectI& r = connection->boundsRect;
        // The connection's rectangle is relative to its start chunk. With the start at (20, 10), a
        // rectangle at (-3, 4) is carved from (17, 14).
        FillArea(r.x + origin.x, r.y + origin.y, r.width, r.height, TileData::kEmptyWord, ground);
    }
}

void TilemapGenerator::DrawPatternsOnArea(const GenerationElements& generationElements,
                                          PlacementList* reserved, bool shuffle, bool overstep) {
    for (const GenerationElement& element : generationElements) {
        // Elements that can never be placed are dropped before any chunk is visited.
        if (element.Probability() == 0.0f || !element.Pattern()) continue;
        const MapPattern& pattern = *element.Pattern();
        const auto mask = static_cast<int32_t>(element.ChunkType());
        int count = 0;
        for (const auto& [cell, chunk] : chunks.entries()) {
            // Chunk types are bit flags: a chunk of type 2 passes a mask of 6, as 2 & 6 is 2,
            // while one of type 1 gives 0 and is skipped.
            if ((static_cast<int32_t>(chunk->chunkType) & mask) <= 0) continue;
            // A maxCount of zero or less sets no limit here. Once the limit is reached, the
            // remaining chunks are left out for this element, and the next element starts again
            // from zero.
            if (pattern.maxCount > 0 && count >= pattern.maxCount) break;
            std::vector<gv::RectI> placed = patternGenerator->FindAndApplyPatternsOnArea(
                chunk->chunkBounds(), pattern, *tilemapGroup, element.Probability(), count, reserved, shuffle,
                overstep);
            // Added after each chunk, so the next call, for this element or a later one of the
            // group, is given all rectangles placed so far.
            if (reserved) reserved->Append(placed);
        }
    }
}

void TilemapGenerator::DrawWires() {
    TilemapLayer* wires = tilemapGroup->FindLayer(TilemapGroup::kWiresLayer);
    // The wires between chunks are drawn first and in full. The branches below stop at the first
    // wire they touch, so they need these in place to join.
    for (const auto& connection : connections)
        ConnectPointsUsingWires(connection->start->wireConnection, connection->end->wireConnection, wires, false);
    for (const auto& [cell, chunk] : chunks.entries()) {
        std::vector<Vec2i> points;
        for (const gv::RectI& area : chunk->environment) points.push_back(ExtendedRandom::RandomPositionsInRect(area));
        for (const Vec2i point : points) ConnectPointsUsingWires(point, chunk->wireConnection, wires, true);
    }
}

void TilemapGenerator::ConnectPointsUsingWires(Vec2i start, Vec2i end, TilemapLayer* wires, bool stopOnConnection) {
    if (!wires) return;
    const uint32_t wire = TileData::BrushTile(wiresId);
    const int32_t xStep = end.x > start.x ? 1 : -1;
    const int32_t yStep = end.y > start.y ? 1 : -1;
    // This case must be caught before the loop, which moves before it compares: with equal points
    // it would step away from the end and not come back.
    if (start == end) {
        wires->SetTile(start, wire);
        return;
    }
    // Up and to the right the run goes along x first; every other way along y first.
    const bool xFirst = end.x > start.x && end.y > start.y;
    Vec2i cur = start;
    Vec2i last = start;
    while (true) {
        // Tested before the tile is laid. On the first pass last equals cur, so no neighbour is
        // left out, and a start next to an existing wire ends the run after one tile.
        if (stopOnConnection && CheckConnection(cur, last, wires)) {
            wires->SetTile(cur, wire);
            return;
        }
        wires->SetTile(cur, wire);
        // From (0, 0) to (2, 1) the run passes (1, 0) and (2, 0), then turns up. From (0, 0) to
        // (2, -1) it goes down to (0, -1) first, then right. On a straight line one of the two
        // parts is empty.
        const bool moveX = xFirst ? cur.x != end.x : cur.y == end.y;
        last = cur;
        if (moveX) {
            cur.x += xStep;
        } else {
            cur.y += yStep;
        }
        if (cur == end) {
            wires->SetTile(cur, wire);
            return;
        }
    }
}

bool TilemapGenerator::CheckConnection(Vec2i cur, Vec2i last, const TilemapLayer* wires) const {
    if (!GV_VERIFY(wires, "wires are checked only on the wires layer being drawn")) return false;
    const Vec2i neighbours[] = {{cur.x - 1, cur.y}, {cur.x + 1, cur.y}, {cur.x, cur.y + 1}, {cur.x, cur.y - 1}};
    bool connected = false;
    for (const Vec2i n : neighbours) {
        // The cell the run has just come from holds its own wire and would otherwise count as a
        // connection at every step.
        if (n == last) continue;
        const uint32_t word = wires->GetTileAtLocalPosition(n.ToVec2());
        if (TileData::BrushIdOf(word) == wiresId) connected = true;
    }
    return connected;
}

void TilemapGenerator::FillBackground() {
    // The method is public and may be called before any build has looked up the group.
    if (!tilemapGroup) tilemapGroup = gameObject().GetComponent<TilemapGroup>();
    if (!tilemapGroup) return;
    const TilemapLayer* ground = tilemapGroup->FindLayer(TilemapGroup::kGroundLayer);
    TilemapLayer* background = tilemapGroup->FindLayer(TilemapGroup::kBackgroundLayer);
    if (!ground || !background) return;
    const uint32_t backgroundTile = TileData::BrushTile(backgroundId);
    // Row by row from the bottom; each run of cells without ground gets its background in one go.
    const int32_t width = ground->gridWidth();
    auto isGround = [this](uint32_t word) { return TileData::UnpackedBrushIdOf(word) == groundId; };
    for (int32_t y = ground->minY(); y <= ground->maxY(); ++y) {
        // The extent lies inside the layer's storage.
        const uint32_t* row = ground->RowSpan(ground->minX(), y, width);
        // For a row of ground, gap, gap, ground, gap, the first pass fills two cells from offset 1
        // and the second one cell from offset 4. Ground at the end of the row leaves an empty run,
        // which is not written.
        for (int32_t x = 0; x < width;) {
            while (x < width && isGround(row[x])) ++x;
            const int32_t runStart = x;
            while (x < width && !isGround(row[x])) ++x;
            if (x > runStart) background->FillRect(ground->minX() + runStart, y, x - runStart, 1, backgroundTile);
        }
    }
}
