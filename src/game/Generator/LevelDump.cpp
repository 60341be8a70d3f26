/*
 * Assembles the complete dump of a generated level. Build lets LayoutDump::Write fill in the
 * layout settings and the layout, then adds the drawing ids, layer names and four element groups
 * to the same settings object, and finally the tile map from MapJson. MapJson trims the layers of
 * the group it is given, so building a dump changes the bounds of the live tilemap. A generator
 * without a tilemap group still gives a document, with no layer names and a null map.
 */
#include "game/Generator/LevelDump.h"

#include "engine/Tilemap/TilemapGroup.h"
#include "game/Generator/LayoutDump.h"
#include "game/Generator/TilemapGenerator.h"

using nlohmann::ordered_json;

namespace {

// The tile words go out as one flat list in stored order, so width and height are needed to place
// them.
ordered_json PatternBlock(const Pattern& pattern) {
    ordered_json out = ordered_json::object();
    out["width"] = pattern.width;
    out["height"] = pattern.height;
    ordered_json words = ordered_json::array();
    for (uint32_t word : pattern.tileIds) words.push_back(word);
    out["tileIds"] = std::move(words);
    return out;
}

ordered_json PatternJson(const MapPattern& p) {
    ordered_json out = ordered_json::object();
    out["name"] = p.name;
    out["maskID"] = p.maskID;
    out["radius"] = LayoutDump::FloatNumber(p.radius);
    out["reservedRadius"] = LayoutDump::FloatNumber(p.reservedRadius);
    out["maxCount"] = p.maxCount;
    out["layerNameBefore"] = p.layerNameBefore;
    out["layerNameAfter"] = p.layerNameAfter;
    out["offset"] = ordered_json::array({p.offset.x, p.offset.y});
    out["expand"] = ordered_json::array({p.expand.x, p.expand.y});
    out["before"] = PatternBlock(p.before);
    out["after"] = PatternBlock(p.after);
    return out;
}

// Each pattern is written out whole and not by name, so a reader needs no pattern library. The
// chunk type is the mask's number, and an element without a pattern gets null.
ordered_json ElementsJson(const GenerationElements& elements) {
    ordered_json out = ordered_json::array();
    for (const GenerationElement& element : elements) {
        ordered_json item = ordered_json::object();
        item["probability"] = LayoutDump::FloatNumber(element.Probability());
        item["chunkType"] = static_cast<int32_t>(element.ChunkType());
        item["pattern"] = element.Pattern() ? PatternJson(*element.Pattern()) : ordered_json(nullptr);
        out.push_back(std::move(item));
    }
    return out;
}


}  // namespace

ordered_json LevelDump::MapJson(const std::string& mapName, gv::TilemapGroup& group) {
    ordered_json map = ordered_json::object();
    map["mapName"] = mapName;
    ordered_json layers = ordered_json::array();
    for (const auto& layer : group.layers()) {
        // Trimming has to come before the bounds are read, as they are both written out and used
        // as the loop limits below.
        layer->Trim();
        ordered_json entry = ordered_json::object();
        entry["name"] = layer->name();
        entry["minX"] = layer->minX();
        entry["minY"] = layer->minY();
        entry["maxX"] = layer->maxX();
        entry["maxY"] = layer->maxY();
        ordered_json tiles = ordered_json::array();
        // Row by row with both ends inclusive, so cell (x, y) sits at (y - minY) * (maxX - minX +
        // 1) + (x - minX). With minX 2, maxX 4 and minY 1, cell (3, 2) is at 1 * 3 + 1 = 4. An
        // empty layer's maximum of -1 lies below its minimum of 0, so neither loop runs.
        for (int32_t y = layer->minY(); y <= layer->maxY(); ++y)
            for (int32_t x = layer->minX(); x <= layer->maxX(); ++x) tiles.push_back(layer->GetTile(x, y));
        entry["tiles"] = std::move(tiles);
        layers.push_back(std::move(entry));
    }
    map["tilemapGroupData"] = std::move(layers);
    ordered_json logic = ordered_json::object();
    logic["keyDoorLinks"] = ordered_json::array();
    logic["chestLinks"] = ordered_json::array();
    map["logicData"] = std::move(logic);
    return map;
}

ordered_json LevelDump::Build(int level, int seed, TilemapGenerator& generator) {
    ordered_json document = ordered_json::object();
    document["level"] = level;
    document["seed"] = seed;
    LayoutDump::Write(generator, document);
    // Taken after Write, because ordered_json stores members in a vector and adding "layout" may
    // move the earlier ones.
    ordered_json& settings = document["settings"];
    const TilemapGenerator::DrawingSettings drawing = generator.drawingSettings();
    settings["groundId"] = drawing.groundId;
    settings["backgroundId"] = drawing.backgroundId;
    settings["wiresId"] = drawing.wiresId;
    ordered_json layerNames = ordered_json::array();
    if (generator.tilemapGroup)
        for (const auto& layer : generator.tilemapGroup->layers()) layerNames.push_back(layer->name());
    settings["layers"] = std::move(layerNames);
    // The four group pointers are dereferenced unchecked and must be set; a group without elements
    // is an empty list, not null.
    settings["chunkGround"] = ElementsJson(*generator.chunkGround);
    settings["chunkEnvironment"] = ElementsJson(*generator.chunkEnvironment);
    settings["chunkEnemies"] = ElementsJson(*generator.chunkEnemies);
    settings["chunkForeground"] = ElementsJson(*generator.chunkForeground);
    // Adding "map" may move the other members, so the settings reference must not be used from
    // here on.
    document["map"] = generator.tilemapGroup ? MapJson("Generated level " + std::to_string(level), *generator.tilemapGroup)
                                             : ordered_json(nullptr);
    return document;
}
