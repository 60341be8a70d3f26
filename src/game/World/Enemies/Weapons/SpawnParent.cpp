#include "game/World/Enemies/Weapons/SpawnParent.h"

// The level container arrives with the respawn flow; until then spawned objects sit at the top of
// the scene, which the scene unload removes just the same.
gv::Transform* SpawnParent::Get() { return nullptr; }
