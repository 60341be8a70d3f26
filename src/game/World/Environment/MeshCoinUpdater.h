#pragma once
// A sign in the world that shows the player's saved coins, kept up to date as the interface updates.

#include "engine/Core/Component.h"
#include "engine/Core/Ref.h"
#include "engine/Render/TextMesh.h"
#include "game/Messenger/Messenger.h"

class MeshCoinUpdater : public gv::Component {
    GV_COMPONENT(MeshCoinUpdater)
    MESSENGER_LISTENER(MeshCoinUpdater)
public:
    void Awake() override;
    void OnUIUpdated();

private:
    gv::Ref<gv::TextMesh> text;
};
