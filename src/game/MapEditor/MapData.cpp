/*
 * Converts the map records to and from JSON through to_json and from_json overloads, which the
 * JSON library finds by argument type. The outer records reach the overloads of those inside them,
 * so converting a MapData walks down to layers, links and cells. Writing starts from a fresh
 * object and adds members in a fixed order; reading goes by name through SaveUtils::ReadMember.
 */
#include "game/MapEditor/MapData.h"

namespace {

// A grid cell is an object with exactly x and y, in that order.
SaveJson CellToJson(gv::Vec2i cell) {
    SaveJson json = SaveJson::object();
    json["x"] = cell.x;
    json["y"] = cell.y;
    return json;
}

// Wraps a cell in a type of this namespace. Lookup by argument type finds the from_json below for
// it; for a bare gv::Vec2i it would search gv instead.
struct CellRecord {
    gv::Vec2i cell;
};

void from_json(const SaveJson& json, CellRecord& record) {
    SaveUtils::ReadMember(json, "x", record.cell.x);
    SaveUtils::ReadMember(json, "y", record.cell.y);
}

void ReadCell(const SaveJson& json, std::string_view name, gv::Vec2i& cell) {
    // Starts from the caller's cell, so a coordinate that is not read keeps its earlier value.
    CellRecord record{cell};
    SaveUtils::ReadMember(json, name, record);
    cell = record.cell;
}

// Absent optionals are written as null, as the format asks.
template <class T>
SaveJson OrNull(const std::optional<T>& value) {
    // A list that is present but empty is written as [], which stays distinct from null. Both arms
    // are SaveJson because the conditional needs one common type.
    return value ? SaveJson(*value) : SaveJson(nullptr);
}

}  // namespace

void to_json(SaveJson& json, const TilemapData& layer) {
    json = SaveJson::object();
    json["name"] = layer.name;
    json["minX"] = layer.minX;
    json["minY"] = layer.minY;
    json["maxX"] = layer.maxX;
    json["maxY"] = layer.maxY;
    json["tiles"] = OrNull(layer.tiles);
}

void from_json(const SaveJson& json, TilemapData& layer) {
    SaveUtils::ReadMember(json, "name", layer.name);
    SaveUtils::ReadMember(json, "minX", layer.minX);
    SaveUtils::ReadMember(json, "minY", layer.minY);
    SaveUtils::ReadMember(json, "maxX", layer.maxX);
    SaveUtils::ReadMember(json, "maxY", layer.maxY);
    SaveUtils::ReadMember(json, "tiles", layer.tiles);
}

void to_json(SaveJson& json, const KeyDoorLink& link) {
    json = SaveJson::object();
    json["keyPosition"] = CellToJson(link.keyPosition);
    json["doorPosition"] = CellToJson(link.doorPosition);
}

void from_json(const SaveJson& json, KeyDoorLink& link) {
    ReadCell(json, "keyPosition", link.keyPosition);
    ReadCell(json, "doorPosition", link.doorPosition);
}

void to_json(SaveJson& json, const ChestLink& link) {
    json = SaveJson::object();
    json["chestPosition"] = CellToJson(link.chestPosition);
    json["chestId"] = link.chestId;
}

void from_json(const SaveJson& json, ChestLink& link) {
    ReadCell(json, "chestPosition", link.chestPosition);
    SaveUtils::ReadMember(json, "chestId", link.chestId);
}

void to_json(SaveJson& json, const LogicData& logic) {
    json = SaveJson::object();
    // Converting the whole vector calls the link overload above once per element.
    json["keyDoorLinks"] = OrNull(logic.keyDoorLinks);
    json["chestLinks"] = OrNull(logic.chestLinks);
}

void from_json(const SaveJson& json, LogicData& logic) {
    SaveUtils::ReadMember(json, "keyDoorLinks", logic.keyDoorLinks);
    SaveUtils::ReadMember(json, "chestLinks", logic.chestLinks);
}

void to_json(SaveJson& json, const MapData& map) {
    json = SaveJson::object();
    json["mapName"] = map.mapName;
    json["tilemapGroupData"] = OrNull(map.tilemapGroupData);
    json["logicData"] = OrNull(map.logicData);
}

void from_json(const SaveJson& json, MapData& map) {
    SaveUtils::ReadMember(json, "mapName", map.mapName);
    SaveUtils::ReadMember(json, "tilemapGroupData", map.tilemapGroupData);
    SaveUtils::ReadMember(json, "logicData", map.logicData);
}
