#pragma once
// The game's adapter to the cloud-save and sign-in service. It keeps nothing of its own: the service
// (the folder backend unless another is installed) holds the saves and the sign-in state. Every
// callback reaches the caller on the main thread during a later frame, never from inside the call
// that started the request.

#include <functional>
#include <memory>
#include <string>

#include "engine/Platform/MainThreadQueue.h"
#include "game/Services/Cloud/CloudBackend.h"

class MyCloud {
public:
    using DoneCallback = CloudBackend::DoneCallback;
    using LoadCallback = CloudBackend::LoadCallback;
    using SelectCallback = CloudBackend::SelectCallback;
    using ListCallback = CloudBackend::ListCallback;

    // Whether the service reports a signed-in local user.
    static bool authenticated();
    static void InitServices();
    static void SignIn(DoneCallback done);
    static void SignOut();
    static void ShowSelectUI(bool allowCreateNew, bool allowDelete, SelectCallback done);
    static void Save(const std::string& name, CloudBytes data, CloudBytes png, std::string description,
                     TimeSpan totalPlayTime, DoneCallback done);
    static void Load(const std::string& name, LoadCallback done);
    // The saves of the signed-in user, newest first, for the cloud dialog's list.
    static void ListSaves(ListCallback done);

    // Another service (a test double, a different folder); none goes back to the configured folder.
    static void SetBackend(std::unique_ptr<CloudBackend> backend);
    // Runs the answers that arrived since the last call; the callback pump does this every frame.
    static void DeliverCallbacks();
    static bool HasPendingCallbacks();

private:
    static CloudBackend& Backend();
    static gv::MainThreadQueue& ToMainThread();
    static void EnsurePump();
};
