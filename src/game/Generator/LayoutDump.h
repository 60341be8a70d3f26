#pragma once
// The layout half of the level dump (`grimvale generate`): the layout settings and the generated
// chunks and connections, in creation order, so outside tools can rebuild and compare a level.

#include <nlohmann/json.hpp>

#include "game/Generator/GeneratorSettings.h"

class Generator;

class LayoutDump {
public:
    // A binary32 as a JSON number that reads back (as a double, then narrowed) to the same float,
    // written as briefly as that allows.
    static nlohmann::ordered_json FloatNumber(float value);

    // The layout members of "settings", in dump order; the caller appends the rest.
    static nlohmann::ordered_json SettingsJson(const GeneratorSettings& settings);
    // "layout": chunks, connections, startChunk, endChunk.
    static nlohmann::ordered_json LayoutJson(const Generator& generator);
    // Sets document["settings"] (layout members first) and document["layout"].
    static void Write(const Generator& generator, nlohmann::ordered_json& document);
};
