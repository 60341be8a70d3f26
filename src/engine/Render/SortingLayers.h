#pragma once
// The named drawing layers, back to front. Within a layer, lower order-in-layer draws first; equal
// places draw in the order things were submitted.

#include <array>
#include <string_view>

namespace gv {

class SortingLayers {
public:
    static constexpr std::array<std::string_view, 9> kNames{
        "Parallax", "Background", "Default", "Tiles", "Items", "Characters", "Effects", "Foreground", "UI"};
    static constexpr int kDefault = 2;

    // Index of the named layer; -1 for an unknown name.
    static constexpr int IndexOf(std::string_view name) {
        for (size_t i = 0; i < kNames.size(); ++i) {
            if (kNames[i] == name) return static_cast<int>(i);
        }
        return -1;
    }
    static constexpr std::string_view NameOf(int index) {
        return index >= 0 && static_cast<size_t>(index) < kNames.size() ? kNames[static_cast<size_t>(index)]
                                                                        : std::string_view{};
    }
    static constexpr int Count() { return static_cast<int>(kNames.size()); }
};

}  // namespace gv
