/*
 * Turns JSON text into a tree of keyed nodes and walks it one path segment at a time. Parse checks
 * nesting, syntax and shape in that order and throws at the first problem, so a half-read table is
 * never returned. The lookups share the splitting and the first-match search, and differ in how
 * they answer a missing segment: null, or a logged message as the text. Returned pointers lead
 * into the table's own lists and must not outlive it.
 */
#include "game/Localization/Localization.h"

#include "engine/Platform/JsonNesting.h"

#include <nlohmann/json.hpp>
#include <stdexcept>

#include "game/Common/GVDebug.h"

namespace {

// Splits "a.b.c" into its segments, keeping empty ones (a path "a..b" looks up an empty key).
std::vector<std::string_view> Segments(std::string_view keyPath) {
    // For "a.b" the dot at 1 yields "a" and moves start to 2, where no dot is left and "b" ends
    // the list. An empty path yields one empty segment, so the result has at least one entry. The
    // views point into keyPath.
    std::vector<std::string_view> segments;
    size_t start = 0;
    while (true) {
        size_t dot = keyPath.find('.', start);
        segments.push_back(keyPath.substr(start, dot == std::string_view::npos ? std::string_view::npos : dot - start));
        if (dot == std::string_view::npos) return segments;
        start = dot + 1;
    }
}

// Searches in order, so the first of several nodes with the same key wins.
const LocalizationNode* FindIn(const std::vector<LocalizationNode>& list, std::string_view key) {
    for (const LocalizationNode& node : list) {
        if (node.key == key) return &node;
    }
    return nullptr;
}

std::string TextMember(const nlohmann::json& node, const char* member) {
    auto it = node.find(member);
    // An absent or null member counts as empty text, while a number or other type is refused
    // rather than converted.
    if (it == node.end() || it->is_null()) return {};
    if (!it->is_string()) throw std::runtime_error(std::string("node member \"") + member + "\" is not a text");
    return it->get<std::string>();
}

std::vector<LocalizationNode> ParseNodes(const nlohmann::json& list, int depth) {
    constexpr int kMaxDepth = 64;  // a table nested deeper than any menu is a broken file, not a stack overflow
    // The top list has depth 0, so lists down to depth 64 pass and one at 65 throws.
    if (depth > kMaxDepth) throw std::runtime_error("nodes are nested too deeply");
    std::vector<LocalizationNode> nodes;
    if (list.is_null()) return nodes;
    if (!list.is_array()) throw std::runtime_error("\"nodes\" is not a list");
    nodes.reserve(list.size());
    for (const nlohmann::json& item : list) {
        if (!item.is_object()) throw std::runtime_error("a node is not an object");
        LocalizationNode node;
        node.key = TextMember(item, "key");
        node.value = TextMember(item, "value");
        auto children = item.find("nodes");
        if (children != item.end()) node.nodes = ParseNodes(*children, depth + 1);
        nodes.push_back(std::move(node));
    }
    return nodes;
}

}  // namespace

Localization Localization::Parse(std::string_view jsonText) {
    if (std::string deep = gv::JsonNesting::Problem(jsonText); !deep.empty()) throw std::runtime_error("the table is " + deep);
    // With exceptions switched off, bad syntax gives a discarded value. The library's own
    // exception is not a std::runtime_error, so callers catching that type would miss it.
    nlohmann::json document = nlohmann::json::parse(jsonText, nullptr, false);
    if (document.is_discarded()) throw std::runtime_error("the table is not valid JSON");
    if (!document.is_object()) throw std::runtime_error("the table is not a JSON object");
    Localization table;
    auto language = document.find("language");
    // dump keeps the JSON form, so a text is stored with its quotes.
    if (language != document.end()) table.m_language = language->dump();
    auto nodes = document.find("nodes");
    if (nodes != document.end()) table.m_nodes = ParseNodes(*nodes, 0);
    return table;
}

const LocalizationNode* Localization::GetNodeByKey(std::string_view keyPath) const {
    const std::vector<LocalizationNode>* list = &m_nodes;
    const LocalizationNode* node = nullptr;
    for (std::string_view segment : Segments(keyPath)) {
        // Steps down only when another segment follows; in the first round node is null and the
        // top list is searched.
        if (node) list = &node->nodes;
        node = FindIn(*list, segment);
        if (!node) return nullptr;
    }
    return node;
}

const std::vector<LocalizationNode>* Localization::GetAvailableNodesByKey(std::string_view keyPath) const {
    std::vector<std::string_view> segments = Segments(keyPath);
    const std::vector<LocalizationNode>* list = &m_nodes;
    // Stops before the last segment, which is not checked: "menu.play" gives the children of
    // "menu", and "menu" alone gives the top list.
    for (size_t i = 0; i + 1 < segments.size(); ++i) {
        const LocalizationNode* node = FindIn(*list, segments[i]);
        if (!node) return nullptr;
        list = &node->nodes;
    }
    return list;
}

std::string Localization::GetTextByKey(std::string_view keyPath) const {
    const std::vector<LocalizationNode>* list = &m_nodes;
    std::vector<std::string_view> segments = Segments(keyPath);
    for (size_t i = 0; i < segments.size(); ++i) {
        const LocalizationNode* node = FindIn(*list, segments[i]);
        if (!node) {
            // Names the failing segment, not the path: "menu.play" without "play" gives "Node
            // 'play' not found!". A node that exists without a value answers empty text instead.
            std::string notFound = "Node '" + std::string(segments[i]) + "' not found!";
            GVDebug::LogError(*this, "LocalizationManager::" + notFound);
            return notFound;
        }
        if (i + 1 == segments.size()) return node->value;
        list = &node->nodes;
    }
    return {};
}
