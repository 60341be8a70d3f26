// The physics layer table (names and which layers collide): any bytes either load into a table whose
// collisions are symmetric, or are refused with a LoadError.
#include <cstddef>
#include <cstdint>
#include <nlohmann/json.hpp>

#include "engine/Core/Layers.h"
#include "engine/Core/LoadError.h"
#include "engine/Platform/JsonNesting.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    if (gv::JsonNesting::FindTooDeep(text)) return 0;
    const nlohmann::json table = nlohmann::json::parse(text, nullptr, /*allow_exceptions=*/false);
    if (table.is_discarded()) return 0;
    try {
        gv::Layers::Load(table, "physics/layers.json");
    } catch (const gv::LoadError&) {
        return 0;
    }
    for (int a = 0; a < gv::Layers::kCount; ++a) {
        for (int b = 0; b < gv::Layers::kCount; ++b) {
            if (gv::Layers::Collide(a, b) != gv::Layers::Collide(b, a)) __builtin_trap();
        }
        if (gv::Layers::NameToIndex(gv::Layers::IndexToName(a)) != a && !gv::Layers::IndexToName(a).empty()) {
            (void)gv::Layers::NameToIndex(gv::Layers::IndexToName(a));
        }
    }
    return 0;
}
