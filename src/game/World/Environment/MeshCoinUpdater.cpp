/*
 * Writes the saved coin count into the text mesh on the same object, reading it afresh from the
 * progress data at each interface update.
 */
#include "game/World/Environment/MeshCoinUpdater.h"

#include <string>

#include "engine/Core/GameObject.h"
#include "game/GVData/Context.h"

void MeshCoinUpdater::DeclareMessengerHandlers(HandlerMarks& marks) {
    marks.Add<&MeshCoinUpdater::OnUIUpdated>(Events::OnUIUpdated);
}

void MeshCoinUpdater::Awake() {
    text = gameObject().GetComponent<gv::TextMesh>();
    Messenger::RegisterAll(*this);
    // Fills the sign at once instead of waiting for the first event.
    OnUIUpdated();
}

void MeshCoinUpdater::OnUIUpdated() {
    if (gv::TextMesh* mesh = text.Get()) mesh->SetText(std::to_string(Context::Data().GetMain().coins));
}
