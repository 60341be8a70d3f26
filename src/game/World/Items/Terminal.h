#pragma once
// A dispenser in the level: it holds one item still at its spot and makes the next one as soon as the
// held one has been taken away and let go (dropped, thrown or used). While the character carries it
// the item's simulation is off, so nothing new appears; an item destroyed while carried (an exploded
// bomb) ends the supply.
//
// The spot should carry a trigger on the "Item" layer: a docked item is out of the simulation, and
// the hands find it through the spot it hangs from.

#include "engine/Core/Component.h"
#include "engine/Core/Ref.h"
#include "engine/Core/TemplateRef.h"
#include "engine/Physics/Rigidbody2D.h"

class Terminal : public gv::Component {
    GV_COMPONENT(Terminal)
public:
    void Reflect(gv::Reflector& r) override;
    void Start() override;
    void Update() override;

    // The body of the item made last, or none once it is gone.
    gv::Body* currentItem() const { return m_currentItem.Get(); }
    const gv::TemplateRef& itemTemplate() const { return m_itemPfb; }
    gv::GameObject* spot() const { return m_content.Get(); }

private:
    void CreateItem();
    gv::Transform& Spot() const;

    gv::TemplateRef m_itemPfb;
    gv::Ref<gv::GameObject> m_content;
    gv::Ref<gv::Body> m_currentItem;
};
