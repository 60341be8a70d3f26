/*
 * Keeps one item docked and polls its body each frame to learn when to make the next. CreateItem
 * turns the simulation off, ItemBase::Take leaves it off and Put turns it on, so a simulated body
 * means the item was released.
 */
#include "game/World/Items/Terminal.h"

#include "engine/Core/GameObject.h"
#include "engine/Core/Instantiate.h"
#include "engine/Core/LoadError.h"
#include "engine/Core/Transform.h"
#include "game/Common/GVDebug.h"

void Terminal::Reflect(gv::Reflector& r) {
    r.Field("m_itemPfb", m_itemPfb);
    r.Field("m_content", m_content);
}

void Terminal::Start() { CreateItem(); }

void Terminal::Update() {
    gv::Body* current = m_currentItem.Get();
    if (current && current->simulated()) CreateItem();
}

// Without its own spot the terminal hangs items from itself.
gv::Transform& Terminal::Spot() const {
    gv::GameObject* spot = m_content.Get();
    return spot ? spot->transform() : transform();
}

void Terminal::CreateItem() {
    // Cleared first, so a failure below leaves no current item and Update stops trying instead of
    // logging an error every frame.
    m_currentItem.Reset();
    if (m_itemPfb.IsNone()) {
        GVDebug::LogError(*this, "no item template set");
        return;
    }
    gv::Transform& spot = Spot();
    gv::GameObject* item = nullptr;
    try {
        item = gv::Instantiate(m_itemPfb.Get(), &spot, spot.position(), spot.rotation());
    } catch (const gv::LoadError& error) {
        GVDebug::LogError(*this, error.what());
        return;
    }
    gv::Body* body = item->GetComponent<gv::Body>();
    if (!body) {
        // Nothing would ever tell that it was taken: the supply ends with this one.
        GVDebug::LogError(*this, "item template " + m_itemPfb.name() + " has no body");
        return;
    }
    // Must be off before the next Update, which would otherwise take the new item for a released
    // one and make another.
    body->SetSimulated(false);
    m_currentItem = body;
}
