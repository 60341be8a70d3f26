#pragma once
// Runs the "MapTest" scene: plays the map file named by the mailbox's "MapPath" as a level. When
// the level ends (the exit is reached, or the pause dialog's home is pressed during the test), a
// test started from the editor goes back to the editor on the same map; any other goes to the menu.

#include <string>

#include "engine/Core/Component.h"
#include "engine/Core/Ref.h"
#include "game/Messenger/Messenger.h"

class MapLoader;

class MapTestManager : public gv::Component {
    GV_COMPONENT(MapTestManager)
    MESSENGER_LISTENER(MapTestManager)
public:
    static constexpr const char* kScene = "MapTest";
    static constexpr const char* kEditorScene = "MapEditor";
    static constexpr const char* kMenuScene = "Menu";

    void Reflect(gv::Reflector& r) override;
    void Awake() override;
    void Start() override;

    void OnLevelEnded();

    const std::string& path() const { return m_path; }
    bool fromEditor() const { return m_mapEditor; }

private:
    gv::Ref<MapLoader> m_mapLoader;
    std::string m_path;
    bool m_mapEditor = false;
    bool m_ended = false;  // the exit may be entered again before the next scene loads
};
