#pragma once
// One row of the map list, a button: the map's name, and, for a map that cannot be loaded, the
// mark that it is broken. A click reports the row's name and path.

#include <filesystem>
#include <string>

#include "engine/Core/Component.h"
#include "engine/Core/Ref.h"
#include "game/Common/CallbackList.h"

namespace gv {
class Text;
}

class MapNameItem : public gv::Component {
    GV_COMPONENT(MapNameItem)
public:
    // Name and path of the clicked row.
    CallbackList<const std::string&, const std::string&> MapNameClicked;

    void Reflect(gv::Reflector& r) override;
    void Awake() override;

    void Setup(const std::string& mapName, const std::string& mapPath, bool broken);
    const std::string& mapName() const { return m_mapName; }
    bool broken() const { return m_broken; }

private:
    std::string m_mapName;
    std::string m_mapPath;
    bool m_broken = false;
    std::string m_brokenTextId;
    gv::Ref<gv::Text> m_mapNameText;
    gv::Ref<gv::Text> m_brokenText;
};
