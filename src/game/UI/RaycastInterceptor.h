#pragma once
// An invisible element that catches pointers like any graphic (a blocker behind a panel, a larger
// tap area); its material is a plain stored value handed back as the element's material.

#include <string>

#include "engine/UI/Graphic.h"

class RaycastInterceptor : public gv::Graphic {
    GV_COMPONENT(RaycastInterceptor)
public:
    const std::string& material() const { return m_material; }
    void SetMaterial(std::string material) { m_material = std::move(material); }

    void Reflect(gv::Reflector& r) override;

private:
    std::string m_material;
};
