/*
 * Puts the chosen head, body and legs together into one skin for the object's skeleton graphic.
 * The first Start and each OnPlayerSkinSelected message take the same path, which reads the look
 * afresh from the progress.
 */
#include "game/UI/MenuCharacter.h"

#include "engine/Core/GameObject.h"
#include "engine/Skeleton/SkeletonGraphic.h"
#include "game/GVData/Context.h"
#include "game/Messenger/Messenger.h"
#include "game/Player/CharacterLook.h"

void MenuCharacter::DeclareMessengerHandlers(HandlerMarks& marks) {
    marks.Add<&MenuCharacter::OnPlayerSkinSelected>(Events::OnPlayerSkinSelected);
}

void MenuCharacter::Awake() { Messenger::RegisterAll(*this); }

void MenuCharacter::OnPlayerSkinSelected() { Start(); }

void MenuCharacter::Start() {
    auto* graphic = gameObject().GetComponent<gv::SkeletonGraphic>();
    Context* context = Context::Instance();
    // Without graphic, rig data or context the character keeps its present skin.
    if (!graphic || !graphic->data() || !context) return;
    const GVData::Skin& skin = context->Progress().GetSkin();
    graphic->ChangeSkin(CharacterLook::Assemble(*graphic->data(), skin.head, skin.body, skin.legs));
}
