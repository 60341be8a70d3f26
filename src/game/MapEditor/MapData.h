#pragma once
// The records of a map file. A map is one compact JSON document; members are written in the order
// they are declared here, every member always present, and a missing object or list is written as
// null. Readers go by member name and ignore members they do not know.
//
//   {"mapName":"Cave","tilemapGroupData":[{"name":"Ground","minX":-1,"minY":0,"maxX":1,"maxY":1,
//     "tiles":[4294967295,...]}],"logicData":{"keyDoorLinks":[{"keyPosition":{"x":3,"y":1},
//     "doorPosition":{"x":9,"y":1}}],"chestLinks":[{"chestPosition":{"x":5,"y":2},"chestId":7}]}}
//
// A layer's rectangle is inclusive on both ends; its words go row by row from minY upward, each row
// from minX to maxX. maxX < minX (or maxY < minY) is the empty layer, with no words.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/Math/Vec2i.h"
#include "game/Utils/SaveUtils.h"

struct TilemapData {
    std::string name;
    int32_t minX = 0;
    int32_t minY = 0;
    int32_t maxX = -1;
    int32_t maxY = -1;
    std::optional<std::vector<uint32_t>> tiles;

    bool operator==(const TilemapData&) const = default;
};

struct KeyDoorLink {
    gv::Vec2i keyPosition;
    gv::Vec2i doorPosition;

    bool operator==(const KeyDoorLink&) const = default;
};

struct ChestLink {
    gv::Vec2i chestPosition;
    int32_t chestId = 0;

    bool operator==(const ChestLink&) const = default;
};

struct LogicData {
    std::optional<std::vector<KeyDoorLink>> keyDoorLinks;
    std::optional<std::vector<ChestLink>> chestLinks;

    bool operator==(const LogicData&) const = default;
};

struct MapData {
    std::string mapName;
    std::optional<std::vector<TilemapData>> tilemapGroupData;
    std::optional<LogicData> logicData;

    bool operator==(const MapData&) const = default;
};

void to_json(SaveJson& json, const TilemapData& layer);
void from_json(const SaveJson& json, TilemapData& layer);
void to_json(SaveJson& json, const KeyDoorLink& link);
void from_json(const SaveJson& json, KeyDoorLink& link);
void to_json(SaveJson& json, const ChestLink& link);
void from_json(const SaveJson& json, ChestLink& link);
void to_json(SaveJson& json, const LogicData& logic);
void from_json(const SaveJson& json, LogicData& logic);
void to_json(SaveJson& json, const MapData& map);
void from_json(const SaveJson& json, MapData& map);
