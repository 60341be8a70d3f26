// "maps/sets.json" names the level scene's layers, the entrance and exit, the link tiles and the set
// folders: any bytes either load or are refused with a LoadError naming the file.
#include <cstddef>
#include <cstdint>

#include "FuzzFolder.h"
#include "engine/Core/LoadError.h"
#include "engine/Core/Log.h"
#include "game/MapEditor/LevelSets.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    gv::Log::SetQuiet(true);
    const std::filesystem::path assets = fuzz::ScratchFolder("level-sets");
    std::filesystem::create_directories(assets / "maps" / "sprint");
    std::filesystem::create_directories(assets / "tiles");
    std::ofstream(assets / LevelSets::kBrushesFile)
        << R"({"version": 1, "brushes": [{"id": 1, "name": "Ground", "solid": true, "tile": {"rule": "fixed", "tile": 4}}]})";
    fuzz::WriteBytes(assets / LevelSets::kFile, data, size);
    try {
        LevelSets sets = LevelSets::Load(assets);
        for (const LevelSets::Set& set : sets.sets) (void)set.maps.size();
    } catch (const gv::LoadError&) {
    }
    std::error_code ignored;
    std::filesystem::remove_all(assets, ignored);
    return 0;
}
