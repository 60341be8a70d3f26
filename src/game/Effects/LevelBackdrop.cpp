/*
 * Lays out a row of towers and gantries on a new tile layer and gives that layer its look,
 * parallax and drift. The ground's extent is first turned into the range of cells the camera can
 * reveal, then a walk from left to right places one structure per step, with each choice taken
 * from a hash of its column. The renderer is set up before the drift component, which reads the
 * layer's parallax factor when it binds.
 */
#include "game/Effects/LevelBackdrop.h"

#include <cmath>

#include "engine/Core/GameObject.h"
#include "engine/Core/World.h"
#include "engine/Render/TilemapRenderer.h"
#include "engine/Tilemap/TilemapGroup.h"
#include "game/Effects/ParallaxNoise.h"

namespace {

// Cells between neighbouring structures, and how far a tower may sink below the lowest row.
constexpr int kMinGapCells = 4;
constexpr int kGapSpreadCells = 6;
constexpr int kTowerSinkCells = 6;
// Height of one tower picture; about half the towers carry a second one on top.
constexpr int kTowerHeightCells = 12;
constexpr int kTowerWidthCells = 3;
constexpr int kGantryWidthCells = 6;

// The same pair gives the same value on every run; the arithmetic is unsigned, so overflow wraps
// harmlessly. The shifts fold high bits into the low ones that the remainders in Build depend on.
uint32_t Mix(int32_t a, int32_t b) {
    uint32_t h =
        static_cast<uint32_t>(a) * 0x9E3779B1u ^ (static_cast<uint32_t>(b) + 0x7F4A7C15u) * 0x85EBCA77u;
    h ^= h >> 15;
    h *= 0xC2B2AE3Du;
    return h ^ (h >> 13);
}

// The stretch of the layer the camera can show: the camera's centre stays within the ground, and
// the layer moves by the camera's position times its factor.
void VisibleRange(float low, float high, float half, float factor, int32_t& first, int32_t& last) {
    // In a level narrower than the view, both ends fall on the same centre instead of crossing
    // over.
    const float centreLow = low + half, centreHigh = std::max(low + half, high - half);
    // With ground 0 to 40, half 7 and factor 0.25, the centre runs from 7 to 33, so first is
    // floor(5.25 - 11) = -6 and last is ceil(24.75 + 11) = 36.
    first =
        static_cast<int32_t>(std::floor(centreLow * (1.0f - factor) - half - LevelBackdrop::kMarginCells));
    last = static_cast<int32_t>(std::ceil(centreHigh * (1.0f - factor) + half + LevelBackdrop::kMarginCells));
}

}  // namespace

gv::GameObject* LevelBackdrop::Build(gv::GameObject& level, const gv::TilemapLayer& ground,
                                     const LevelTheme& theme, const LevelThemes::Backdrop& settings) {
    const gv::TilemapGroup* source = level.GetComponent<gv::TilemapGroup>();
    const gv::TileBrushSet* brushes = source ? source->brushes() : nullptr;
    const gv::TileBrush* tower = brushes ? brushes->FindByName(kTowerBrush) : nullptr;
    const gv::TileBrush* gantry = brushes ? brushes->FindByName(kGantryBrush) : nullptr;
    // Checked before anything is created, so a level without these brushes or without ground gets
    // no half-built object.
    if (!tower || !gantry || !ground.HasExtent()) return nullptr;

    gv::GameObject* object = level.world().CreateObject(kObjectName);
    object->transform().SetParent(&level.transform(), false);
    auto* group = object->AddComponent<gv::TilemapGroup>();
    group->SetBrushes(source->sharedBrushes());
    gv::TilemapLayer& layer = group->AddLayer(kLayerName);

    int32_t firstX = 0, lastX = 0, firstY = 0, lastY = 0;
    VisibleRange(static_cast<float>(ground.minX()), static_cast<float>(ground.maxX() + 1), kHalfView.x,
                 settings.parallaxFactor.x, firstX, lastX);
    VisibleRange(static_cast<float>(ground.minY()), static_cast<float>(ground.maxY() + 1), kHalfView.y,
                 settings.parallaxFactor.y, firstY, lastY);
    const int32_t rows = std::max(1, lastY - firstY);
    for (int32_t x = firstX; x <= lastX;) {
        const uint32_t h = Mix(x, firstY);
        // About two columns in three start a tower, the rest a gantry. The sink, height, gap and
        // second picture use other bits of the same hash.
        const bool isTower = h % 3 != 0;
        if (isTower) {
            const int32_t sink = static_cast<int32_t>((h >> 4) % kTowerSinkCells);
            layer.SetTile(x, firstY - sink, gv::TileData::BrushTile(tower->id));
            if ((h >> 20) % 2 == 0) layer.SetTile(x, firstY - sink + kTowerHeightCells, gv::TileData::BrushTile(tower->id));
        } else {
            // Gantries hang anywhere from firstY up to rows - 1 above it; rows is at least 1, so
            // the remainder never divides by zero.
            const int32_t height = static_cast<int32_t>((h >> 4) % static_cast<uint32_t>(rows));
            layer.SetTile(x, firstY + height, gv::TileData::BrushTile(gantry->id));
        }
        // The step is the structure's width plus a gap of 4 to 9 cells: 7 to 12 for a tower, 10 to
        // 15 for a gantry. It is always positive, so the walk ends.
        x += (isTower ? kTowerWidthCells : kGantryWidthCells) + kMinGapCells +
             static_cast<int32_t>((h >> 12) % kGapSpreadCells);
    }

    auto* renderer = object->AddComponent<gv::TilemapRenderer>();
    renderer->SetLayer(kLayerName);
    renderer->SetSortingLayer("Parallax");
    renderer->SetOrderInLayer(10);
    renderer->SetArtVariant(theme.art);
    renderer->SetColor(theme.LayerColor(kLayerName));
    renderer->SetGlowColor(theme.light);
    renderer->SetParallaxFactor(settings.parallaxFactor);
    auto* drift = object->AddComponent<ParallaxNoise>();
    // Must follow SetLayer and SetParallaxFactor on the renderer: the drift finds the renderer by
    // layer name and copies its factor here.
    drift->SetLayer(kLayerName);
    drift->m_noiseFactor = settings.noiseFactor;
    drift->m_noiseSpeed = settings.noiseSpeed;
    drift->m_startOffset = settings.startOffset;
    group->RebuildAllMeshes();
    return object;
}
