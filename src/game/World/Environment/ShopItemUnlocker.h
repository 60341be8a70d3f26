#pragma once
// Shows scene objects to the owners of a shop item (or, inverted, to those who lack it): on its first
// frame and whenever an item is bought it runs its actions with "the item is owned" (flipped by
// `m_inverseResult`).

#include <string>
#include <vector>

#include "engine/Core/Component.h"
#include "game/Common/SceneAction.h"
#include "game/Messenger/Messenger.h"

class ShopItemUnlocker : public gv::Component {
    GV_COMPONENT(ShopItemUnlocker)
    MESSENGER_LISTENER(ShopItemUnlocker)
public:
    void Reflect(gv::Reflector& r) override;
    void Awake() override;
    void Start() override;
    void OnItemUnlocked();

    std::string m_id;
    bool m_inverseResult = false;
    std::vector<SceneAction> m_onItemStateChanged;

private:
    void Apply();
};
