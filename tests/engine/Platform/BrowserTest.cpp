/*
 * Checks which addresses may be handed to the system's opener program and how they get there. A
 * small script takes the opener's place and records its arguments, so no real browser starts. The
 * opener setting outlives a test, so each test that changes it puts xdg-open back.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <chrono>
#include <fstream>
#include <thread>

#include "engine/Platform/AtomicFile.h"
#include "engine/Platform/Browser.h"
#include "engine/Platform/TemporaryFolder.h"

using namespace gv;

TEST(BrowserTest, OnlyWebAddressesAreOpenable) {
    const std::pair<const char*, bool> cases[] = {
        {"https://example.org/privacy", true},
        {"HTTP://example.org", true},
        {"http://example.org/a?b=1&c=2#top", true},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"--help", false},
        {"example.org", false},
        {"https://", false},
        {"https:///path", false},
        {"https://example.org/a b", false},
        {"https://example.org/\nrm", false},
    };
    for (const auto& [url, openable] : cases) EXPECT_EQ(Browser::IsOpenableUrl(url), openable) << url;
    // OpenUrl applies the same rule itself; callers need not ask IsOpenableUrl first.
    EXPECT_FALSE(Browser::OpenUrl("file:///etc/passwd"));
}

TEST(BrowserTest, AddressReachesTheOpenerAsOneArgumentWithoutAShell) {
    test::TemporaryFolder folder;
    const auto opener = folder / "opener.sh";
    const auto record = folder / "argv.txt";
    const auto marker = folder / "shell-ran";
    // The script writes the argument count and then each argument, all followed by a bar, so one
    // argument gives "1|address|". It writes to a .part file and renames it, so the polling loop
    // below cannot read a half-written record.
    std::ofstream(opener) << "#!/bin/sh\nprintf '%s|' \"$#\" \"$@\" > '" << record.string() << ".part'\nmv '"
                          << record.string() << ".part' '" << record.string() << "'\n";
    chmod(opener.c_str(), 0755);
    Browser::SetOpenerProgram(opener.string());

    // Shell syntax in the address must stay text.
    const std::string url = "https://example.org/?q=$(id)&x=`id`;echo>" + marker.string();
    EXPECT_TRUE(Browser::OpenUrl(url));
    std::string recorded;
    // The opener runs detached; give it a few seconds at most.
    for (int i = 0; i < 500 && !AtomicFile::Read(record, recorded); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    Browser::SetOpenerProgram("xdg-open");
    EXPECT_EQ(recorded, "1|" + url + "|");
    EXPECT_FALSE(std::filesystem::exists(marker));
}

TEST(BrowserTest, MissingOpenerIsAFailureNotACrash) {
    Browser::SetOpenerProgram("grimvale-no-such-opener");
    // Failing to start the program must come back to the caller as false, although the opener runs
    // detached.
    EXPECT_FALSE(Browser::OpenUrl("https://example.org"));
    Browser::SetOpenerProgram("xdg-open");
}
