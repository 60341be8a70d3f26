/*
 * Gathers the text keys that the Context template's relic and shop catalogues name, then looks
 * each one up in every localisation table that parses. CatalogueKeys walks the template's JSON and
 * pairs each key with its field path. CheckAssets runs it once, and the path ends up in the
 * problem line, so a reader can find the entry that names the missing key.
 */
#include "app/CatalogueTextCheck.h"

#include <filesystem>
#include <nlohmann/json.hpp>
#include <optional>
#include <utility>

#include "engine/Core/LoadError.h"
#include "engine/Core/ObjectTemplate.h"
#include "engine/Core/Resources.h"
#include "game/Localization/Localization.h"

namespace gv {

namespace {

constexpr const char* kCatalogueTemplate = "Context";
constexpr const char* kTablesFolder = "Localization";

// (field path, key) for every text key the Context's catalogues name.
std::vector<std::pair<std::string, std::string>> CatalogueKeys(const nlohmann::json& root) {
    std::vector<std::pair<std::string, std::string>> keys;
    const auto components = root.find("components");
    if (components == root.end() || !components->is_array()) return keys;
    for (const nlohmann::json& component : *components) {
        if (component.value("type", "") != "Context" || !component.contains("fields")) continue;
        const nlohmann::json& fields = component["fields"];
        // Collects the string members of one catalogue's list. The third shop item's name gets the
        // path "m_shopViewData.items[2].nameKey", its index counted from zero. An absent
        // catalogue, list or member, or a value that is not a string, is passed over without a
        // problem line.
        auto take = [&](const char* catalogue, const char* list, std::initializer_list<const char*> members) {
            if (!fields.contains(catalogue) || !fields[catalogue].contains(list)) return;
            const nlohmann::json& entries = fields[catalogue][list];
            for (size_t i = 0; entries.is_array() && i < entries.size(); ++i) {
                for (const char* member : members) {
                    const auto value = entries[i].find(member);
                    if (value == entries[i].end() || !value->is_string()) continue;
                    keys.emplace_back(std::string(catalogue) + "." + list + "[" + std::to_string(i) + "]." + member,
                                      value->get<std::string>());
                }
            }
        };
        take("m_relicViewData", "relics", {"name"});
        take("m_shopViewData", "items", {"nameKey", "descriptionKey"});
    }
    return keys;
}

}  // namespace

std::vector<std::string> CatalogueTextCheck::CheckAssets() {
    std::vector<std::string> problems;
    const ObjectTemplate* context = nullptr;
    try {
        // Kept as a pointer because the template is still needed after the try block, for its root
        // and its file name.
        context = &Resources::LoadTemplate(kCatalogueTemplate);
    } catch (const LoadError& error) {
        return {error.what()};
    }
    const auto keys = CatalogueKeys(context->root());
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(Resources::PathOf(kTablesFolder), error)) {
        if (entry.path().extension() != ".json") continue;
        std::optional<Localization> table;
        try {
            table = Localization::Parse(Resources::ReadText(std::string(kTablesFolder) + "/" + entry.path().filename().string()).value_or(""));
        } catch (const std::exception&) {
            continue;  // the table check reports a table that does not parse
        }
        // One line per table and key: a key missing from two tables is reported twice, and a key
        // that two entries name is looked up for both.
        for (const auto& [field, key] : keys) {
            if (!table->GetNodeByKey(key))
                problems.push_back(entry.path().string() + ": key " + key + " is missing (named by " + context->file() +
                                   ", " + field + ")");
        }
    }
    return problems;
}

}  // namespace gv
