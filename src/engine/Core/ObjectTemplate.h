#pragma once
// A stored object tree (assets/templates/NAME.json), parsed once and instantiated many times: the
// player, enemies, coins, dialogs, services whose settings are set in their template.
//
// The file holds one object:
//     {"name": "Coin", "tag": "Untagged", "layer": "Item", "active": true,
//      "position": [x, y(, z)], "rotation": degrees about z, "scale": [x, y(, z)],
//      "components": [{"type": "ClassName", "enabled": true, "fields": {...}}],
//      "children": [ ...objects... ]}
// Any object in a template or scene may instead name another template and override parts of it:
//     {"template": "Coin", "name": "Coin (bonus)", "position": [4, 2],
//      "components": [{"type": "Coin", "fields": {"value": 5}}], "children": [...]}
// Overridden components change the fields of the template's first component of that type; other
// types are added. Reference fields are paths of object names from the file's root object.

#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>

namespace gv {

class ObjectTemplate {
public:
    ObjectTemplate(std::string name, std::string file, nlohmann::json root)
        : m_name(std::move(name)), m_file(std::move(file)), m_root(std::move(root)), m_serial(NextSerial()) {}

    const std::string& name() const { return m_name; }
    // The file it came from, as load errors name it.
    const std::string& file() const { return m_file; }
    const nlohmann::json& root() const { return m_root; }
    // Unique for the life of the process (copies share it: they hold the same tree), so that what is
    // built from a template can be kept by it without mistaking another template at the same address.
    uint64_t serial() const { return m_serial; }

private:
    static uint64_t NextSerial() {
        static uint64_t next = 0;
        return ++next;
    }

    std::string m_name;
    std::string m_file;
    nlohmann::json m_root;
    uint64_t m_serial;
};

}  // namespace gv
