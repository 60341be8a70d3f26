/*
 * Fills one map row and turns button clicks into MapNameClicked. Awake wires the button and finds
 * the name's text; Setup then stores name and path, which the click handler reads at the moment of
 * the click, so a row set up again reports its new map.
 */
#include "game/UI/MapNameItem.h"

#include "engine/Core/GameObject.h"
#include "engine/Core/Reflector.h"
#include "engine/UI/Button.h"
#include "engine/UI/Text.h"
#include "game/Localization/LocalizationManager.h"

void MapNameItem::Reflect(gv::Reflector& r) {
    r.Field("m_brokenTextId", m_brokenTextId);
    r.Field("m_brokenText", m_brokenText);
}

void MapNameItem::Awake() {
    if (auto* button = gameObject().GetComponent<gv::Button>()) {
        const gv::Ref<MapNameItem> self(this);
        button->onClick.push_back([self] {
            if (MapNameItem* item = self.Get()) item->MapNameClicked.Invoke(item->m_mapName, item->m_mapPath);
        });
    }
    // The name is the row's first text among its children.
    std::vector<gv::Text*> texts;
    gameObject().GetComponentsInChildren<gv::Text>(texts, true);
    for (gv::Text* text : texts) {
        // The broken mark is a text too, so it is passed over or the name would overwrite it.
        if (text != m_brokenText.Get()) {
            m_mapNameText = text;
            break;
        }
    }
}

// Call after Awake: until then m_mapNameText is empty and the name is not shown.
void MapNameItem::Setup(const std::string& mapName, const std::string& mapPath, bool broken) {
    m_mapName = mapName;
    m_mapPath = mapPath;
    m_broken = broken;
    gameObject().SetName(mapName);
    if (gv::Text* text = m_mapNameText.Get()) text->text = mapName;
    if (gv::Text* mark = m_brokenText.Get()) {
        LocalizationManager* manager = LocalizationManager::Instance();
        // Without a localization manager the mark shows its key.
        mark->text = manager ? manager->GetTextByKey(m_brokenTextId) : m_brokenTextId;
        mark->gameObject().SetActive(broken);
    }
}
