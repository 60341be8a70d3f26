/*
 * Turns a generator's settings and its finished chunks and connections into ordered JSON, whose
 * members keep the order in which they are first assigned, so moving an assignment here reorders
 * the dump. Write combines both halves: it merges the result of SettingsJson into the document's
 * settings and stores the result of LayoutJson beside them. The helpers in the unnamed namespace
 * give cells, ranges, rectangles and line parameters one fixed form. Floats pass through
 * FloatNumber, so a reader gets the same values back. The generator is only read, and nothing is
 * kept between calls.
 */
#include "game/Generator/LayoutDump.h"

#include <charconv>
#include <cmath>
#include <memory>

#include "game/Generator/Generator.h"

using nlohmann::ordered_json;

namespace {

// A null chunk becomes JSON null, which keeps an unset chunk distinct from the one at [0, 0].
ordered_json Cell(const Chunk* chunk) {
    if (!chunk) return nullptr;
    return ordered_json::array({chunk->x, chunk->y});
}

ordered_json Pair(int32_t a, int32_t b) { return ordered_json::array({a, b}); }

ordered_json Rect(const gv::RectI& r) { return ordered_json::array({r.x, r.y, r.width, r.height}); }

ordered_json Line(const LineGenerationParams& line) {
    ordered_json out = ordered_json::object();
    out["lengthRange"] = Pair(line.lengthRange.start, line.lengthRange.end);
    out["middleConnectionProbability"] = LayoutDump::FloatNumber(line.middleConnectionProbability);
    out["endConnectionProbability"] = LayoutDump::FloatNumber(line.endConnectionProbability);
    out["seedProbability"] = LayoutDump::FloatNumber(line.seedProbability);
    out["fullConnectionProbability"] = LayoutDump::FloatNumber(line.fullConnectionProbability);
    return out;
}

ordered_json ChunkJson(const Chunk& chunk) {
    ordered_json out = ordered_json::object();
    out["x"] = chunk.x;
    out["y"] = chunk.y;
    out["id"] = chunk.id;
    out["chunkType"] = static_cast<int32_t>(chunk.chunkType);
    out["room"] = Rect(chunk.room);
    out["wireConnection"] = Pair(chunk.wireConnection.x, chunk.wireConnection.y);
    return out;
}

// Chunks are referred to by cell and not nested, so a reader has to match a, b, start and end with
// the entries of "chunks" by x and y.
ordered_json ConnectionJson(const Connection& connection) {
    ordered_json out = ordered_json::object();
    out["a"] = Cell(connection.a.get());
    out["b"] = Cell(connection.b.get());
    out["id"] = connection.id;
    out["connectionType"] = static_cast<int32_t>(connection.connectionType);
    out["fullConnection"] = connection.fullConnection;
    out["start"] = Cell(connection.start.get());
    out["end"] = Cell(connection.end.get());
    out["boundsRect"] = Rect(connection.boundsRect);
    return out;
}

}  // namespace

// Widening alone would print noise digits: 0.3f is about 0.300000012 as a double. Going through
// the text "0.3" gives the double 0.3, which narrows to the same float and prints as 0.3.
ordered_json LayoutDump::FloatNumber(float value) {
    const double exact = static_cast<double>(value);
    if (!std::isfinite(value)) return exact;  // JSON has no such number; the writer puts null
    // The shortest decimal that reads back as this float, as the double nearest to it...
    char text[32];
    // to_chars writes no terminating zero, so the parse below is bounded by written.ptr and not by
    // the buffer's end.
    const auto written = std::to_chars(text, text + sizeof text, value);
    double brief = 0.0;
    const auto read = std::from_chars(text, written.ptr, brief);
    // ...unless rounding twice (decimal to double to float) would land elsewhere: then the exact value.
    if (read.ec != std::errc() || static_cast<float>(brief) != value) return exact;
    return brief;
}

ordered_json LayoutDump::SettingsJson(const GeneratorSettings& s) {
    ordered_json out = ordered_json::object();
    out["chunkWidth"] = s.chunkWidth;
    out["chunkHeight"] = s.chunkHeight;
    out["lineDir"] = ordered_json::array({FloatNumber(s.lineDir.x), FloatNumber(s.lineDir.y)});
    out["maxVerticalChunks"] = s.maxVerticalChunks;
    out["roomWidth"] = Pair(s.roomWidth.start, s.roomWidth.end);
    out["roomHeight"] = Pair(s.roomHeight.start, s.roomHeight.end);
    out["connectionHeight"] = Pair(s.connectionHeight.start, s.connectionHeight.end);
    ordered_json table = ordered_json::array();
    for (const ChunkTypeProbability& entry : s.chunkTypeProbabilities) {
        ordered_json item = ordered_json::object();
        item["chunkType"] = static_cast<int32_t>(entry.chunkType);
        item["probability"] = FloatNumber(entry.probability);
        table.push_back(std::move(item));
    }
    out["chunkTypeProbabilities"] = std::move(table);
    out["mainLine"] = Line(s.mainLine);
    out["subLine"] = Line(s.subLine);
    return out;
}

ordered_json LayoutDump::LayoutJson(const Generator& generator) {
    ordered_json out = ordered_json::object();
    ordered_json chunks = ordered_json::array();
    // The cell key goes unused because ChunkJson writes the chunk's own x and y.
    for (const auto& [cell, chunk] : generator.chunks.entries()) chunks.push_back(ChunkJson(*chunk));
    ordered_json connections = ordered_json::array();
    for (const auto& connection : generator.connections) connections.push_back(ConnectionJson(*connection));
    out["chunks"] = std::move(chunks);
    out["connections"] = std::move(connections);
    out["startChunk"] = Cell(generator.startChunk.get());
    out["endChunk"] = Cell(generator.endChunk.get());
    return out;
}

void LayoutDump::Write(const Generator& generator, ordered_json& document) {
    ordered_json& settings = document["settings"];
    // Indexing creates a null member when "settings" is absent. Null or any other non-object is
    // replaced here, since keys can't be set on it.
    if (!settings.is_object()) settings = ordered_json::object();
    // Held in a named variable because items() refers to the object it is called on, which must
    // outlive the loop.
    const ordered_json layoutSettings = SettingsJson(generator.Settings());
    // Merged key by key so that settings from other writers survive; a key already present keeps
    // its place and gets the new value.
    for (const auto& [key, value] : layoutSettings.items()) settings[key] = value;
    document["layout"] = LayoutJson(generator);
}
