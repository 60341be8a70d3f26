#pragma once
// The coin counter on its text: the saved coins, and in a level the coins picked up so far in this
// run on top of them (they are saved when the level ends), so the count moves with every coin.

#include <cstdint>

#include "engine/Core/Component.h"
#include "engine/Core/Ref.h"
#include "engine/UI/Text.h"
#include "game/Messenger/Messenger.h"

class CoinUpdater : public gv::Component {
    GV_COMPONENT(CoinUpdater)
    MESSENGER_LISTENER(CoinUpdater)
public:
    void Awake() override;

    void OnCoinValueChanged();
    void OnCoinCollected();
    void OnAdsChestShowed(int32_t coins);
    void OnLevelEnded();

private:
    void Show();

    gv::Ref<gv::Text> m_text;
    int32_t m_runCoins = 0;
    // Once the run is over its coins are in the saved count; the counter stays as it was shown.
    bool m_runEnded = false;
};
