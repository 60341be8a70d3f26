/*
 * Applies the saved controls step to its own transform, on waking and again at each settings
 * message.
 */
#include "game/UI/ControlsScaler.h"

#include "engine/Core/Transform.h"
#include "game/GVData/Context.h"

void ControlsScaler::DeclareMessengerHandlers(HandlerMarks& marks) {
    marks.Add<&ControlsScaler::OnSettingsUpdated>(Events::OnSettingsUpdated);
}

void ControlsScaler::Awake() {
    Messenger::RegisterAll(*this);
    // Sizes the control at once instead of waiting for a message; step 6 gives 0.5 + 0.125 x 6 =
    // 1.25.
    OnSettingsUpdated();
}

void ControlsScaler::OnSettingsUpdated() {
    Context* context = Context::Instance();
    if (!context) return;
    const float s = ScaleFor(context->Progress().GetSettings().controlsScale);
    transform().SetLocalScale({s, s, s});
}
