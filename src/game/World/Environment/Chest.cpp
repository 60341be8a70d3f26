/*
 * Loops a scale tween on the picture from Start on, and on an entry that PickUp::Take accepts
 * opens the chest in the progress, passes the result to the dialog and destroys the object.
 */
#include "game/World/Environment/Chest.h"

#include "engine/Core/GameObject.h"
#include "engine/Core/Reflector.h"
#include "engine/Core/World.h"
#include "engine/Tween/Ease.h"
#include "engine/Tween/Tweens.h"
#include "game/GVData/Context.h"
#include "game/UI/Dialogs/ChestDialog.h"
#include "game/World/Environment/PickUp.h"

namespace {
constexpr gv::Vec3 kStretched{1.0f, 1.05f, 1.0f};
constexpr gv::Vec3 kSquashed{1.05f, 0.95f, 1.0f};
// Time of one way only; a full breath takes 0.5 seconds.
constexpr float kHalfBreathSeconds = 0.25f;
}  // namespace

void Chest::Reflect(gv::Reflector& r) {
    r.Field("id", id);
    r.Field("content", content);
}

void Chest::Start() {
    gv::GameObject* picture = content.Get();
    if (!picture) return;
    // The loop ends at this scale, so starting from it keeps each repeat free of a jump.
    picture->transform().SetLocalScale(kStretched);
    auto breath = gv::Tweens::Sequence();
    breath.Append(gv::Tweens::Scale(picture->transform(), kSquashed, kHalfBreathSeconds).SetEase(gv::Ease::InOutSine))
        .Append(gv::Tweens::Scale(picture->transform(), kStretched, kHalfBreathSeconds).SetEase(gv::Ease::InOutSine))
        .SetLoops(-1)
        .SetTarget(*picture);
}

void Chest::OnTriggerEnter2D(gv::Collider2D& /*other*/) {
    // A refused entry leaves the chest as it was, neither opened nor removed.
    if (!PickUp::Take(*this)) return;
    // The chest screen gives what the chest holds, the first time it is opened only.
    ChestDialog::ShowForChest(Context::Instance()->OpenChest(id));
    world().Destroy(&gameObject());
}
