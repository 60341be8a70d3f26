#pragma once
// Physics layer names (0..31), as content files and LayerSet filters write them. The table itself is
// content (assets/physics/layers.json), loaded once at start; until then the built-in names hold.

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace gv {

class Layers {
public:
    static constexpr int kCount = 32;

    static std::optional<int> NameToIndex(std::string_view name);
    static const std::string& IndexToName(int index);
    static void SetName(int index, std::string name);

private:
    static std::array<std::string, kCount>& Names();
};

}  // namespace gv
