/*
 * Polls one settings file and answers lookups from the last values that parsed. Update calls
 * Refresh at most once per interval; Refresh compares the file's stamp with the remembered one,
 * and Reload reads the file only when they differ. Listeners are told by Update alone, so the
 * first read in Awake and a direct call of Refresh change values without telling them.
 */
#include "game/Services/RemoteSettings/RemoteSettings.h"

#include <system_error>

#include "engine/Core/Time.h"
#include "engine/Platform/AtomicFile.h"
#include "engine/Platform/DataFolder.h"
#include "game/Common/GVDebug.h"

namespace fs = std::filesystem;

namespace {
constexpr std::string_view kUnreadableMessage = "remote-settings.json cannot be read; keeping the last values";
constexpr std::string_view kMalformedMessage =
    "remote-settings.json is not a JSON object of settings; keeping the last values";
}  // namespace

fs::path RemoteSettings::FilePath() { return gv::DataFolder::Path() / kFileName; }

int32_t RemoteSettings::GetInt(std::string_view key, int32_t defaultValue) {
    RemoteSettings* settings = Instance();
    return settings ? settings->m_values.GetInt(key, defaultValue) : defaultValue;
}

int RemoteSettings::Subscribe(UpdateListener listener) {
    RemoteSettings* settings = Instance();
    if (!settings || !listener) return 0;
    // Tokens count up from 1, which leaves 0 free to mean that nothing was subscribed.
    settings->m_listeners.emplace_back(++settings->m_lastToken, std::move(listener));
    return settings->m_lastToken;
}

void RemoteSettings::Unsubscribe(int token) {
    // Takes the stored instance and not Instance, so that unsubscribing does not make the service.
    RemoteSettings* settings = m_instance.Get();
    if (!settings || token == 0) return;
    std::erase_if(settings->m_listeners, [token](const auto& entry) { return entry.first == token; });
}

void RemoteSettings::Awake() {
    Refresh();
    m_nextPollSeconds = gv::Time::UnscaledTime() + kPollIntervalSeconds;
}

void RemoteSettings::Update() {
    const double now = gv::Time::UnscaledTime();
    if (now < m_nextPollSeconds) return;
    // Counted from now and not from the missed time, so a long pause leads to one poll: due at 5.0
    // but run at 8.3, the next is due at 9.3.
    m_nextPollSeconds = now + kPollIntervalSeconds;
    if (Refresh()) NotifyListeners();
}

RemoteSettings::FileStamp RemoteSettings::StampOf(const fs::path& path) {
    FileStamp stamp;
    std::error_code error;
    if (!fs::is_regular_file(path, error)) return stamp;
    stamp.time = fs::last_write_time(path, error);
    if (error) return stamp;
    stamp.size = fs::file_size(path, error);
    if (error) return stamp;
    // Set last, so a file that vanishes between these calls counts as absent.
    stamp.exists = true;
    return stamp;
}

bool RemoteSettings::Refresh() {
    const fs::path path = FilePath();
    const FileStamp stamp = StampOf(path);
    // A fresh m_stamp equals that of an absent file, so starting without the file does nothing.
    if (stamp == m_stamp) return false;
    return Reload(path, stamp);
}

bool RemoteSettings::Reload(const fs::path& path, const FileStamp& stamp) {
    // Remembered before the read, so a malformed file logs its error once and not at every poll;
    // it is tried again when its time or size changes.
    m_stamp = stamp;
    if (!stamp.exists) {
        // Removing a file that held no settings is no change for the listeners.
        const bool hadValues = !m_values.empty();
        m_values = RemoteValues{};
        return hadValues;
    }
    std::string text;
    if (!gv::AtomicFile::Read(path, text)) {
        GVDebug::LogErrorLine("RemoteSettings", kUnreadableMessage);
        return false;
    }
    std::optional<RemoteValues> parsed = RemoteValues::Parse(text);
    if (!parsed) {
        GVDebug::LogErrorLine("RemoteSettings", kMalformedMessage);
        return false;
    }
    // A file saved again with the same settings has a new stamp but tells nobody.
    if (*parsed == m_values) return false;
    m_values = std::move(*parsed);
    return true;
}

void RemoteSettings::NotifyListeners() {
    // A listener may subscribe or unsubscribe while being told; it works on a copy of the list.
    const std::vector<std::pair<int, UpdateListener>> listeners = m_listeners;
    // Since the copy is walked, a listener added during the round is first told at the next
    // change.
    for (const auto& entry : listeners) entry.second();
}
