#pragma once

#include <filesystem>

#include "app/PlayOptions.h"

namespace gv {

class World;

// Points the resources at the content, loads the physics layers and registers every component.
void PrepareContent();

// The one place where the play command hands the running world to the game: the application start
// hook, the mailbox packages of the start scene and the first scene (the loading scene, or
// options.scene) are set up here, before the first frame.
void StartGame(World& world, const PlayOptions& options);

}  // namespace gv
