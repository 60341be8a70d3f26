/*
 * Forwards requests to the installed backend and brings the answers back through one main-thread
 * queue. A request with a callback first makes sure the pump exists, then gives the backend a
 * wrapper that only posts the caller's callback; the pump's update drains the queue and runs it.
 * The backend and the queue are function-local statics, built on first use.
 */
#include "game/Services/Cloud/MyCloud.h"

#include <utility>

#include "game/Services/Cloud/CloudCallbackPump.h"
#include "game/Services/Cloud/FolderCloudBackend.h"

namespace {
// Answers the pointer itself by reference, so that SetBackend can replace it; null means the
// folder backend is still to be made.
std::unique_ptr<CloudBackend>& InstalledBackend() {
    static std::unique_ptr<CloudBackend> backend;
    return backend;
}
}  // namespace

CloudBackend& MyCloud::Backend() {
    std::unique_ptr<CloudBackend>& backend = InstalledBackend();
    // The configured folder is read only here, so a changed setting takes effect once SetBackend
    // has been called with null.
    if (!backend) backend = std::make_unique<FolderCloudBackend>(FolderCloudBackend::ConfiguredFolder());
    return *backend;
}

gv::MainThreadQueue& MyCloud::ToMainThread() {
    static gv::MainThreadQueue queue;
    return queue;
}

// Called for its side effect of making the pump, without which posted answers would stay in the
// queue.
void MyCloud::EnsurePump() { CloudCallbackPump::Instance(); }

void MyCloud::SetBackend(std::unique_ptr<CloudBackend> backend) {
    // Answers still queued from the previous backend are dropped, and their callbacks never run.
    ToMainThread().Clear();
    InstalledBackend() = std::move(backend);
}

void MyCloud::DeliverCallbacks() { ToMainThread().Drain(); }
bool MyCloud::HasPendingCallbacks() { return ToMainThread().HasPending(); }

bool MyCloud::authenticated() { return Backend().IsAuthenticated(); }

void MyCloud::InitServices() { Backend().InitServices(); }

void MyCloud::SignIn(DoneCallback done) {
    EnsurePump();
    Backend().SignIn([done = std::move(done)](bool success) {
        // The folder backend answers inside this very call; posting is what still puts the
        // caller's callback off until the queue is drained.
        ToMainThread().Post([done, success] {
            if (done) done(success);
        });
    });
}

void MyCloud::SignOut() { Backend().SignOut(); }

void MyCloud::ShowSelectUI(bool allowCreateNew, bool allowDelete, SelectCallback done) {
    EnsurePump();
    Backend().SelectSave(allowCreateNew, allowDelete, [done = std::move(done)](bool success, std::string name) {
        ToMainThread().Post([done, success, name = std::move(name)] {
            if (done) done(success, name);
        });
    });
}

void MyCloud::Save(const std::string& name, CloudBytes data, CloudBytes png, std::string description,
                   TimeSpan totalPlayTime, DoneCallback done) {
    EnsurePump();
    // The values follow the field order of CloudSave. Data and picture have the same type, so
    // swapping them would still compile. The struct ends with this call, so a backend that works
    // on later must copy what it needs.
    CloudSave save{name, std::move(data), std::move(png), std::move(description), totalPlayTime};
    Backend().Save(save, [done = std::move(done)](bool success) {
        ToMainThread().Post([done, success] {
            if (done) done(success);
        });
    });
}

void MyCloud::Load(const std::string& name, LoadCallback done) {
    EnsurePump();
    Backend().Load(name, [done = std::move(done)](bool success, CloudBytes bytes) {
        // Without mutable the captured bytes would be const, and the move would quietly copy the
        // whole save.
        ToMainThread().Post([done, success, bytes = std::move(bytes)]() mutable {
            if (done) done(success, std::move(bytes));
        });
    });
}

void MyCloud::ListSaves(ListCallback done) {
    EnsurePump();
    Backend().ListSaves([done = std::move(done)](bool success, std::vector<CloudSaveInfo> saves) {
        ToMainThread().Post([done, success, saves = std::move(saves)]() mutable {
            if (done) done(success, std::move(saves));
        });
    });
}
