#pragma once
// Checks template and scene files without running them: each is built in a scratch world with
// nothing woken (no Awake, no Start), its references resolved, and thrown away. The validate command
// uses it to find every broken field, reference and component type before a player could.

#include <string>
#include <string_view>
#include <vector>

namespace gv {

class ObjectFileCheck {
public:
    // The error message, or empty when the file builds.
    static std::string CheckTemplate(std::string_view name);
    static std::string CheckScene(std::string_view name);
    // Every templates/**.json and scenes/*.json under the assets folder: one message per broken file.
    static std::vector<std::string> CheckAll();
};

}  // namespace gv
