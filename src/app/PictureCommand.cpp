// `grimvale picture --level N --seed S --out FILE.png` draws a generated level with its real tiles,
// the way the game shows it, as seen from its entrance; `--map FILE` draws a whole map file with its
// tiles and live objects instead (coins, doors, lifts as the level scene makes them). It needs no
// display.

#include <CLI/CLI.hpp>
#include <algorithm>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <unistd.h>

#include "app/AssetsFolder.h"
#include "app/Command.h"
#include "app/GameStart.h"
#include "app/LevelView.h"
#include "app/OptionChecks.h"
#include "engine/Core/ComponentRegistry.h"
#include "engine/Core/World.h"
#include "engine/Platform/DataFolder.h"
#include "engine/Render/ParallaxBackground.h"
#include "engine/Render/TilemapRenderer.h"
#include "engine/Tilemap/SceneTileObjectFactory.h"
#include "engine/Tilemap/TileBrushSet.h"
#include "engine/Tilemap/TilemapGroup.h"
#include "engine/Tween/TweenEngine.h"
#include "game/MapEditor/LevelSets.h"
#include "game/MapEditor/MapFile.h"
#include "game/MapEditor/MapLoader.h"
#include "game/Utils/SaveUtils.h"
#include "engine/Render/Camera.h"
#include "engine/Render/Renderer.h"
#include "engine/Render/SpriteRenderer.h"
#include "engine/Render/TextureAtlas.h"
#include "game/GVData/ProgressBounds.h"

namespace gv {
namespace {

// Also the status for a map that cannot be read, parsed or applied, and for exceptions caught
// while drawing; kFailed is kept for the renderer not attaching or the picture not being saved.
constexpr int kBadArguments = 2;
constexpr int kFailed = 1;
// Half the view height, in cells: from a close-up of a few cells to far more than any level.
constexpr double kMinZoom = 0.5;
constexpr double kMaxZoom = 4096.0;

// One command with three modes: --sheet wins over --map, and --map wins over the generated level.
// Options that the chosen mode does not use are accepted and ignored.
class PictureCommand : public Command {
public:
    const char* Name() const override { return "picture"; }
    const char* Description() const override { return "Draw a generated level with its tiles into a PNG"; }
    void Configure(CLI::App& command) override {
        command.add_option("--level", m_level, "Generated level number")
            ->check(OptionChecks::WholeNumber(0, GVData::ProgressBounds::kMaxGeneratedLevel));
        command.add_option("--seed", m_seed, "Seed of the level");
        command.add_option("--out", m_out, "The PNG to write")->required();
        command.add_option("--width", m_width, "Picture width in pixels")->check(CLI::Range(16, 8192));
        command.add_option("--height", m_height, "Picture height in pixels")->check(CLI::Range(16, 8192));
        command.add_option("--zoom", m_orthographicSize, "Half the view height in cells")->check(OptionChecks::Number(kMinZoom, kMaxZoom));
        command.add_flag("--sheet", m_sheet, "Draw every sprite of the art atlas on a grid instead of a level");
        command.add_option("--map", m_map, "Draw this map file whole instead of a generated level");
        command.add_option("--cell-pixels", m_cellPixels, "Pixels per cell for --map")->check(CLI::Range(4, 64));
    }
    int Run() override {
        if (m_sheet) return DrawSheet();
        if (!m_map.empty()) return DrawMap();
        try {
            LevelView view(m_level, m_seed);
            // Replaces the size LevelView gave its camera; the position stays, so zooming keeps
            // the same centre.
            view.camera().SetOrthographicSize(m_orthographicSize);
            Renderer renderer;
            // The renderer has to be attached before the world runs its frame, because the
            // screenshot is taken straight after that single frame. It is declared after the view,
            // so it is destroyed while the view's world still exists.
            if (!renderer.AttachOffscreen(m_width, m_height, view.world())) return kFailed;
            view.world().Frame(1.0f / 60.0f);
            if (!renderer.SaveScreenshot(m_out)) return kFailed;
            std::printf("%s: level %d, %d draw calls\n", m_out.c_str(), m_level, renderer.drawCallsLastFrame());
            return 0;
        } catch (const std::exception& e) {
            std::fprintf(stderr, "grimvale: %s\n", e.what());
            return kBadArguments;
        }
    }

private:
    // The map in a level scene's layers with its tile objects alive, the whole of it in view.
    int DrawMap() {
        // An empty text means the file could not be read, while a text without a map means it
        // could not be parsed; the message below tells the two apart by testing text.
        std::optional<std::string> text = SaveUtils::ReadFile(m_map);
        std::string error;
        std::optional<MapData> map = text ? MapFile::Parse(*text, error) : std::nullopt;
        if (!map) {
            std::fprintf(stderr, "grimvale: %s: %s\n", m_map.c_str(), text ? error.c_str() : "cannot read the file");
            return kBadArguments;
        }
        // A fresh progress of its own, so the picture shows every relic and chest of the map.
        const std::filesystem::path data =
            std::filesystem::temp_directory_path() / ("grimvale-picture-" + std::to_string(::getpid()));
        // The process id in the folder name keeps pictures drawn at the same time from sharing
        // progress. The folder is made and both roots are pointed at it before the map's objects
        // are created.
        std::filesystem::create_directories(data);
        DataFolder::SetOverride(data);
        SaveUtils::SetRoot(data);
        // The world lives inside this call, so its objects are gone before the folder is removed.
        // Standard exceptions are turned into a status in there, which lets the removal below run
        // after them too.
        const int status = DrawMapWithItsObjects(*map);
        std::error_code ignored;
        // The error_code form does not throw for a folder that cannot be removed, and the status
        // of the drawing is returned regardless.
        std::filesystem::remove_all(data, ignored);
        return status;
    }

    int DrawMapWithItsObjects(const MapData& loaded) {
        const MapData* map = &loaded;
        try {
            PrepareContent();
            const LevelSets sets = LevelSets::Load(AssetsFolder());
            // Declared before the world so that it outlives it: locals are destroyed in reverse
            // order, the tween engine first, then the world, then this factory, to which the group
            // holds a pointer.
            SceneTileObjectFactory tileObjects;
            World world;
            TweenEngine tweens(world);
            world.BeginConstruction();
            GameObject* level = world.CreateObject("Level");
            auto* group = level->AddComponent<TilemapGroup>();
            // Layers, brushes and the factory are all in place before EndConstruction, and so
            // before ApplyMapData fills the group.
            for (const std::string& name : sets.layers) group->AddLayer(name);
            group->SetBrushes(TileBrushSet::LoadFile((AssetsFolder() / "tiles/brushes.json").string()));
            group->SetTileObjectFactory(&tileObjects);
            auto* loader = level->AddComponent<MapLoader>();
            world.EndConstruction();
            // The key, door and chest tile ids and their layer come from the level sets and have
            // to be set before ApplyMapData runs.
            loader->keyDoorLoader() = {sets.links.keyTileId, sets.links.doorTileId, sets.links.layer};
            loader->chestLoader() = {sets.links.chestTileId, sets.links.layer};
            if (!loader->ApplyMapData(*map)) return kBadArguments;
            TilemapRenderer::AddForEveryLayer(*group);
            world.CreateObject("Far walls")->AddComponent<ParallaxBackground>();
            // The bounds start inverted so that the first layer with an extent replaces them all.
            // If every layer is skipped they stay inverted, and the minX > maxX test below refuses
            // the empty map.
            int32_t minX = INT32_MAX, minY = INT32_MAX, maxX = INT32_MIN, maxY = INT32_MIN;
            for (const auto& layer : group->layers()) {
                if (!layer->HasExtent()) continue;
                minX = std::min(minX, layer->minX());
                minY = std::min(minY, layer->minY());
                maxX = std::max(maxX, layer->maxX());
                maxY = std::max(maxY, layer->maxY());
            }
            if (minX > maxX) return kBadArguments;
            // Both bounds are inclusive, hence the + 1: cells -2 to 7 are 10 cells, or 240 pixels
            // at the default 24 per cell.
            const int width = (maxX - minX + 1) * m_cellPixels;
            const int height = (maxY - minY + 1) * m_cellPixels;
            auto* camera = world.CreateObject("Camera")->AddComponent<Camera>();
            // Half the map's height in cells makes the view exactly as tall as the map, so a cell
            // takes m_cellPixels pixels. The centre needs the + 1 as well: cells -2 to 7 cover -2
            // to 8, whose middle is 3.
            camera->SetOrthographicSize(static_cast<float>(maxY - minY + 1) * 0.5f);
            camera->transform().SetPosition({(static_cast<float>(minX) + static_cast<float>(maxX) + 1.0f) * 0.5f,
                                             (static_cast<float>(minY) + static_cast<float>(maxY) + 1.0f) * 0.5f, 0.0f});
            Renderer renderer;
            if (!renderer.AttachOffscreen(width, height, world)) return kFailed;
            world.Frame(1.0f / 60.0f);
            const bool saved = renderer.SaveScreenshot(m_out);
            // Detached once the picture is taken and before either return, while the group and the
            // factory are both still alive.
            group->SetTileObjectFactory(nullptr);
            if (!saved) return kFailed;
            std::printf("%s: %s, %d draw calls\n", m_out.c_str(), map->mapName.c_str(), renderer.drawCallsLastFrame());
            return 0;
        } catch (const std::exception& e) {
            std::fprintf(stderr, "grimvale: %s\n", e.what());
            return kBadArguments;
        }
    }

    // Every sprite once, in atlas order, on a grid of cells two units wide.
    int DrawSheet() {
        World world;
        Renderer renderer;
        // Attached before anything is placed, because the atlas that the grid is laid out from
        // belongs to the renderer.
        if (!renderer.AttachOffscreen(m_width, m_height, world)) return kFailed;
        const TextureAtlas& atlas = renderer.atlas();
        constexpr float kCellUnits = 2.0f;
        const int columns = 16;
        // Rounds up so that a partly filled last row counts: 33 sprites give 48 / 16 = 3 rows.
        const int rows = (static_cast<int>(atlas.regionCount()) + columns - 1) / columns;
        auto* camera = world.CreateObject("Camera")->AddComponent<Camera>();
        const float aspect = static_cast<float>(m_height) / static_cast<float>(m_width);
        // Takes the larger of the half heights needed to fit the rows and the columns. At 1280 by
        // 720 the 16 columns need 16 * 0.5625 = 9, so up to nine rows the width decides and the
        // size is 9.25, with 0.25 as margin.
        camera->SetOrthographicSize(std::max(static_cast<float>(rows), static_cast<float>(columns) * aspect) * kCellUnits * 0.5f + 0.25f);
        camera->transform().SetPosition({columns * kCellUnits * 0.5f, -static_cast<float>(rows) * kCellUnits * 0.5f, 0});
        camera->SetBackgroundColor(Color::FromHex(0x2A2F39));
        for (size_t i = 0; i < atlas.regionCount(); ++i) {
            auto* sprite = world.CreateObject(atlas.region(static_cast<int>(i)).name)->AddComponent<SpriteRenderer>();
            sprite->SetSprite(atlas.region(static_cast<int>(i)).name);
            sprite->SetPivot({0.5f, 0.5f});
            // Columns run right and rows run down from the origin, which is why y is negative here
            // and in the camera position. Sprite 17 is in column 1 of row 1, with its middle at
            // (3, -3).
            const float x = (static_cast<float>(i % columns) + 0.5f) * kCellUnits;
            const float y = -(static_cast<float>(i / columns) + 0.5f) * kCellUnits;
            sprite->transform().SetPosition({x, y, 0});
            const Vec2 size = atlas.region(static_cast<int>(i)).sizeUnits;
            // Shrinks a sprite until its longer side is 1.8 units, 90% of a cell, and never
            // enlarges one: a 4 by 1 sprite gets 0.45 and becomes 1.8 by 0.45.
            const float fit = std::min(1.0f, (kCellUnits * 0.9f) / std::max(size.x, size.y));
            sprite->SetSize(size * fit);
        }
        renderer.RenderFrame();
        return renderer.SaveScreenshot(m_out) ? 0 : kFailed;
    }

    bool m_sheet = false;
    std::string m_map;
    int m_cellPixels = 24;
    int m_level = 5;
    int32_t m_seed = 1;
    // Width and height apply to the level and the sheet; a map picture gets its size from its
    // extent and m_cellPixels.
    int m_width = 1280;
    int m_height = 720;
    float m_orthographicSize = LevelView::kOrthographicSize;
    std::string m_out;
};

}  // namespace

std::unique_ptr<Command> MakePictureCommand() { return std::make_unique<PictureCommand>(); }

}  // namespace gv
