// The tool commands play no sound, so they must not go looking for a sound device: on a machine
// without one, the sound libraries' probing would fill standard error with complaints.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include "Support/GrimvaleProcess.h"
#include "engine/Platform/TemporaryFolder.h"

namespace {

using gv::test::ReadAll;
using gv::test::RunGrimvale;

// Takes a variable out of the environment for the test's lifetime (children inherit the change).
class UnsetVariable {
public:
    explicit UnsetVariable(const char* name) : m_name(name) {
        if (const char* value = std::getenv(name)) m_saved = value;
        unsetenv(name);
    }
    ~UnsetVariable() {
        if (m_saved) setenv(m_name, m_saved->c_str(), 1);
    }
    UnsetVariable(const UnsetVariable&) = delete;
    UnsetVariable& operator=(const UnsetVariable&) = delete;

private:
    const char* m_name;
    std::optional<std::string> m_saved;
};

TEST(QuietToolsTest, AToolWhoseTemplatesPlaySoundsPrintsNothingWithTheRealSoundDrivers) {
    // The enemies picture instantiates traps whose hum starts on awake; without the null drivers the
    // run would reach for the machine's real output.
    const UnsetVariable openal("ALSOFT_DRIVERS"), sdl("SDL_AUDIODRIVER");
    gv::test::TemporaryFolder folder;
    const std::filesystem::path picture = folder / "enemies.png", out = folder / "out.txt", err = folder / "err.txt";
    ASSERT_EQ(RunGrimvale("enemies --height 64 --out '" + picture.string() + "'", out, err), 0) << ReadAll(err);
    EXPECT_EQ(ReadAll(err), "");
}

}  // namespace
