#include "game/Player/SkinEffects.h"

#include "engine/Core/GameObject.h"
#include "engine/Core/World.h"
#include "game/GVData/Context.h"

void SkinEffects::DeclareMessengerHandlers(HandlerMarks& marks) {
    marks.Add<&SkinEffects::OnSettingsUpdated>(Events::OnSettingsUpdated, PlayThenDisabled);
}

void SkinEffects::Awake() { Messenger::RegisterAll(*this); }

void SkinEffects::Start() { OnSettingsUpdated(); }

void SkinEffects::OnSettingsUpdated() {
    // The game's start made the context before any level; tools and tests without one show the effects.
    Context* context = world().FindObjectOfType<Context>(true);
    gameObject().SetActive(!context || context->Progress().GetSettings().skinEffects);
}
