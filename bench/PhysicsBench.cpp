// The physics of a level: 50 walking bodies on the merged ground of a level-sized grid (200 x 60
// cells with rooms and passages carved), one physics step per iteration. Reports the share of a
// 60 Hz frame per step (bar: 0.01) and the merged ground's shape count (bar: a few hundred).

#include <benchmark/benchmark.h>

#include <algorithm>
#include <random>
#include <vector>

#include "engine/Core/World.h"
#include "engine/Math/Random.h"
#include "engine/Math/RectI.h"
#include "engine/Physics/BoxCollider2D.h"
#include "engine/Physics/PhysicsWorld.h"
#include "engine/Physics/Rigidbody2D.h"
#include "engine/Physics/SolidGrid.h"
#include "engine/Physics/TileShapeMerger.h"
#include "engine/Physics/TilemapCollider2D.h"
#include "engine/Tilemap/TilemapGroup.h"
#include "game/Generator/GeneratorContent.h"
#include "game/Generator/GeneratorLevel.h"
#include "game/Generator/GeneratorPresets.h"

namespace {

constexpr double kFramesPerSecond = 60.0;
constexpr int32_t kLevelWidthCells = 200;
constexpr int32_t kLevelHeightCells = 60;
// Roughly the generator's chunk size: a room inside every chunk, passages between neighbours.
constexpr int32_t kChunkWidthCells = 20;
constexpr int32_t kChunkHeightCells = 15;
constexpr int32_t kPassageHeightCells = 3;
constexpr int kBodyCount = 50;
// Bodies turn round this often, as patrolling enemies do, so that none of them falls asleep.
constexpr int kStepsPerTurn = 50;
constexpr float kWalkSpeed = 3.0f;
constexpr int kSettleSteps = 100;

void Carve(gv::SolidGrid& grid, gv::RectI area) {
    for (int32_t y = area.yMin(); y < area.yMax(); ++y) {
        for (int32_t x = area.xMin(); x < area.xMax(); ++x) grid.SetSolid(x, y, false);
    }
}

struct Level {
    gv::SolidGrid grid;
    std::vector<gv::RectI> rooms;
};

// Solid ground with a room in every chunk, each joined to its right neighbour by a passage along the
// room floors and to the chunk above by a shaft; a few ledges inside the rooms.
Level MakeLevel(uint32_t seed) {
    std::mt19937 random(seed);
    auto between = [&random](int32_t low, int32_t high) {
        return low + static_cast<int32_t>(random() % static_cast<uint32_t>(high - low + 1));
    };
    Level level{gv::SolidGrid(0, 0, kLevelWidthCells, kLevelHeightCells), {}};
    for (int32_t y = 0; y < kLevelHeightCells; ++y) {
        for (int32_t x = 0; x < kLevelWidthCells; ++x) level.grid.SetSolid(x, y, true);
    }
    const int32_t columns = kLevelWidthCells / kChunkWidthCells;
    const int32_t rows = kLevelHeightCells / kChunkHeightCells;
    for (int32_t row = 0; row < rows; ++row) {
        for (int32_t column = 0; column < columns; ++column) {
            const int32_t width = between(10, 17);
            const int32_t height = between(6, 11);
            const int32_t x = column * kChunkWidthCells + between(1, kChunkWidthCells - width - 1);
            const int32_t y = row * kChunkHeightCells + between(1, kChunkHeightCells - height - 1);
            level.rooms.push_back({x, y, width, height});
            Carve(level.grid, level.rooms.back());
            // A ledge to jump onto.
            const int32_t ledgeY = y + between(2, std::max(2, height - 3));
            const int32_t ledgeX = x + between(1, std::max(1, width - 5));
            for (int32_t lx = ledgeX; lx < std::min(ledgeX + 4, x + width); ++lx) level.grid.SetSolid(lx, ledgeY, true);
        }
    }
    for (int32_t row = 0; row < rows; ++row) {
        for (int32_t column = 0; column < columns; ++column) {
            const gv::RectI& room = level.rooms[static_cast<size_t>(row * columns + column)];
            if (column + 1 < columns) {
                const gv::RectI& right = level.rooms[static_cast<size_t>(row * columns + column + 1)];
                const int32_t floorY = std::max(room.yMin(), right.yMin());
                Carve(level.grid, {room.xMax(), floorY, right.xMin() - room.xMax(), kPassageHeightCells});
                // Steps down into the lower room.
                Carve(level.grid, {room.xMin() + room.width / 2, std::min(room.yMin(), right.yMin()), 2,
                                   floorY - std::min(room.yMin(), right.yMin())});
            }
            if (row + 1 < rows && column % 3 == 1) {
                const gv::RectI& above = level.rooms[static_cast<size_t>((row + 1) * columns + column)];
                const int32_t shaftX = std::max(room.xMin(), above.xMin()) + 1;
                Carve(level.grid, {shaftX, room.yMax(), 2, above.yMin() - room.yMax()});
            }
        }
    }
    return level;
}

void BM_PhysicsStepFiftyBodiesOnTileGround(benchmark::State& state) {
    gv::World world;
    gv::PhysicsWorld physics(world);
    const Level level = MakeLevel(20261223);

    gv::GameObject* ground = world.CreateObject("Ground");
    auto* tiles = ground->AddComponent<gv::TilemapCollider2D>();
    tiles->SetSolidGrid(level.grid);

    std::vector<gv::Rigidbody2D*> bodies;
    for (int i = 0; i < kBodyCount; ++i) {
        const gv::RectI& room = level.rooms[static_cast<size_t>(i) % level.rooms.size()];
        gv::GameObject* walker = world.CreateObject("Walker");
        const float x = static_cast<float>(room.xMin()) + 1.0f + static_cast<float>(i / level.rooms.size()) * 1.5f;
        walker->transform().SetPosition({x, static_cast<float>(room.yMin()) + 0.5f, 0});
        walker->AddComponent<gv::BoxCollider2D>()->SetSize({0.8f, 0.9f});
        auto* body = walker->AddComponent<gv::Rigidbody2D>();
        body->SetFreezeRotation(true);
        bodies.push_back(body);
    }
    for (int i = 0; i < kSettleSteps; ++i) world.PhysicsStep();

    int step = 0;
    for (auto _ : state) {
        const float direction = (step / kStepsPerTurn) % 2 == 0 ? 1.0f : -1.0f;
        for (gv::Rigidbody2D* body : bodies) body->SetVelocity({direction * kWalkSpeed, body->velocity().y});
        world.PhysicsStep();
        ++step;
    }
    state.counters["ground_shapes"] = static_cast<double>(tiles->shapeCount());
    // Time per step divided by one 60 Hz frame.
    state.counters["frame_ratio"] = benchmark::Counter(static_cast<double>(state.iterations()) / kFramesPerSecond,
                                                       benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_PhysicsStepFiftyBodiesOnTileGround);

// Merging the level's ground (done on every collider rebuild, e.g. when the map editor paints).
void BM_MergeLevelGround(benchmark::State& state) {
    const Level level = MakeLevel(20261223);
    std::vector<gv::RectI> rects;
    int solidCells = 0;
    for (int32_t y = 0; y < level.grid.height(); ++y) {
        for (int32_t x = 0; x < level.grid.width(); ++x) solidCells += level.grid.IsSolid(x, y);
    }
    for (auto _ : state) {
        gv::TileShapeMerger::MergeRectangles(level.grid, rects);
        benchmark::DoNotOptimize(rects.data());
    }
    state.counters["solid_cells"] = solidCells;
    state.counters["shapes"] = static_cast<double>(rects.size());
    state.counters["frame_ratio"] = benchmark::Counter(static_cast<double>(state.iterations()) / kFramesPerSecond,
                                                       benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_MergeLevelGround);

// A level of the series as the game generates it from the shipped content (level number = the
// argument), its ground merged again per iteration, with the simulation's shapes made anew and the
// step after it (which pairs the new shapes in the broad phase).
void BM_RebuildGeneratedLevelGround(benchmark::State& state) {
    constexpr int32_t kSeed = 4242;
    gv::World world;
    gv::PhysicsWorld physics(world);
    const GeneratorContent content = GeneratorContent::LoadFromAssets(GRIMVALE_SOURCE_ASSETS);
    gv::GameObject* level = GeneratorLevel::Create(world, content);
    auto* tiles = level->AddComponent<gv::TilemapCollider2D>();
    gv::Random::SeedRandom(kSeed);
    level->GetComponent<GeneratorPresets>()->Init(static_cast<int>(state.range(0)));
    const gv::TilemapLayer* ground = level->GetComponent<gv::TilemapGroup>()->FindLayer(tiles->layerName());
    int solidCells = 0;
    for (int32_t y = ground->minY(); y <= ground->maxY(); ++y) {
        for (int32_t x = ground->minX(); x <= ground->maxX(); ++x) {
            const gv::TileBrush* brush = level->GetComponent<gv::TilemapGroup>()->FindBrush(gv::TileData::BrushIdOf(ground->GetTile(x, y)));
            solidCells += brush && brush->solid;
        }
    }
    for (auto _ : state) {
        tiles->RebuildFromTiles();
        world.PhysicsStep();
        benchmark::DoNotOptimize(tiles->shapeCount());
    }
    state.counters["shapes"] = static_cast<double>(tiles->shapeCount());
    state.counters["solid_cells"] = solidCells;
    state.counters["width_cells"] = ground->gridWidth();
    state.counters["height_cells"] = ground->gridHeight();
    state.counters["frame_ratio"] = benchmark::Counter(static_cast<double>(state.iterations()) / kFramesPerSecond,
                                                       benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_RebuildGeneratedLevelGround)->Arg(0)->Arg(15)->Arg(40)->Arg(100);

}  // namespace
