// Every test executable runs without a display or a sound device, whatever the machine has: the
// variables are set before main, so they hold for tests run directly as well as through CTest.
#include <cstdlib>

namespace {

struct HeadlessDevices {
    HeadlessDevices() {
        // Not overwritten: a developer may point a run at a real device on purpose.
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        setenv("ALSOFT_DRIVERS", "null", 0);
    }
};

const HeadlessDevices g_headlessDevices;

}  // namespace
