/*
 * Runs the callbacks held for a press or a release in list order, over a snapshot of the list,
 * skipping empty functions.
 */
#include "game/MapEditor/ExtendedButton.h"

namespace {

void Run(const std::vector<std::function<void()>>& listeners) {
    const auto copy = listeners;  // a listener may add or remove others
    for (const auto& listener : copy) {
        if (listener) listener();
    }
}

}  // namespace

void ExtendedButton::OnPointerDown(const gv::PointerData&) { Run(onPointerDown); }

void ExtendedButton::OnPointerUp(const gv::PointerData&) { Run(onPointerUp); }
