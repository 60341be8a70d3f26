#pragma once
// Settings the game reads "from afar" (the price of a rewarded video, ...): integers by key from the
// JSON object in "remote-settings.json" of the data folder, for example {"RewardedVideoPrice": 250}.
// The file is looked at once a second of real time; when it changed, it is read again and the
// listeners are told. A file that does not read as such an object keeps the last good values and
// logs an error; a removed file takes every key back to its default.
//
// A cross-scene service, made on first use.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "game/Services/RemoteSettings/RemoteValues.h"
#include "game/Singletons/Singleton.h"

class RemoteSettings : public Singleton<RemoteSettings> {
    GV_COMPONENT(RemoteSettings)

public:
    using UpdateListener = std::function<void()>;

    static constexpr const char* kFileName = "remote-settings.json";
    // Often enough that a changed price shows while its dialog is open, rare enough to cost nothing.
    static constexpr double kPollIntervalSeconds = 1.0;

    // The integer stored under `key`, or `defaultValue` when it is absent or not a 32-bit integer.
    static int32_t GetInt(std::string_view key, int32_t defaultValue);
    // Answers a token for Unsubscribe.
    static int Subscribe(UpdateListener listener);
    static void Unsubscribe(int token);

    void Awake() override;
    void Update() override;
    // Looks at the file now instead of waiting for the next poll; answers whether values changed.
    bool Refresh();

    static std::filesystem::path FilePath();

private:
    struct FileStamp {
        bool exists = false;
        std::filesystem::file_time_type time{};
        uintmax_t size = 0;
        bool operator==(const FileStamp&) const = default;
    };
    static FileStamp StampOf(const std::filesystem::path& path);
    bool Reload(const std::filesystem::path& path, const FileStamp& stamp);
    void NotifyListeners();

    RemoteValues m_values;
    FileStamp m_stamp;
    double m_nextPollSeconds = 0.0;
    std::vector<std::pair<int, UpdateListener>> m_listeners;
    int m_lastToken = 0;
};
