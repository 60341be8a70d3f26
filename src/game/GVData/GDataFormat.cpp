#include "game/GVData/GDataFormat.h"

#include <charconv>
#include <cstdlib>
#include <limits>
#include <nlohmann/json.hpp>

namespace GVData {

namespace {

using Json = nlohmann::ordered_json;

// A float is written with the shortest digits that read back as the same binary32 value
// (1.0 stays "1.0", 0.1f is "0.1", not "0.10000000149011612").
Json FloatJson(float value) {
    char text[32];
    auto result = std::to_chars(text, text + sizeof text, value);
    *result.ptr = '\0';
    return Json(std::strtod(text, nullptr));
}

Json LevelsJson(const std::vector<GLevelData>& levels) {
    Json out = Json::array();
    for (const GLevelData& level : levels) out.push_back(Json{{"id", level.id}, {"modules", level.modules}});
    return out;
}

template <class IdRecord>
Json IdsJson(const std::vector<IdRecord>& records) {
    Json out = Json::array();
    for (const IdRecord& record : records) out.push_back(Json{{"id", record.id}});
    return out;
}

Json StringsJson(const std::vector<std::string>& names) {
    Json out = Json::array();
    for (const std::string& name : names) out.push_back(name);
    return out;
}

// ---- reading ---------------------------------------------------------------------------------

[[noreturn]] void Fail(const std::string& member, const std::string& what) {
    throw GDataFormatError("save file member \"" + member + "\": " + what);
}

int32_t ReadInt(const Json& j, const std::string& member) {
    if (!j.is_number_integer()) Fail(member, "expected an integer");
    int64_t value = j.is_number_unsigned() && j.get<uint64_t>() > static_cast<uint64_t>(INT64_MAX)
                        ? INT64_MAX
                        : j.get<int64_t>();
    if (value < std::numeric_limits<int32_t>::min() || value > std::numeric_limits<int32_t>::max()) {
        Fail(member, "integer out of range");
    }
    return static_cast<int32_t>(value);
}

float ReadFloat(const Json& j, const std::string& member) {
    if (!j.is_number()) Fail(member, "expected a number");
    return j.get<float>();
}

bool ReadBool(const Json& j, const std::string& member) {
    if (!j.is_boolean()) Fail(member, "expected true or false");
    return j.get<bool>();
}

std::string ReadString(const Json& j, const std::string& member) {
    if (j.is_null()) return {};
    if (!j.is_string()) Fail(member, "expected a text");
    return j.get<std::string>();
}

// A member is applied only when present; a record written as null is read as a new empty record.
template <class Apply>
void IfPresent(const Json& object, const char* member, Apply apply) {
    auto it = object.find(member);
    if (it != object.end()) apply(*it);
}

const Json& RequireObject(const Json& j, const std::string& member) {
    static const Json empty = Json::object();
    if (j.is_null()) return empty;
    if (!j.is_object()) Fail(member, "expected an object");
    return j;
}

template <class Item, class ReadItem>
std::vector<Item> ReadList(const Json& j, const std::string& member, ReadItem readItem) {
    std::vector<Item> items;
    if (j.is_null()) return items;
    if (!j.is_array()) Fail(member, "expected a list");
    items.reserve(j.size());
    for (const Json& element : j) items.push_back(readItem(element));
    return items;
}

std::vector<GLevelData> ReadLevels(const Json& j, const std::string& member) {
    return ReadList<GLevelData>(j, member, [&](const Json& element) {
        const Json& object = RequireObject(element, member);
        GLevelData level;
        IfPresent(object, "id", [&](const Json& v) { level.id = ReadInt(v, member + ".id"); });
        IfPresent(object, "modules", [&](const Json& v) { level.modules = ReadInt(v, member + ".modules"); });
        return level;
    });
}

template <class IdRecord>
std::vector<IdRecord> ReadIds(const Json& j, const std::string& member) {
    return ReadList<IdRecord>(j, member, [&](const Json& element) {
        const Json& object = RequireObject(element, member);
        IdRecord record;
        IfPresent(object, "id", [&](const Json& v) { record.id = ReadInt(v, member + ".id"); });
        return record;
    });
}

std::vector<std::string> ReadStrings(const Json& j, const std::string& member) {
    return ReadList<std::string>(j, member, [&](const Json& element) { return ReadString(element, member); });
}

Main ReadMain(const Json& j) {
    const Json& object = RequireObject(j, "main");
    Main main;
    IfPresent(object, "coins", [&](const Json& v) { main.coins = ReadInt(v, "coins"); });
    IfPresent(object, "sprint_unlocked_levels",
              [&](const Json& v) { main.sprintLevels = ReadLevels(v, "sprint_unlocked_levels"); });
    IfPresent(object, "unlocked_levels", [&](const Json& v) { main.coreLevels = ReadLevels(v, "unlocked_levels"); });
    IfPresent(object, "unlocked_chests",
              [&](const Json& v) { main.chests = ReadIds<ChestData>(v, "unlocked_chests"); });
    IfPresent(object, "unlocked_relics",
              [&](const Json& v) { main.relics = ReadIds<RelicData>(v, "unlocked_relics"); });
    IfPresent(object, "unlocked_skin", [&](const Json& v) {
        const Json& skin = RequireObject(v, "unlocked_skin");
        IfPresent(skin, "head", [&](const Json& s) { main.unlockedSkin.heads = ReadStrings(s, "unlocked_skin.head"); });
        IfPresent(skin, "body", [&](const Json& s) { main.unlockedSkin.bodies = ReadStrings(s, "unlocked_skin.body"); });
        IfPresent(skin, "legs", [&](const Json& s) { main.unlockedSkin.legs = ReadStrings(s, "unlocked_skin.legs"); });
        IfPresent(skin, "trail", [&](const Json& s) { main.unlockedSkin.trails = ReadStrings(s, "unlocked_skin.trail"); });
    });
    IfPresent(object, "unlocked_shop", [&](const Json& v) {
        const Json& shop = RequireObject(v, "unlocked_shop");
        IfPresent(shop, "items", [&](const Json& s) { main.unlockedShop.items = ReadStrings(s, "unlocked_shop.items"); });
    });
    return main;
}

Skin ReadSkin(const Json& j) {
    const Json& object = RequireObject(j, "skin");
    Skin skin;
    IfPresent(object, "head", [&](const Json& v) { skin.head = ReadString(v, "skin.head"); });
    IfPresent(object, "body", [&](const Json& v) { skin.body = ReadString(v, "skin.body"); });
    IfPresent(object, "legs", [&](const Json& v) { skin.legs = ReadString(v, "skin.legs"); });
    IfPresent(object, "trail", [&](const Json& v) { skin.trail = ReadString(v, "skin.trail"); });
    return skin;
}

Settings ReadSettings(const Json& j) {
    const Json& object = RequireObject(j, "settings");
    Settings settings;
    settings.controlsScale = Settings::kDefaultControlsScale;
    IfPresent(object, "sound", [&](const Json& v) { settings.sound = ReadFloat(v, "sound"); });
    IfPresent(object, "music", [&](const Json& v) { settings.music = ReadFloat(v, "music"); });
    IfPresent(object, "controls_scale", [&](const Json& v) { settings.controlsScale = ReadFloat(v, "controls_scale"); });
    IfPresent(object, "enable_blood", [&](const Json& v) { settings.blood = ReadBool(v, "enable_blood"); });
    IfPresent(object, "enable_effects", [&](const Json& v) { settings.distortion = ReadBool(v, "enable_effects"); });
    IfPresent(object, "enable_skin_effects",
              [&](const Json& v) { settings.skinEffects = ReadBool(v, "enable_skin_effects"); });
    return settings;
}

Generator ReadGenerator(const Json& j) {
    const Json& object = RequireObject(j, "generator");
    Generator generator;
    IfPresent(object, "level", [&](const Json& v) { generator.level = ReadInt(v, "generator.level"); });
    return generator;
}

}  // namespace

std::string GDataFormat::Write(const GData& data) {
    const Main& main = data.m_main;
    Json out = Json::object();
    out["main"] = Json{
        {"coins", main.coins},
        {"sprint_unlocked_levels", LevelsJson(main.sprintLevels)},
        {"unlocked_levels", LevelsJson(main.coreLevels)},
        {"unlocked_chests", IdsJson(main.chests)},
        {"unlocked_relics", IdsJson(main.relics)},
        {"unlocked_skin",
         Json{{"head", StringsJson(main.unlockedSkin.heads)},
              {"body", StringsJson(main.unlockedSkin.bodies)},
              {"legs", StringsJson(main.unlockedSkin.legs)},
              {"trail", StringsJson(main.unlockedSkin.trails)}}},
        {"unlocked_shop", Json{{"items", StringsJson(main.unlockedShop.items)}}},
    };
    out["skin"] = Json{{"head", data.m_skin.head},
                       {"body", data.m_skin.body},
                       {"legs", data.m_skin.legs},
                       {"trail", data.m_skin.trail}};
    const Settings& settings = data.m_settings;
    out["settings"] = Json{{"sound", FloatJson(settings.sound)},
                           {"music", FloatJson(settings.music)},
                           {"controls_scale", FloatJson(settings.controlsScale)},
                           {"enable_blood", settings.blood},
                           {"enable_effects", settings.distortion},
                           {"enable_skin_effects", settings.skinEffects}};
    out["generator"] = Json{{"level", data.m_generator.level}};
    out["initiated"] = data.m_initiated;
    out["current_sprint_level_id"] = data.m_currentSprintLevelId;
    out["current_level_id"] = data.m_currentCoreLevelId;
    out["current_level_type"] = static_cast<int32_t>(data.m_currentLevelType);
    return out.dump();
}

GData GDataFormat::Read(const std::string& text, const GData& progressTemplate) {
    Json document = Json::parse(text, nullptr, /*allow_exceptions=*/false);
    if (document.is_discarded()) throw GDataFormatError("save file is not valid JSON");
    if (!document.is_object()) throw GDataFormatError("save file does not hold a JSON object");

    GData data = progressTemplate;
    IfPresent(document, "main", [&](const Json& v) { data.m_main = ReadMain(v); });
    IfPresent(document, "skin", [&](const Json& v) { data.m_skin = ReadSkin(v); });
    IfPresent(document, "settings", [&](const Json& v) { data.m_settings = ReadSettings(v); });
    IfPresent(document, "generator", [&](const Json& v) { data.m_generator = ReadGenerator(v); });
    IfPresent(document, "initiated", [&](const Json& v) { data.m_initiated = ReadBool(v, "initiated"); });
    IfPresent(document, "current_sprint_level_id",
              [&](const Json& v) { data.m_currentSprintLevelId = ReadInt(v, "current_sprint_level_id"); });
    IfPresent(document, "current_level_id",
              [&](const Json& v) { data.m_currentCoreLevelId = ReadInt(v, "current_level_id"); });
    IfPresent(document, "current_level_type", [&](const Json& v) {
        int32_t type = ReadInt(v, "current_level_type");
        if (type != 0 && type != 1) Fail("current_level_type", "expected 0 (Sprint) or 1 (Core)");
        data.m_currentLevelType = static_cast<LevelType>(type);
    });
    return data;
}

}  // namespace GVData
