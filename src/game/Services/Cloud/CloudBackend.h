#pragma once
// A cloud-save and sign-in service as MyCloud drives it. A backend may answer from any thread and at
// any later time; MyCloud hands every answer to the main thread.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "game/Common/TimeSpan.h"

using CloudBytes = std::vector<uint8_t>;

struct CloudSave {
    std::string name;
    CloudBytes data;
    CloudBytes png;  // the preview picture
    std::string description;
    TimeSpan totalPlayTime{};
};

// One save as the service lists it: its name and when it was written ("2026-01-02T10:11:12Z", UTC;
// empty when the service does not know).
struct CloudSaveInfo {
    std::string name;
    std::string savedAt;
    bool operator==(const CloudSaveInfo&) const = default;
};

class CloudBackend {
public:
    using DoneCallback = std::function<void(bool success)>;
    using ListCallback = std::function<void(bool success, std::vector<CloudSaveInfo> saves)>;
    using LoadCallback = std::function<void(bool success, CloudBytes data)>;
    using SelectCallback = std::function<void(bool success, std::string saveName)>;

    virtual ~CloudBackend() = default;
    virtual bool IsAuthenticated() const = 0;
    virtual void InitServices() {}
    virtual void SignIn(DoneCallback done) = 0;
    virtual void SignOut() = 0;
    virtual void SelectSave(bool allowCreateNew, bool allowDelete, SelectCallback done) = 0;
    virtual void Save(const CloudSave& save, DoneCallback done) = 0;
    virtual void Load(const std::string& name, LoadCallback done) = 0;
    // The saves there are, newest first. A service that cannot list answers failure.
    virtual void ListSaves(ListCallback done) { done(false, {}); }
};
