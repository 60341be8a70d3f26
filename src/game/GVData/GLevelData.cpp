/*
 * Raises a level's stored module count, answering true only when it went up.
 */
#include "game/GVData/GLevelData.h"

#include "game/Common/GVDebug.h"

namespace GVData {

bool GLevelData::SetModules(int32_t value) {
    if (value > MAX_VALUE) {
        GVDebug::LogError(*this, "LevelData::ModulesValue is too big");
        return false;
    }
    // With 2 stored, offering 1 or 2 changes nothing.
    if (value <= modules) return false;
    modules = value;
    return true;
}

}  // namespace GVData
