/*
 * Keeps one process-wide table of 32 layer names and 32 collision masks, which the lookups and
 * setters reach through Current(). Load reads JSON into a separate table, checking as it goes, and
 * replaces the current one only at the end, so an error halfway leaves the old table in force. The
 * masks are kept symmetric: whatever sets or clears a pair does it in both layers' masks.
 */
#include "engine/Core/Layers.h"

#include "engine/Core/LoadError.h"
#include "engine/Core/Resources.h"

namespace gv {

namespace {
constexpr int kLayersFileVersion = 1;
}

// Index 3 and those from 6 up get no name, but their masks are filled too, so unnamed layers also
// collide with everything.
Layers::Table Layers::BuiltIn() {
    Table table;
    table.names[0] = "Default";
    table.names[1] = "TransparentFX";
    table.names[2] = "Ignore Raycast";
    table.names[4] = "Water";
    table.names[5] = "UI";
    table.collisionMasks.fill(0xFFFFFFFFu);
    return table;
}

// Filled with the built-in values on first use, so lookups work before a file has been loaded.
Layers::Table& Layers::Current() {
    static Table table = BuiltIn();
    return table;
}

std::optional<int> Layers::NameToIndex(std::string_view name) {
    const auto& names = Current().names;
    for (int i = 0; i < kCount; ++i) {
        // Unnamed layers are skipped; otherwise an empty name would match the first of them
        // instead of finding nothing.
        if (!names[i].empty() && names[i] == name) return i;
    }
    return std::nullopt;
}

// The reference points into the current table, so a later SetName or Load changes the text behind
// it. An index out of range gives an empty string.
const std::string& Layers::IndexToName(int index) {
    static const std::string none;
    return index >= 0 && index < kCount ? Current().names[index] : none;
}

void Layers::SetName(int index, std::string name) {
    if (index >= 0 && index < kCount) Current().names[index] = std::move(name);
}

uint32_t Layers::CollisionMask(int layer) {
    return layer >= 0 && layer < kCount ? Current().collisionMasks[layer] : 0u;
}

bool Layers::Collide(int layerA, int layerB) {
    // layerB is checked before it is used as a shift count; layerA needs no check here, as
    // CollisionMask gives 0 for a bad index. With mask 0b10010 and layerB 4, the shift leaves 1,
    // so the layers collide.
    return layerB >= 0 && layerB < kCount && (CollisionMask(layerA) >> layerB & 1u) != 0;
}

void Layers::SetCollide(int layerA, int layerB, bool collide) {
    if (layerA < 0 || layerA >= kCount || layerB < 0 || layerB >= kCount) return;
    auto& masks = Current().collisionMasks;
    uint32_t bitA = 1u << layerA;
    uint32_t bitB = 1u << layerB;
    // For layers 1 and 4 this changes bit 4 in masks[1] and bit 1 in masks[4]. A layer paired with
    // itself changes the same bit twice, which does no harm.
    if (collide) {
        masks[layerA] |= bitB;
        masks[layerB] |= bitA;
    } else {
        masks[layerA] &= ~bitB;
        masks[layerB] &= ~bitA;
    }
}

void Layers::Load(const nlohmann::json& table, const std::string& file) {
    // Always throws, so the code after each call can rely on the condition that was checked.
    auto fail = [&](const std::string& field, const std::string& message) {
        throw LoadError(file, "", field, message);
    };
    if (!table.is_object()) fail("", "expected an object with \"layers\" and \"collisions\"");
    for (auto it = table.begin(); it != table.end(); ++it) {
        if (it.key() != "version" && it.key() != "layers" && it.key() != "collisions") fail(it.key(), "unknown field");
    }
    // The version may be left out; only one that is present and different is refused.
    if (auto version = table.find("version"); version != table.end() && *version != kLayersFileVersion)
        fail("version", "unsupported version");

    Table loaded;  // all names empty, nothing collides until listed
    auto layers = table.find("layers");
    if (layers == table.end() || !layers->is_array()) fail("layers", "expected a list of layers");
    for (size_t i = 0; i < layers->size(); ++i) {
        const auto& entry = (*layers)[i];
        std::string field = "layers[" + std::to_string(i) + "]";
        if (!entry.is_object()) fail(field, "expected {\"index\": ..., \"name\": ...}");
        auto index = entry.find("index");
        auto name = entry.find("name");
        // The order of the tests matters: presence comes before the iterator is read, and the
        // integer type before the range comparison.
        if (index == entry.end() || !index->is_number_integer() || *index < 0 || *index >= kCount)
            fail(field + ".index", "expected a layer index 0..31");
        if (name == entry.end() || !name->is_string() || name->get_ref<const std::string&>().empty())
            fail(field + ".name", "expected a layer name");
        for (auto it = entry.begin(); it != entry.end(); ++it) {
            // "why" says what the layer is for; the game does not read it.
            if (it.key() != "index" && it.key() != "name" && it.key() != "why") fail(field + "." + it.key(), "unknown field");
        }
        int at = index->get<int>();
        if (!loaded.names[at].empty()) fail(field + ".index", "layer index " + std::to_string(at) + " is given twice");
        // Runs before the name is stored, or the entry would find itself. Unique names let a
        // collision list mean exactly one layer.
        for (const auto& other : loaded.names) {
            if (other == *name) fail(field + ".name", "layer name '" + other + "' is given twice");
        }
        loaded.names[at] = name->get<std::string>();
    }
    auto indexOf = [&](const std::string& layerName, const std::string& field) {
        for (int i = 0; i < kCount; ++i) {
            if (loaded.names[i] == layerName) return i;
        }
        fail(field, "unknown layer '" + layerName + "'");
        // Not reached, since fail throws; it only gives the lambda a value to return on this path.
        return -1;
    };
    // Without this section the masks stay zero and no layer collides with another.
    if (auto collisions = table.find("collisions"); collisions != table.end()) {
        if (!collisions->is_object()) fail("collisions", "expected layer name -> list of layer names");
        for (auto it = collisions->begin(); it != collisions->end(); ++it) {
            std::string field = "collisions." + it.key();
            int a = indexOf(it.key(), field);
            if (!it->is_array()) fail(field, "expected a list of layer names");
            for (const auto& other : *it) {
                if (!other.is_string()) fail(field, "expected layer names");
                int b = indexOf(other.get<std::string>(), field);
                // Listing a pair under one of its layers is enough. If layer 3 lists layer 8,
                // masks[3] gains bit 8 and masks[8] gains bit 3; listing it again from the other
                // side changes nothing.
                loaded.collisionMasks[a] |= 1u << b;
                loaded.collisionMasks[b] |= 1u << a;
            }
        }
    }
    Current() = loaded;
}

void Layers::LoadFromFile(const std::filesystem::path& file) { Load(Resources::ReadJsonFile(file), file.string()); }

void Layers::LoadFromAssets() { LoadFromFile(Resources::PathOf(kFile)); }

void Layers::ResetToBuiltIn() { Current() = BuiltIn(); }

}  // namespace gv
