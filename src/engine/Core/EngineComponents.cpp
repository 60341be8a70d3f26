// Every component of the engine layer, registered by type name for scene and template files.
#include "engine/Core/ComponentRegistry.h"
#include "engine/Tilemap/TilemapGroup.h"

namespace gv {

void RegisterEngineComponents() {
    [[maybe_unused]] ComponentRegistry& registry = ComponentRegistry::Instance();
    registry.Register<TilemapGroup>();
    // Physics, rendering, interface and audio components are added here as they arrive.
}

}  // namespace gv
