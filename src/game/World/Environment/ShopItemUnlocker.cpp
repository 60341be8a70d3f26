/*
 * Runs the scene actions with the ownership of one shop item, at start and again on each
 * OnItemUnlocked message; ownership is looked up afresh each time, not stored.
 */
#include "game/World/Environment/ShopItemUnlocker.h"

#include "engine/Core/Reflector.h"
#include "game/Common/GVDebug.h"
#include "game/GVData/Context.h"

void ShopItemUnlocker::DeclareMessengerHandlers(HandlerMarks& marks) {
    marks.Add<&ShopItemUnlocker::OnItemUnlocked>(Events::OnItemUnlocked);
}

void ShopItemUnlocker::Reflect(gv::Reflector& r) {
    r.Field("m_id", m_id);
    r.Field("m_inverseResult", m_inverseResult);
    r.Field("m_onItemStateChanged", m_onItemStateChanged);
}

void ShopItemUnlocker::Awake() {
    Messenger::RegisterAll(*this);
    for (const SceneAction& action : m_onItemStateChanged) {
        if (!SceneAction::IsKnownCall(action.call))
            GVDebug::LogError(*this, "m_onItemStateChanged names an unknown call " + action.call);
    }
}

void ShopItemUnlocker::Start() { Apply(); }

void ShopItemUnlocker::OnItemUnlocked() { Apply(); }

void ShopItemUnlocker::Apply() {
    // The != flips the answer when m_inverseResult is set: an owned item then gives false, a
    // missing one true.
    SceneAction::InvokeAll(m_onItemStateChanged, Context::Data().ContainsItem(m_id) != m_inverseResult);
}
