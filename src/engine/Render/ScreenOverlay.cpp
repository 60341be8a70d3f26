/*
 * Keeps one list of the overlays of all worlds, joined on construction and left on destruction;
 * ForEach picks out one world's.
 */
#include "engine/Render/ScreenOverlay.h"

#include <algorithm>
#include <vector>

namespace gv {

ScreenOverlay::ScreenOverlay(World& world) : m_world(&world) { List().push_back(this); }

ScreenOverlay::~ScreenOverlay() {
    auto& list = List();
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
}

std::vector<ScreenOverlay*>& ScreenOverlay::List() {
    static std::vector<ScreenOverlay*> list;
    return list;
}

}  // namespace gv
