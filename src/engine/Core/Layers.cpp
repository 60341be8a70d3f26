#include "engine/Core/Layers.h"

namespace gv {

std::array<std::string, Layers::kCount>& Layers::Names() {
    static std::array<std::string, kCount> names = [] {
        std::array<std::string, kCount> n{};
        n[0] = "Default";
        n[1] = "TransparentFX";
        n[2] = "Ignore Raycast";
        n[4] = "Water";
        n[5] = "UI";
        return n;
    }();
    return names;
}

std::optional<int> Layers::NameToIndex(std::string_view name) {
    const auto& names = Names();
    for (int i = 0; i < kCount; ++i) {
        if (!names[i].empty() && names[i] == name) return i;
    }
    return std::nullopt;
}

const std::string& Layers::IndexToName(int index) {
    static const std::string none;
    return index >= 0 && index < kCount ? Names()[index] : none;
}

void Layers::SetName(int index, std::string name) {
    if (index >= 0 && index < kCount) Names()[index] = std::move(name);
}

}  // namespace gv
