// `grimvale render --level N --seed S --out FILE.png` draws a generated level, and
// `grimvale render --map FILE --out FILE.png` a map file, as a picture: every layer in group order,
// each cell in the flat colour of its brush.

#include <SDL.h>
#include <SDL_image.h>

#include <CLI/CLI.hpp>
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <vector>

#include "app/AssetsFolder.h"
#include "app/Command.h"
#include "app/GeneratedLevelBuild.h"
#include "app/OptionChecks.h"
#include "engine/Core/LoadError.h"
#include "engine/Tilemap/TileBrushSet.h"
#include "engine/Tilemap/TileData.h"
#include "engine/Tilemap/TilemapGroup.h"
#include "game/GVData/ProgressBounds.h"
#include "game/Generator/TilemapGenerator.h"
#include "game/MapEditor/MapFile.h"
#include "game/Utils/SaveUtils.h"

namespace gv {
namespace {

// Pixels per cell side when not given.
constexpr int kDefaultCellPixels = 4;
// Behind everything: the colour of cells no layer paints.
constexpr uint32_t kBackdropRgba = 0x0B0D10FFu;
// Cells painted with a tile but no known brush.
constexpr uint32_t kUnknownTileRgba = 0xFF00FFFFu;

// Packs red into the top byte and alpha into the lowest, the layout of the RGBA8888 surface in
// SavePng. Clamping comes before the cast so that a component above 1 cannot spill into its
// neighbour's byte, and adding 0.5 rounds to nearest: 0.5 becomes 127.5 + 0.5 = 128.
uint32_t Rgba(Color c) {
    auto channel = [](float f) { return static_cast<uint32_t>(std::clamp(f, 0.0f, 1.0f) * 255.0f + 0.5f); };
    return (channel(c.r) << 24) | (channel(c.g) << 16) | (channel(c.b) << 8) | channel(c.a);
}

// One layer as the picture needs it: its cells from (minX, minY), row by row from the bottom.
struct LayerCells {
    // Both ends are inclusive, so a maximum below its minimum means a layer without cells, as in
    // these defaults.
    int32_t minX = 0, minY = 0, maxX = -1, maxY = -1;
    std::vector<uint32_t> words;
    uint32_t At(int32_t x, int32_t y) const {
        // Layers may differ in extent while Picture asks each of them about the whole joint area,
        // so a cell outside counts as unpainted.
        if (x < minX || x > maxX || y < minY || y > maxY) return TileData::kEmptyWord;
        // With x from -2 to 1 and minY 0 a row has 4 cells, so cell (0, 1) is word 1 * 4 + 2 = 6.
        return words[static_cast<size_t>((y - minY) * (maxX - minX + 1) + (x - minX))];
    }
};

class Picture {
public:
    // The picture covers the union of the layers' bounds.
    Picture(const std::vector<LayerCells>& layers, const TileBrushSet& brushes, int cellPixels)
        : m_layers(layers), m_brushes(brushes), m_cellPixels(cellPixels) {
        for (const LayerCells& layer : layers) {
            // A layer without cells still carries bounds, which would stretch the picture for
            // nothing.
            if (layer.maxX < layer.minX || layer.maxY < layer.minY) continue;
            m_minX = std::min(m_minX, layer.minX);
            m_minY = std::min(m_minY, layer.minY);
            m_maxX = std::max(m_maxX, layer.maxX);
            m_maxY = std::max(m_maxY, layer.maxY);
        }
        // No layer had cells, so the bounds still hold their extreme starting values and the width
        // arithmetic would overflow. One cell at the origin is drawn instead, in the backdrop
        // colour.
        if (m_maxX < m_minX) m_minX = m_minY = m_maxX = m_maxY = 0;
    }

    // Answers an error message, or an empty text.
    std::string SavePng(const std::string& path) const {
        // Inclusive bounds need the + 1: x from -2 to 1 at 4 pixels per cell is 16 pixels wide.
        const int width = (m_maxX - m_minX + 1) * m_cellPixels;
        const int height = (m_maxY - m_minY + 1) * m_cellPixels;
        SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA8888);
        if (!surface) return SDL_GetError();
        auto* pixels = static_cast<uint32_t*>(surface->pixels);
        // SDL gives the pitch in bytes and may pad rows; the fill below steps in 32-bit pixels, so
        // it uses this instead of the width.
        const int pitch = surface->pitch / 4;
        for (int32_t y = m_minY; y <= m_maxY; ++y) {
            for (int32_t x = m_minX; x <= m_maxX; ++x) {
                const uint32_t colour = CellColour(x, y);
                const int px = (x - m_minX) * m_cellPixels;
                // With y from 0 to 2 and 4 pixels per cell, y = 2 starts at pixel row 0 and y = 0
                // at row 8.
                const int py = (m_maxY - y) * m_cellPixels;  // y grows upward in the level
                for (int dy = 0; dy < m_cellPixels; ++dy)
                    std::fill_n(pixels + (py + dy) * pitch + px, m_cellPixels, colour);
            }
        }
        std::string error;
        // The error text is copied before the surface is freed, and the surface is freed whether
        // or not the write worked.
        if (IMG_SavePNG(surface, path.c_str()) != 0) error = IMG_GetError();
        SDL_FreeSurface(surface);
        return error;
    }

private:
    // The topmost painted layer decides.
    uint32_t CellColour(int32_t x, int32_t y) const {
        // Layers are stored in group order with the last on top, hence the walk from the back.
        for (auto it = m_layers.rbegin(); it != m_layers.rend(); ++it) {
            const uint32_t word = it->At(x, y);
            if (word == TileData::kEmptyWord) continue;
            const TileBrush* brush = m_brushes.Find(TileData::UnpackedBrushIdOf(word));
            // A tile with an unknown brush still hides the layers below it, so it shows up in the
            // picture.
            return brush ? Rgba(brush->color) : kUnknownTileRgba;
        }
        return kBackdropRgba;
    }

    // Held by reference: the layers and brushes must outlive the picture.
    const std::vector<LayerCells>& m_layers;
    const TileBrushSet& m_brushes;
    int m_cellPixels;
    // Starting inverted lets the first layer with cells replace all four through min and max.
    int32_t m_minX = INT32_MAX, m_minY = INT32_MAX, m_maxX = INT32_MIN, m_maxY = INT32_MIN;
};

std::vector<LayerCells> CellsOf(const TilemapGroup& group) {
    std::vector<LayerCells> out;
    for (const auto& layer : group.layers()) {
        LayerCells cells{layer->minX(), layer->minY(), layer->maxX(), layer->maxY(), {}};
        // Bottom row first and left to right, the order LayerCells::At computes its index for.
        for (int32_t y = cells.minY; y <= cells.maxY; ++y)
            for (int32_t x = cells.minX; x <= cells.maxX; ++x) cells.words.push_back(layer->GetTile(x, y));
        out.push_back(std::move(cells));
    }
    return out;
}

// The layers of a map file, read and checked as the game loads maps; throws LoadError naming the
// file and the problem.
std::vector<LayerCells> CellsOfMapFile(const std::string& path, const TileBrushSet& brushes) {
    std::optional<std::string> text;
    try {
        // A folder, a device, a pipe or a file too large to be a map is refused before it is read.
        text = SaveUtils::ReadFile(path);
    } catch (const SaveError& error) {
        std::string_view reason = error.what();
        // LoadError is given the path separately, so a leading "path: " is cut to avoid naming the
        // file twice. The view points into the caught error's text and is copied into a string
        // before that error goes away.
        if (reason.starts_with(path + ": ")) reason.remove_prefix(path.size() + 2);
        throw LoadError(path, "", "", std::string(reason));
    }
    if (!text) throw LoadError(path, "", "", "cannot open the file: there is none");
    std::string error;
    const std::optional<MapData> map = MapFile::Parse(*text, error);
    if (!map) throw LoadError(path, "", "", error);
    // This check has to stay ahead of the loop below, which dereferences the map's layer list
    // without testing it.
    if (std::string problem = MapFile::FindProblem(*map, nullptr, &brushes); !problem.empty()) {
        throw LoadError(path, "", "", problem);
    }
    std::vector<LayerCells> out;
    for (const TilemapData& layer : *map->tilemapGroupData) {
        LayerCells cells{layer.minX, layer.minY, layer.maxX, layer.maxY, {}};
        // A layer with no cells has its bounds forced into the empty form, for example minX 0
        // gives maxX -1. Otherwise At could accept a cell and index into an empty vector.
        if (MapFile::CellCount(layer) == 0) {
            cells.maxX = cells.minX - 1;
        } else {
            cells.words = *layer.tiles;
        }
        out.push_back(std::move(cells));
    }
    return out;
}

// Run answers 0 when the picture is written, 1 when loading or writing fails and 2 when nothing to
// draw was named.
class RenderCommand : public Command {
public:
    const char* Name() const override { return "render"; }
    const char* Description() const override { return "Draw a generated level or a map file to a PNG picture"; }
    void Configure(CLI::App& command) override {
        auto* level = command.add_option("--level", m_level, "The generated level number")
                           ->check(OptionChecks::WholeNumber(0, GVData::ProgressBounds::kMaxGeneratedLevel));
        auto* seed = command.add_option("--seed", m_seed, "The seed of the shared random stream")
                          ->check(OptionChecks::WholeNumber(INT32_MIN, INT32_MAX));
        auto* map = command.add_option("--map", m_map, "A map file to draw instead of a generated level");
        command.add_option("--out", m_out, "The PNG file to write")->required();
        command.add_option("--cell-pixels", m_cellPixels, "Pixels per cell side")->check(CLI::Range(1, 64));
        // Level and seed are accepted only together, and a map only without them, so Run can
        // choose its branch by m_map alone.
        level->needs(seed);
        seed->needs(level);
        map->excludes(level);
        map->excludes(seed);
        // Kept because level 0 is valid and also the default: only the option's count tells
        // whether it was given.
        m_levelOption = level;
    }
    int Run() override {
        if (m_map.empty() && m_levelOption->count() == 0) {
            std::fprintf(stderr, "grimvale render: give --level and --seed, or --map\n");
            return 2;
        }
        try {
            std::string error;
            if (m_map.empty()) {
                GeneratedLevelBuild build(m_level, m_seed);
                const std::vector<LayerCells> layers = CellsOf(*build.generator().tilemapGroup);
                // Picture is a temporary that refers to the layers and to the build's brushes;
                // both live to the end of this block, past SavePng.
                error = Picture(layers, *build.content().brushes, m_cellPixels).SavePng(m_out);
            } else {
                const auto brushes = TileBrushSet::LoadFile(
                    (AssetsFolder() / "tiles/brushes.json").string());
                const std::vector<LayerCells> layers = CellsOfMapFile(m_map, *brushes);
                error = Picture(layers, *brushes, m_cellPixels).SavePng(m_out);
            }
            // Both branches leave their SavePng result here, while loading problems arrive as
            // LoadError below.
            if (!error.empty()) {
                std::fprintf(stderr, "grimvale render: cannot write %s: %s\n", m_out.c_str(), error.c_str());
                return 1;
            }
            return 0;
        } catch (const LoadError& error) {
            std::fprintf(stderr, "grimvale render: %s\n", error.what());
            return 1;
        }
    }

private:
    int m_level = 0;
    int32_t m_seed = 0;
    std::string m_map;
    std::string m_out;
    int m_cellPixels = kDefaultCellPixels;
    CLI::Option* m_levelOption = nullptr;
};

}  // namespace

std::unique_ptr<Command> MakeRenderCommand() { return std::make_unique<RenderCommand>(); }

}  // namespace gv
