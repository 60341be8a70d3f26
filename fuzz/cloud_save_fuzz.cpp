// A cloud save's bytes come from a service and another device: they either read as a whole progress
// or fail with the format's error, and what reads writes back and reads again as the same progress.
#include <cstddef>
#include <cstdint>
#include <string>

#include "game/GVData/GDataFormat.h"
#include "game/GVData/ProgressBounds.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    GVData::GData progress;
    try {
        progress = GVData::GDataFormat::Read(bytes, GVData::GData{});
    } catch (const GVData::GDataFormatError&) {
        return 0;
    }
    GVData::ProgressBounds::Clamp(progress);
    const GVData::GData again = GVData::GDataFormat::Read(GVData::GDataFormat::Write(progress), GVData::GData{});
    if (!(again == progress)) __builtin_trap();
    return 0;
}
