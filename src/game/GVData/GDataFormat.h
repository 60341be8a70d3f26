#pragma once
// The save file's format: one compact JSON object, UTF-8 without a byte-order mark, members in the
// order of the records. Reading fills a copy of the progress template: a member present in the file
// replaces the template's value wholesale (a list is not merged, a nested object is built anew from
// the file), an absent member keeps the template's value, a settings object without
// "controls_scale" gets 4, and members this format does not know are ignored.
//
// The records take part in SaveUtils' JSON path through the to_json/from_json pairs below.

#include <stdexcept>
#include <string>

#include "game/GVData/GData.h"
#include "game/Utils/SaveUtils.h"

namespace GVData {

class GDataFormatError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class GDataFormat {
public:
    static std::string Write(const GData& data);
    // Throws GDataFormatError for text that is not JSON or holds a known member of the wrong type.
    static GData Read(const std::string& text, const GData& progressTemplate);
    // Fills `data` in place from a parsed save; throws SaveError for a member of the wrong type.
    static void Fill(const SaveJson& json, GData& data);
};

void to_json(SaveJson& json, const GLevelData& level);
void from_json(const SaveJson& json, GLevelData& level);
void to_json(SaveJson& json, const ChestData& chest);
void from_json(const SaveJson& json, ChestData& chest);
void to_json(SaveJson& json, const RelicData& relic);
void from_json(const SaveJson& json, RelicData& relic);
void to_json(SaveJson& json, const UnlockedSkin& skin);
void from_json(const SaveJson& json, UnlockedSkin& skin);
void to_json(SaveJson& json, const UnlockedShop& shop);
void from_json(const SaveJson& json, UnlockedShop& shop);
void to_json(SaveJson& json, const Main& main);
void from_json(const SaveJson& json, Main& main);
void to_json(SaveJson& json, const Skin& skin);
void from_json(const SaveJson& json, Skin& skin);
void to_json(SaveJson& json, const Settings& settings);
void from_json(const SaveJson& json, Settings& settings);
void to_json(SaveJson& json, const Generator& generator);
void from_json(const SaveJson& json, Generator& generator);
void to_json(SaveJson& json, const GData& data);
void from_json(const SaveJson& json, GData& data);

}  // namespace GVData
