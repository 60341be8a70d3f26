/*
 * Turns the progress into JSON text and back. Write builds a SaveJson from GData, which calls the
 * to_json of each nested record in turn, and dumps it. Read goes the other way: it checks the
 * nesting, parses the text, copies the template and lets Fill lay the file's members over the
 * copy. Fill and the from_json functions hand each member to SaveUtils::ReadMember under the key
 * its to_json wrote, so a key has to be changed on both sides together. Read turns a SaveError
 * from below into a GDataFormatError.
 */
#include "game/GVData/GDataFormat.h"

#include <charconv>
#include <cstdlib>

#include "engine/Platform/JsonNesting.h"

namespace GVData {

namespace {

// A float is written with the shortest digits that read back as the same binary32 value
// (1.0 stays "1.0", 0.1f is "0.1", not "0.10000000149011612").
SaveJson FloatJson(float value) {
    // One byte is held back from to_chars for the terminator that strtod needs, since to_chars
    // writes none.
    char text[32];
    auto result = std::to_chars(text, text + sizeof text - 1, value);
    *result.ptr = '\0';
    // The short text is parsed as a double because the JSON number is one. For 0.1f the text is
    // "0.1", and the double nearest to that prints as 0.1 again; widening the float directly would
    // bring the extra digits into the file.
    return SaveJson(std::strtod(text, nullptr));
}

}  // namespace

void to_json(SaveJson& json, const GLevelData& level) { json = SaveJson{{"id", level.id}, {"modules", level.modules}}; }
// A level read from a list starts from the defaults, so a record without "modules" counts as 0.
// The value is taken as it stands; ProgressBounds::Clamp brings it into range.
void from_json(const SaveJson& json, GLevelData& level) {
    SaveUtils::ReadMember(json, "id", level.id);
    SaveUtils::ReadMember(json, "modules", level.modules);
}

// The doubled braces matter: a list whose entries are all pairs headed by a string becomes a JSON
// object, here {"id": 5} for chest 5.
void to_json(SaveJson& json, const ChestData& chest) { json = SaveJson{{"id", chest.id}}; }
void from_json(const SaveJson& json, ChestData& chest) { SaveUtils::ReadMember(json, "id", chest.id); }

void to_json(SaveJson& json, const RelicData& relic) { json = SaveJson{{"id", relic.id}}; }
void from_json(const SaveJson& json, RelicData& relic) { SaveUtils::ReadMember(json, "id", relic.id); }

// These are the same four keys that Skin uses. The two do not clash, because this object sits
// under "unlocked_skin" inside "main" and the other under "skin" at the top level.
void to_json(SaveJson& json, const UnlockedSkin& skin) {
    json = SaveJson{{"head", skin.heads}, {"body", skin.bodies}, {"legs", skin.legs}, {"trail", skin.trails}};
}
void from_json(const SaveJson& json, UnlockedSkin& skin) {
    SaveUtils::ReadMember(json, "head", skin.heads);
    SaveUtils::ReadMember(json, "body", skin.bodies);
    SaveUtils::ReadMember(json, "legs", skin.legs);
    SaveUtils::ReadMember(json, "trail", skin.trails);
}

void to_json(SaveJson& json, const UnlockedShop& shop) { json = SaveJson{{"items", shop.items}}; }
void from_json(const SaveJson& json, UnlockedShop& shop) { SaveUtils::ReadMember(json, "items", shop.items); }

// The Core list is saved under the plain key "unlocked_levels"; only the Sprint key names its set.
void to_json(SaveJson& json, const Main& main) {
    json = SaveJson{{"coins", main.coins},
                    {"sprint_unlocked_levels", main.sprintLevels},
                    {"unlocked_levels", main.coreLevels},
                    {"unlocked_chests", main.chests},
                    {"unlocked_relics", main.relics},
                    {"unlocked_skin", main.unlockedSkin},
                    {"unlocked_shop", main.unlockedShop}};
}
void from_json(const SaveJson& json, Main& main) {
    SaveUtils::ReadMember(json, "coins", main.coins);
    SaveUtils::ReadMember(json, "sprint_unlocked_levels", main.sprintLevels);
    SaveUtils::ReadMember(json, "unlocked_levels", main.coreLevels);
    SaveUtils::ReadMember(json, "unlocked_chests", main.chests);
    SaveUtils::ReadMember(json, "unlocked_relics", main.relics);
    SaveUtils::ReadMember(json, "unlocked_skin", main.unlockedSkin);
    SaveUtils::ReadMember(json, "unlocked_shop", main.unlockedShop);
}

void to_json(SaveJson& json, const Skin& skin) {
    json = SaveJson{{"head", skin.head}, {"body", skin.body}, {"legs", skin.legs}, {"trail", skin.trail}};
}
void from_json(const SaveJson& json, Skin& skin) {
    SaveUtils::ReadMember(json, "head", skin.head);
    SaveUtils::ReadMember(json, "body", skin.body);
    SaveUtils::ReadMember(json, "legs", skin.legs);
    SaveUtils::ReadMember(json, "trail", skin.trail);
}

// The three floats go through FloatJson to keep their digits short. The distortion flag is saved
// as "enable_effects", so the member and its key differ in name.
void to_json(SaveJson& json, const Settings& settings) {
    json = SaveJson{{"sound", FloatJson(settings.sound)},
                    {"music", FloatJson(settings.music)},
                    {"controls_scale", FloatJson(settings.controlsScale)},
                    {"enable_blood", settings.blood},
                    {"enable_effects", settings.distortion},
                    {"enable_skin_effects", settings.skinEffects}};
}
void from_json(const SaveJson& json, Settings& settings) {
    // A settings object is always built anew, so a missing "controls_scale" leaves the default step 4.
    SaveUtils::ReadMember(json, "sound", settings.sound);
    SaveUtils::ReadMember(json, "music", settings.music);
    SaveUtils::ReadMember(json, "controls_scale", settings.controlsScale);
    SaveUtils::ReadMember(json, "enable_blood", settings.blood);
    SaveUtils::ReadMember(json, "enable_effects", settings.distortion);
    SaveUtils::ReadMember(json, "enable_skin_effects", settings.skinEffects);
}

void to_json(SaveJson& json, const Generator& generator) { json = SaveJson{{"level", generator.level}}; }
void from_json(const SaveJson& json, Generator& generator) { SaveUtils::ReadMember(json, "level", generator.level); }

// Uses the public getters only, and asks for both current ids by set, so both are saved whichever
// set is selected. The selected set is saved as its number, 0 or 1.
void to_json(SaveJson& json, const GData& data) {
    json = SaveJson{{"main", data.GetMain()},
                    {"skin", data.GetSkin()},
                    {"settings", data.GetSettings()},
                    {"generator", data.GetGenerator()},
                    {"initiated", data.Initiated()},
                    {"current_sprint_level_id", data.CurrentLevelId(LevelType::Sprint)},
                    {"current_level_id", data.CurrentLevelId(LevelType::Core)},
                    {"current_level_type", static_cast<int32_t>(data.CurrentLevelType())}};
}

// GDataFormat is the friend of GData, so the work that needs the private members is done there.
void from_json(const SaveJson& json, GData& data) {
    GDataFormat::Fill(json, data);
}

// Without an indent argument dump gives compact text on one line. It throws when a string is not
// valid UTF-8, so a caller has to expect an exception, as SaveWriter::Write does.
std::string GDataFormat::Write(const GData& data) { return SaveJson(data).dump(); }

// Members are replaced one after another, so a throw part way leaves the earlier ones already
// changed. Read is unaffected by this because it fills a local copy.
void GDataFormat::Fill(const SaveJson& json, GData& data) {
    SaveUtils::ReadMember(json, "main", data.m_main);
    SaveUtils::ReadMember(json, "skin", data.m_skin);
    SaveUtils::ReadMember(json, "settings", data.m_settings);
    SaveUtils::ReadMember(json, "generator", data.m_generator);
    SaveUtils::ReadMember(json, "initiated", data.m_initiated);
    SaveUtils::ReadMember(json, "current_sprint_level_id", data.m_currentSprintLevelId);
    SaveUtils::ReadMember(json, "current_level_id", data.m_currentCoreLevelId);
    // Starting from the present value lets a file without this member keep it. Reading into a
    // plain number first means that a value such as 2 throws below before it can reach the
    // LevelType member.
    int32_t type = static_cast<int32_t>(data.m_currentLevelType);
    SaveUtils::ReadMember(json, "current_level_type", type);
    if (type != 0 && type != 1) {
        throw SaveError(SaveErrorKind::Json, "\"current_level_type\": expected 0 (Sprint) or 1 (Core)");
    }
    data.m_currentLevelType = static_cast<LevelType>(type);
}

GData GDataFormat::Read(const std::string& text, const GData& progressTemplate) {
    // A non-empty answer describes the problem and ends the reading before the text is parsed.
    if (std::string deep = gv::JsonNesting::Problem(text); !deep.empty()) {
        throw GDataFormatError("the progress is " + deep);
    }
    // With exceptions off, bad text gives a discarded value, which the next line turns into this
    // format's own error.
    SaveJson json = SaveJson::parse(text, nullptr, /*allow_exceptions=*/false);
    if (json.is_discarded()) throw GDataFormatError("the progress is not valid JSON");
    // Text such as [] or 7 is valid JSON but has no members to read.
    if (!json.is_object()) throw GDataFormatError("the progress is not a JSON object");
    // The caller's template stays untouched, and members absent from the file keep the values
    // copied here.
    GData data = progressTemplate;
    try {
        Fill(json, data);
    } catch (const SaveError& error) {
        throw GDataFormatError(std::string("the progress cannot be read: ") + error.what());
    }
    return data;
}

}  // namespace GVData
