#pragma once
// A loose object of the level that the character can carry. Its object has a body; while it is held
// (a child of the hands' hold point) or docked in a terminal its simulation is off, so it follows
// its parent and never pushes its carrier. Only the hands take and put items.

#include "engine/Core/Component.h"
#include "engine/Core/Ref.h"
#include "engine/Math/Vec2.h"
#include "engine/Physics/Rigidbody2D.h"
#include "game/World/Items/ItemType.h"

class ItemBase : public gv::Component {
public:
    void Reflect(gv::Reflector& r) override;
    void Awake() override;

    // Becomes a child of `parent` at `offset`, with its simulation off and its speed dropped.
    void Take(gv::Transform& parent);
    // Loose again where it is, simulated, keeping any speed given while it was held.
    void Put();
    // What the item does on "Use"; true lets it leave the hand.
    virtual bool Use() = 0;

    gv::Body* rb2D() const { return m_rb2D.Get(); }

    ItemType itemType = ItemType::passive;
    // Local position under the hold point while held.
    gv::Vec2 offset;

protected:
    virtual void OnTake() = 0;
    virtual void OnPut() = 0;
    // When the item is created, after its body was taken.
    virtual void OnAwake() = 0;

private:
    gv::Ref<gv::Body> m_rb2D;
};
