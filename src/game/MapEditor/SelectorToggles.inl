#pragma once

#include "engine/Core/GameObject.h"
#include "engine/UI/Toggle.h"

template <class Selector>
bool SelectorToggles::AnySiblingOn(gv::Toggle& toggle) {
    gv::Transform* parent = toggle.transform().parent();
    if (!parent) return false;
    for (gv::Transform* child : parent->children()) {
        gv::GameObject& sibling = child->gameObject();
        if (&sibling == &toggle.gameObject() || !sibling.GetComponent<Selector>()) continue;
        if (auto* other = sibling.GetComponent<gv::Toggle>(); other && other->isOn()) return true;
    }
    return false;
}

template <class Selector>
void SelectorToggles::Follow(gv::Toggle& toggle, bool on) {
    gv::Transform* parent = toggle.transform().parent();
    if (!on) {
        if (!AnySiblingOn<Selector>(toggle)) toggle.SetIsOn(true);
        return;
    }
    if (!parent) return;
    for (gv::Transform* child : parent->children()) {
        gv::GameObject& sibling = child->gameObject();
        if (&sibling == &toggle.gameObject() || !sibling.GetComponent<Selector>()) continue;
        if (auto* other = sibling.GetComponent<gv::Toggle>()) other->SetIsOn(false);
    }
}
