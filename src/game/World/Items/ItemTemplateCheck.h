#pragma once
// Content checks for items, run by the validate command: what only shows in play otherwise (an item
// that cannot be carried, a terminal that never hands anything out).
//   - every object with an item component has a body of its own;
//   - every terminal names an item template and a spot with a collider (the hands find a docked item
//     through it), and its template's root is an item with a body.

#include <string>
#include <string_view>
#include <vector>

class ItemTemplateCheck {
public:
    // One line per problem in the template, naming its file and object.
    static std::vector<std::string> CheckTemplate(std::string_view name);
    // Every template under the assets' templates folder.
    static std::vector<std::string> CheckAll();
};
