#include "game/Player/SkinEffects.h"

#include "engine/Core/GameObject.h"
#include "game/GVData/Context.h"

void SkinEffects::DeclareMessengerHandlers(HandlerMarks& marks) {
    marks.Add<&SkinEffects::OnSettingsUpdated>(Events::OnSettingsUpdated, PlayThenDisabled);
}

void SkinEffects::Awake() { Messenger::RegisterAll(*this); }

void SkinEffects::Start() { OnSettingsUpdated(); }

void SkinEffects::OnSettingsUpdated() { gameObject().SetActive(Context::Data().GetSettings().skinEffects); }
