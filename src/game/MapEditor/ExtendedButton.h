#pragma once
// A button that reports the press and the release apart (held tools, hold-to-repeat).

#include <functional>
#include <vector>

#include "engine/Core/Component.h"
#include "engine/UI/PointerListener.h"

class ExtendedButton : public gv::Component, public gv::PointerListener {
    GV_COMPONENT(ExtendedButton)
public:
    std::vector<std::function<void()>> onPointerDown;
    std::vector<std::function<void()>> onPointerUp;

    void OnPointerDown(const gv::PointerData&) override;
    void OnPointerUp(const gv::PointerData&) override;
};
