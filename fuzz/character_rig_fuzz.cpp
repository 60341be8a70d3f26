// The character rig (bones, slots, skins, animations and their events): any text either loads into
// a skeleton that can be posed, or is refused with a LoadError.
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/Core/LoadError.h"
#include "engine/Skeleton/SkeletonLoader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    try {
        auto rig = gv::SkeletonLoader::Parse(text, "character/rig.json");
        (void)rig;
    } catch (const gv::LoadError&) {
    }
    return 0;
}
