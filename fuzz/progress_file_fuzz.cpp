// The save file "GVdata.bin" as the game reads it at start: any bytes either load into a progress
// whose values are all in range, or are set aside with the template kept; a loaded progress saves
// and reads back as itself.
#include <cstddef>
#include <cstdint>

#include "FuzzFolder.h"
#include "engine/Core/Log.h"
#include "engine/Core/World.h"
#include "game/GVData/Context.h"
#include "game/GVData/GDataFormat.h"
#include "game/GVData/ProgressBounds.h"
#include "game/Utils/SaveUtils.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    gv::Log::SetQuiet(true);
    const std::filesystem::path folder = fuzz::ScratchFolder("progress-file");
    SaveUtils::SetRoot(folder);
    fuzz::WriteBytes(folder / Context::DataPath, data, size);
    {
        gv::World world;
        Context* context = world.CreateObject("context")->AddComponent<Context>();
        context->Load();
        GVData::GData loaded = context->Progress();
        if (!GVData::ProgressBounds::Clamp(loaded).empty()) __builtin_trap();
        if (!context->Save() || !context->FlushSaves()) __builtin_trap();
        context->Load();
        if (!(context->Progress() == loaded)) __builtin_trap();
    }
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
    return 0;
}
