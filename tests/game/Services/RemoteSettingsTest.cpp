/*
 * Checks settings read from a JSON file that may change while the game runs. The service reads the
 * file when it is made, then looks for changes about once a second as frames pass, and tells
 * subscribers when new values were taken over. A file it cannot use leaves the last good values in
 * place.
 */
#include <string>

#include "game/Services/ServicesFixture.h"
#include "game/Support/LogCapture.h"

namespace fs = std::filesystem;

namespace {

constexpr const char* kPrice = "RewardedVideoPrice";

class RemoteSettingsTest : public ServicesFixture {
protected:
    fs::path File() const { return m_folder / RemoteSettings::kFileName; }
    // An edit made later than the last one: the file's time moves on even on coarse clocks.
    void Edit(const std::string& text) {
        const bool existed = fs::exists(File());
        const fs::file_time_type before = existed ? fs::last_write_time(File()) : fs::file_time_type{};
        WriteFile(File(), text);
        // The new time is counted from the one before the write, so quick edits give T, T+1s, T+2s
        // and no two look the same.
        if (existed) fs::last_write_time(File(), before + std::chrono::seconds(1));
    }
    int Price() { return RemoteSettings::GetInt(kPrice, 100); }
};

TEST_F(RemoteSettingsTest, AChangedFileIsNoticedWithinASecondAndAnnounced) {
    EXPECT_EQ(Price(), 100) << "no file: the default";
    Edit(R"({"RewardedVideoPrice": 250})");
    Restart();
    EXPECT_EQ(Price(), 250) << "read when the service is made";

    int notices = 0;
    const int token = RemoteSettings::Subscribe([&] { ++notices; });
    Edit(R"({"RewardedVideoPrice": 300})");
    RunFor(0.5);
    EXPECT_EQ(notices, 0) << "the file is looked at once a second, not every frame";
    // Together with the 0.5 seconds above this makes 1.1, just past the one-second interval.
    RunFor(0.6);
    EXPECT_EQ(notices, 1);
    EXPECT_EQ(Price(), 300);
    RunFor(3.0);
    EXPECT_EQ(notices, 1) << "an unchanged file is not announced again";

    RemoteSettings::Unsubscribe(token);
    fs::remove(File());
    RunFor(1.1);
    EXPECT_EQ(notices, 1);
    EXPECT_EQ(Price(), 100) << "a removed file takes the values back to their defaults";
}

TEST_F(RemoteSettingsTest, AMalformedFileKeepsTheLastGoodValues) {
    Edit(R"({"RewardedVideoPrice": 250})");
    int notices = 0;
    // No frame runs between this and the first broken edit, so the 250 has been read by now, and
    // that first reading is not announced.
    RemoteSettings::Subscribe([&] { ++notices; });
    LogCapture log;
    // The first text is cut off; the other two are valid JSON but not objects. Each is logged
    // once, giving three lines.
    for (const char* broken : {R"({"RewardedVideoPrice": )", "[250]", "250"}) {
        Edit(broken);
        RunFor(1.1);
        EXPECT_EQ(Price(), 250) << broken;
    }
    EXPECT_EQ(notices, 0);
    EXPECT_EQ(log.lines().size(), 3u);
    EXPECT_EQ(log.lines()[0].first, gv::LogLevel::Error);

    Edit(R"({"RewardedVideoPrice": 400})");
    RunFor(1.1);
    EXPECT_EQ(notices, 1);
    EXPECT_EQ(Price(), 400);
}

TEST_F(RemoteSettingsTest, ValuesThatAreNotIntegersGiveTheDefault) {
    Edit(R"({"text": "250", "fraction": 2.5, "huge": 3000000000, "negative": -5, "none": null})");
    // Nothing is converted or rounded: "250" is text, 2.5 is not whole, and 3000000000 is above
    // the int limit of 2147483647. A null counts as absent.
    for (const char* key : {"text", "fraction", "huge", "none", "absent"}) {
        EXPECT_EQ(RemoteSettings::GetInt(key, 100), 100) << key;
    }
    EXPECT_EQ(RemoteSettings::GetInt("negative", 100), -5);
}

}  // namespace
