/*
 * Turns the JSON text of a rig into shared SkeletonData, or throws a LoadError naming the file,
 * the path inside it and the field. Parse reads bones, slots, skins and animations in that order,
 * because each section resolves names against sections already stored. Names become indices here,
 * so an unknown bone or slot stops the load instead of reaching the code that poses the rig. Data
 * is returned only when the whole rig was read.
 */
#include "engine/Skeleton/SkeletonLoader.h"

#include "engine/Platform/JsonNesting.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/Core/LoadError.h"

namespace gv {

namespace {

using Json = nlohmann::json;

// Typed access to JSON fields that remembers the file name, so callers pass only the path and
// field for an error message.
class Reader {
public:
    explicit Reader(std::string file) : m_file(std::move(file)) {}

    // Being noreturn, it lets callers go on after a failed check as if the condition held, without
    // a return of their own.
    [[noreturn]] void Fail(const std::string& path, const std::string& field, const std::string& message) const {
        throw LoadError(m_file, path, field, message);
    }

    // Gives null only for an absent field. A field that is present with the wrong type fails, and
    // so does an explicit JSON null.
    const Json* Optional(const Json& object, const std::string& path, const char* field, Json::value_t type) const {
        auto it = object.find(field);
        if (it == object.end()) return nullptr;
        // The parser stores 3 as an integer and 3.5 as a float, so a request for a float accepts
        // either kind of number.
        bool ok = it->type() == type || (type == Json::value_t::number_float && it->is_number());
        if (!ok) Fail(path, field, std::string("expected ") + TypeName(type) + ", got " + it->type_name());
        return &*it;
    }

    const Json& Required(const Json& object, const std::string& path, const char* field, Json::value_t type) const {
        const Json* found = Optional(object, path, field, type);
        if (!found) Fail(path, field, "missing");
        return *found;
    }

    float Number(const Json& object, const std::string& path, const char* field, float fallback) const {
        const Json* value = Optional(object, path, field, Json::value_t::number_float);
        // The fallback stands in for a missing field only; a present value of the wrong kind has
        // already failed.
        if (!value) return fallback;
        double number = value->get<double>();
        if (!std::isfinite(number)) Fail(path, field, "not a finite number");
        return static_cast<float>(number);
    }

    // A missing field and an empty string give the same result, which callers take as "none".
    std::string Text(const Json& object, const std::string& path, const char* field) const {
        const Json* value = Optional(object, path, field, Json::value_t::string);
        return value ? value->get<std::string>() : std::string();
    }

    std::string Name(const Json& object, const std::string& path) const {
        std::string name = Required(object, path, "name", Json::value_t::string).get<std::string>();
        if (name.empty()) Fail(path, "name", "empty");
        return name;
    }

private:
    static const char* TypeName(Json::value_t type) {
        switch (type) {
            case Json::value_t::object: return "object";
            case Json::value_t::array: return "array";
            case Json::value_t::string: return "string";
            // Only the four types that callers ask for are named, and the remaining one is
            // number_float.
            default: return "number";
        }
    }
    std::string m_file;
};

Color ParseColor(const Reader& r, const std::string& text, const std::string& path) {
    bool hex = (text.size() == 6 || text.size() == 8) &&
               std::all_of(text.begin(), text.end(), [](char ch) { return std::isxdigit(static_cast<unsigned char>(ch)); });
    // The digits are checked before std::stoul runs, since it would stop quietly at the first bad
    // character or throw an exception without the file and path. Eight hex digits just fit into 32
    // bits.
    if (!hex) r.Fail(path, "color", "expected RRGGBB or RRGGBBAA hex, got '" + text + "'");
    // The length decides whether alpha is present: "FF8000" is passed as 0xFF8000 without alpha,
    // "FF800080" as 0xFF800080 with it.
    return Color::FromHex(static_cast<uint32_t>(std::stoul(text, nullptr, 16)), text.size() == 8);
}

// Bones are stored one at a time, and each is checked against those already stored. Parent indices
// therefore point backwards, which rules out cycles and lets Skeleton compute world transforms in
// a single pass.
void ReadBones(const Reader& r, const Json& root, SkeletonData& data) {
    const Json& bones = r.Required(root, "", "bones", Json::value_t::array);
    if (bones.empty()) r.Fail("", "bones", "a rig needs at least one bone");
    for (size_t i = 0; i < bones.size(); ++i) {
        std::string path = "bones[" + std::to_string(i) + "]";
        if (!bones[i].is_object()) r.Fail(path, "", "expected object");
        BoneData bone;
        bone.name = r.Name(bones[i], path);
        // Parents, slots and animations refer to bones by name, so a repeated name would be
        // ambiguous.
        if (data.FindBone(bone.name) >= 0) r.Fail(path, "name", "duplicate bone '" + bone.name + "'");
        std::string parent = r.Text(bones[i], path, "parent");
        if (!parent.empty()) {
            // The current bone is not stored yet, so one that names itself as parent fails here
            // too.
            bone.parent = data.FindBone(parent);
            if (bone.parent < 0) r.Fail(path, "parent", "unknown bone '" + parent + "' (parents come first)");
        }
        bone.x = r.Number(bones[i], path, "x", 0.0f);
        bone.y = r.Number(bones[i], path, "y", 0.0f);
        bone.rotationDegrees = r.Number(bones[i], path, "rotation", 0.0f);
        bone.scaleX = r.Number(bones[i], path, "scaleX", 1.0f);
        bone.scaleY = r.Number(bones[i], path, "scaleY", 1.0f);
        data.bones.push_back(std::move(bone));
    }
}

// A rig without slots is valid and simply shows nothing. The array's order is kept, because it is
// also the drawing order.
void ReadSlots(const Reader& r, const Json& root, SkeletonData& data) {
    const Json* slots = r.Optional(root, "", "slots", Json::value_t::array);
    if (!slots) return;
    for (size_t i = 0; i < slots->size(); ++i) {
        std::string path = "slots[" + std::to_string(i) + "]";
        const Json& json = (*slots)[i];
        if (!json.is_object()) r.Fail(path, "", "expected object");
        SlotData slot;
        slot.name = r.Name(json, path);
        if (data.FindSlot(slot.name) >= 0) r.Fail(path, "name", "duplicate slot '" + slot.name + "'");
        std::string bone = r.Required(json, path, "bone", Json::value_t::string).get<std::string>();
        slot.bone = data.FindBone(bone);
        if (slot.bone < 0) r.Fail(path, "bone", "unknown bone '" + bone + "'");
        // The attachment name is not checked, as skins are read later. A name that no skin
        // provides makes the slot show nothing.
        slot.attachment = r.Text(json, path, "attachment");
        // This lookup confirms that the field exists and is a string, which the plain indexing
        // below relies on: on a const object, operator[] with an absent key is undefined
        // behaviour.
        if (r.Optional(json, path, "color", Json::value_t::string))
            slot.color = ParseColor(r, json["color"].get<std::string>(), path);
        data.slots.push_back(std::move(slot));
    }
}

// Walks three nested objects, skin, slot and attachment, whose keys are the names. Slot names are
// turned into indices, so attachments are stored under the slot number that Skeleton uses for
// lookups.
void ReadSkins(const Reader& r, const Json& root, SkeletonData& data) {
    const Json* skins = r.Optional(root, "", "skins", Json::value_t::object);
    if (!skins) return;
    for (const auto& [skinName, slots] : skins->items()) {
        std::string skinPath = "skins/" + skinName;
        if (!slots.is_object()) r.Fail(skinPath, "", "expected object of slots");
        Skin skin(skinName);
        for (const auto& [slotName, attachments] : slots.items()) {
            std::string slotPath = skinPath + "/" + slotName;
            int slot = data.FindSlot(slotName);
            if (slot < 0) r.Fail(skinPath, slotName, "unknown slot");
            if (!attachments.is_object()) r.Fail(slotPath, "", "expected object of attachments");
            for (const auto& [name, json] : attachments.items()) {
                std::string path = slotPath + "/" + name;
                if (!json.is_object()) r.Fail(path, "", "expected object");
                Attachment attachment;
                attachment.name = name;
                attachment.region = r.Required(json, path, "region", Json::value_t::string).get<std::string>();
                attachment.offset = {r.Number(json, path, "x", 0.0f), r.Number(json, path, "y", 0.0f)};
                attachment.rotationDegrees = r.Number(json, path, "rotation", 0.0f);
                attachment.width = r.Number(json, path, "width", 1.0f);
                attachment.height = r.Number(json, path, "height", 1.0f);
                // Omitted sizes default to 1, so this rejects only an explicit zero or negative
                // size.
                if (attachment.width <= 0.0f) r.Fail(path, "width", "must be positive");
                if (attachment.height <= 0.0f) r.Fail(path, "height", "must be positive");
                skin.SetAttachment(slot, name, std::move(attachment));
            }
        }
        data.skins.emplace(skinName, std::move(skin));
    }
}

// Reads an array of keys in ascending time; `readKey` fills the value part of each.
template <typename Key, typename ReadKey>
std::vector<Key> ReadKeys(const Reader& r, const Json& owner, const std::string& path, const char* field,
                          float& lastTime, ReadKey readKey) {
    // An absent field gives an empty list, so a timeline may carry any mix of key kinds.
    std::vector<Key> keys;
    const Json* array = r.Optional(owner, path, field, Json::value_t::array);
    if (!array) return keys;
    // Starts below any accepted time, so a first key at 0 passes. Equal times are allowed: 0, 0.5,
    // 0.5 loads, while 0.5, 0.4 fails.
    float previous = -1.0f;
    for (size_t i = 0; i < array->size(); ++i) {
        std::string keyPath = path + "/" + field + "[" + std::to_string(i) + "]";
        const Json& json = (*array)[i];
        if (!json.is_object()) r.Fail(keyPath, "", "expected object");
        Key key;
        key.timeSeconds = r.Number(json, keyPath, "time", 0.0f);
        if (key.timeSeconds < 0.0f) r.Fail(keyPath, "time", "negative");
        if (key.timeSeconds < previous) r.Fail(keyPath, "time", "keys must be in ascending time");
        previous = key.timeSeconds;
        // The caller shares one lastTime between all lists of an animation, so it ends up as the
        // latest key time anywhere in it.
        lastTime = std::max(lastTime, key.timeSeconds);
        readKey(json, keyPath, key);
        keys.push_back(std::move(key));
    }
    return keys;
}

// Reads bone timelines, slot timelines and events, and gathers the latest key time on the way. The
// bones and slots in `data` must be complete, since timelines store their indices.
RigAnimation ReadAnimation(const Reader& r, const std::string& name, const Json& json, const SkeletonData& data) {
    std::string path = "animations/" + name;
    if (!json.is_object()) r.Fail(path, "", "expected object");
    RigAnimation animation;
    animation.name = name;
    float lastTime = 0.0f;
    if (const Json* bones = r.Optional(json, path, "bones", Json::value_t::object)) {
        for (const auto& [boneName, timelines] : bones->items()) {
            std::string bonePath = path + "/bones/" + boneName;
            BoneTimeline timeline;
            timeline.bone = data.FindBone(boneName);
            if (timeline.bone < 0) r.Fail(path + "/bones", boneName, "unknown bone");
            if (!timelines.is_object()) r.Fail(bonePath, "", "expected object");
            timeline.rotate = ReadKeys<FloatKey>(r, timelines, bonePath, "rotate", lastTime,
                                                 [&](const Json& k, const std::string& p, FloatKey& key) {
                                                     key.value = r.Number(k, p, "angle", 0.0f);
                                                 });
            // Builds the key reader for two-axis keys around a neutral value: 0 for translation,
            // which is added, and 1 for scale, which multiplies. A scale key with only x = 2 thus
            // leaves y alone. The fallback is captured by value because the parameter is gone once
            // this lambda returns.
            auto pair = [&](float fallback) {
                return [&r, fallback](const Json& k, const std::string& p, PairKey& key) {
                    key.x = r.Number(k, p, "x", fallback);
                    key.y = r.Number(k, p, "y", fallback);
                };
            };
            timeline.translate = ReadKeys<PairKey>(r, timelines, bonePath, "translate", lastTime, pair(0.0f));
            timeline.scale = ReadKeys<PairKey>(r, timelines, bonePath, "scale", lastTime, pair(1.0f));
            animation.bones.push_back(std::move(timeline));
        }
    }
    if (const Json* slots = r.Optional(json, path, "slots", Json::value_t::object)) {
        for (const auto& [slotName, timelines] : slots->items()) {
            std::string slotPath = path + "/slots/" + slotName;
            SlotTimeline timeline;
            timeline.slot = data.FindSlot(slotName);
            if (timeline.slot < 0) r.Fail(path + "/slots", slotName, "unknown slot");
            if (!timelines.is_object()) r.Fail(slotPath, "", "expected object");
            timeline.keys = ReadKeys<AttachmentKey>(
                r, timelines, slotPath, "attachment", lastTime,
                [&](const Json& k, const std::string& p, AttachmentKey& key) {
                    auto it = k.find("name");
                    // A missing name is an error and only an explicit null hides the slot, so a
                    // forgotten field cannot make a picture vanish.
                    if (it == k.end()) r.Fail(p, "name", "missing (null hides the slot)");
                    // Leaves the key's attachment empty, which is the value that hides the slot.
                    if (it->is_null()) return;
                    if (!it->is_string()) r.Fail(p, "name", "expected string or null");
                    key.attachment = it->get<std::string>();
                });
            animation.slots.push_back(std::move(timeline));
        }
    }
    animation.events = ReadKeys<RigEvent>(r, json, path, "events", lastTime,
                                          [&](const Json& k, const std::string& p, RigEvent& event) {
                                              event.name = r.Name(k, p);
                                          });
    // Has to follow the timelines and events, when lastTime is final. With a last key at 0.8, an
    // omitted duration becomes 0.8, 1.0 holds the end pose for another 0.2 seconds, and 0.5 is
    // refused because its last keys would not be reached.
    animation.durationSeconds = r.Number(json, path, "duration", lastTime);
    if (animation.durationSeconds < lastTime) r.Fail(path, "duration", "shorter than the last key");
    return animation;
}

}  // namespace

// Reads the whole file into memory and passes its path on as the name shown in errors.
std::shared_ptr<const SkeletonData> SkeletonLoader::LoadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw LoadError(path, "", "", "cannot open the rig file");
    std::ostringstream text;
    text << in.rdbuf();
    return Parse(text.str(), path);
}

std::shared_ptr<const SkeletonData> SkeletonLoader::Parse(const std::string& text, const std::string& fileName) {
    Reader r(fileName);
    // Runs on the raw text before the parser sees it; a non-empty answer is the error message.
    if (std::string deep = JsonNesting::Problem(text); !deep.empty()) r.Fail("", "", deep);
    // The false argument makes bad JSON come back as a discarded value instead of an exception, so
    // it is reported as a LoadError like other faults.
    Json root = Json::parse(text, nullptr, false);
    if (root.is_discarded()) r.Fail("", "", "not valid JSON");
    if (!root.is_object()) r.Fail("", "", "expected a JSON object");
    auto data = std::make_shared<SkeletonData>();
    // Keep this order: slots look up bones, skins look up slots, and animations look up both.
    ReadBones(r, root, *data);
    ReadSlots(r, root, *data);
    ReadSkins(r, root, *data);
    if (const Json* animations = r.Optional(root, "", "animations", Json::value_t::object))
        for (const auto& [name, json] : animations->items())
            data->animations.emplace(name, ReadAnimation(r, name, json, *data));
    // From here on the data is const, which lets several skeletons share it while each keeps its
    // own pose.
    return data;
}

}  // namespace gv
