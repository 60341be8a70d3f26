#include "game/Camera/DistortionController.h"

#include "engine/Core/GameObject.h"
#include "engine/Core/World.h"
#include "game/GVData/Context.h"

void DistortionController::DeclareMessengerHandlers(HandlerMarks& marks) {
    marks.Add<&DistortionController::OnSettingsUpdated>(Events::OnSettingsUpdated);
}

void DistortionController::Awake() {
    Messenger::RegisterAll(*this);
}

void DistortionController::Start() {
    distortion = gameObject().GetComponent<Distortion>();
    OnSettingsUpdated();
}

void DistortionController::OnSettingsUpdated() {
    Distortion* pass = distortion.Get();
    if (!pass) return;
    // Tools and tests without the game's context keep the pass as the scene has it.
    Context* context = world().FindObjectOfType<Context>(true);
    if (context) pass->SetEnabled(context->Progress().GetSettings().distortion);
}
