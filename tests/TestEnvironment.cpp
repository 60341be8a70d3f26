// Every test executable runs without a display or a sound device, whatever the machine has: the
// variables are set before main, so they hold for tests run directly as well as through CTest. Every
// run of the game a test starts checks the world's lifecycle after each frame. What the tests draw is
// drawn with the game's own art, as the game draws it.
#include <cstdlib>

#include "game/Art/ArtAtlas.h"

namespace {

struct Environment {
    Environment() {
        // Not overwritten: a developer may point a run at a real device on purpose.
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        setenv("ALSOFT_DRIVERS", "null", 0);
        setenv("GRIMVALE_CHECK_WORLD", "1", 0);
        gv::ArtAtlas::Install();
    }
};

const Environment g_environment;

}  // namespace
