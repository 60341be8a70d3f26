#include "app/GameStart.h"

#include "engine/Core/Log.h"
#include "engine/Core/World.h"

namespace gv {

void StartGame(World& world, const PlayOptions& options) {
    // Until the scenes exist the game runs on an empty world. The wiring to come, in this order:
    //   1. the application start hook (progress, analytics, advertising);
    //   2. options.seed into the shared random stream, when given;
    //   3. options.mail into the mailbox box of the start scene;
    //   4. load options.scene, or the loading scene when it is empty.
    (void)world;
    Log::Info("GameStart::no scenes yet; running an empty world" +
              (options.scene.empty() ? std::string() : " instead of scene " + options.scene));
}

}  // namespace gv
