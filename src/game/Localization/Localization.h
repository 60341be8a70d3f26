#pragma once
// One language's text table: a tree of keyed nodes, looked up by dotted key paths ("menu.play").

#include <string>
#include <string_view>
#include <vector>


struct LocalizationNode {
    std::string key;
    std::string value;
    std::vector<LocalizationNode> nodes;
};

class Localization {
public:
    static constexpr std::string_view kFullTypeName = "Localization";

    // Parses a table; throws std::runtime_error naming the problem for text that is not a table.
    static Localization Parse(std::string_view jsonText);

    // The node at the path, or nullptr (no message).
    const LocalizationNode* GetNodeByKey(std::string_view keyPath) const;
    // The list in which the path's last segment is looked up, or nullptr when an earlier segment is missing.
    const std::vector<LocalizationNode>* GetAvailableNodesByKey(std::string_view keyPath) const;
    // The text at the path; a missing segment is logged and answered as "Node '<segment>' not found!".
    std::string GetTextByKey(std::string_view keyPath) const;

    const std::vector<LocalizationNode>& nodes() const { return m_nodes; }

private:
    std::string m_language;  // as the table states it; lookups do not use it
    std::vector<LocalizationNode> m_nodes;
};
