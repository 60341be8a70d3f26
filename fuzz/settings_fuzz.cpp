// The settings file may be torn, hand-edited or from another version: any bytes must load or be set
// aside without fault, and the store must stay usable and savable afterwards.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "FuzzFolder.h"
#include "engine/Core/Log.h"
#include "engine/Platform/Settings.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    gv::Log::SetQuiet(true);
    const std::filesystem::path folder = fuzz::ScratchFolder("settings");
    const std::filesystem::path file = folder / gv::Settings::kFileName;
    fuzz::WriteBytes(file, data, size);
    {
        gv::Settings settings(file);
        // Typed reads of whatever the file held never fail.
        for (const char* key : {"localization", "a", "volume", ""}) {
            (void)settings.GetInt(key);
            (void)settings.GetFloat(key);
            (void)settings.GetString(key);
        }
        settings.SetString("localization", "English");
        if (!settings.Save()) __builtin_trap();
        if (gv::Settings(file).GetString("localization") != "English") __builtin_trap();
    }
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
    return 0;
}
