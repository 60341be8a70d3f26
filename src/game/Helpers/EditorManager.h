#pragma once
// Runs the "MapEditor" scene: when created it opens the map named by the mailbox's "MapPath" (the
// scratch map "temp.map" by default) for painting, saves it whenever the bus says so, and test-plays it.
//
// While the editor is loaded the physics only advance when code steps them, so nothing in the
// map moves or falls while it is edited; leaving the scene lets them run again. Tile objects are
// not made here (the layers draw their pictures instead), so no enemy or trap acts in the editor.
//
// Saving checks the map as test play does and tells the player what is missing, but saves anyway:
// work in progress is never lost. A map file that is there but cannot be loaded is never saved over. Test play is refused, with the same message, for a map without
// exactly one entrance or without an exit.
//
// A map that passes that check can also be handed to the bot: it plays the saved map in a process
// of its own while the editor stays usable, and the player is told whether it reached the exit or
// where it got stuck.

#include <string>

#include "engine/Core/Component.h"
#include "engine/Core/Ref.h"
#include "game/Bot/BotCheck.h"
#include "game/MapEditor/IssueType.h"
#include "game/Messenger/Messenger.h"

class MapLoader;

class EditorManager : public gv::Component {
    GV_COMPONENT(EditorManager)
    MESSENGER_LISTENER(EditorManager)
public:
    static constexpr const char* kScene = "MapEditor";
    static constexpr const char* kTestScene = "MapTest";

    void Reflect(gv::Reflector& r) override;
    void Awake() override;
    void OnDestroy() override;
    void Update() override;

    // Saves, checks and, when the map can be played, starts its test play.
    void Play();
    // Saves the map; false when it could not be written (the old file is then whole).
    bool Save();
    void OnMapEditorSaveMap();
    // Saves, checks and, when the map can be played, lets the bot play it; false when no check
    // started (the player has been told why).
    bool CheckWithBot();
    bool botCheckRunning() const { return m_botCheck.running(); }
    // What the player was last told about a bot check ("" before any).
    const std::string& botCheckNotice() const { return m_botCheckNotice; }
    // Whether the most recent save wrote the file (true before any save).
    bool lastSaveSucceeded() const { return m_lastSaveSucceeded; }

    const std::string& path() const { return m_path; }
    // The localization key of the message for an issue.
    const std::string& MessageKeyOf(IssueType issue) const;

private:
    void PrepareLayers();
    void Tell(const std::string& key) const;
    bool MapFileExists() const;
    // The map as the editor checks it (exactly one entrance and an exit).
    bool CheckMap(IssueType& issue) const;
    void TellBotResult(const BotCheck::Result& result);
    void TellText(std::string text);

    gv::Ref<MapLoader> m_mapLoader;
    std::string m_path = "temp.map";
    std::string m_entranceNotFoundKey;
    std::string m_exitNotFoundKey;
    std::string m_severalEntrancesKey;
    std::string m_saveFailedKey;
    std::string m_openFailedKey;
    std::string m_botPlayingKey;
    std::string m_botBusyKey;
    std::string m_botFinishedKey;
    std::string m_botStuckKey;
    std::string m_botFailedKey;
    BotCheck m_botCheck;
    std::string m_botCheckNotice;
    bool m_lastSaveSucceeded = true;
    // The map's file is there but could not be loaded.
    bool m_openFailed = false;
};
