/*
 * Draws the saved coins plus a tally for the current run, which the coin messages raise until the
 * level-ended message freezes both tally and text.
 */
#include "game/UI/CoinUpdater.h"

#include <string>

#include "engine/Core/GameObject.h"
#include "game/GVData/Context.h"

void CoinUpdater::DeclareMessengerHandlers(HandlerMarks& marks) {
    marks.Add<&CoinUpdater::OnCoinValueChanged>(Events::OnCoinValueChanged);
    marks.Add<&CoinUpdater::OnCoinCollected>(Events::OnCoinCollected);
    marks.Add<&CoinUpdater::OnAdsChestShowed>(Events::OnAdsChestShowed);
    marks.Add<&CoinUpdater::OnLevelEnded>(Events::OnLevelEnded);
}

void CoinUpdater::Awake() {
    Messenger::RegisterAll(*this);
    m_text = gameObject().GetComponent<gv::Text>();
    Show();
}

void CoinUpdater::OnCoinValueChanged() {
    // Once the run's coins are in the saved count, redrawing would add them twice: 100 saved and
    // 20 picked up shows 120, but a redraw over a saved 120 would show 140.
    if (!m_runEnded) Show();
}

void CoinUpdater::OnCoinCollected() {
    if (m_runEnded) return;
    ++m_runCoins;
    Show();
}

void CoinUpdater::OnAdsChestShowed(int32_t coins) {
    if (m_runEnded) return;
    m_runCoins += coins;
    Show();
}

void CoinUpdater::OnLevelEnded() { m_runEnded = true; }

void CoinUpdater::Show() {
    gv::Text* text = m_text.Get();
    Context* context = Context::Instance();
    if (!text || !context) return;
    text->text = std::to_string(context->Progress().GetMain().coins + m_runCoins);
}
