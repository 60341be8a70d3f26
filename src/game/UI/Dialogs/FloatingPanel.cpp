/*
 * Scales a panel in the world between nothing and full size and borrows the scene's camera while
 * it is up. Show keeps the camera's target and offset in lastTarget and lastOffset for Hide to put
 * back, so the calls are meant to alternate.
 */
#include "game/UI/Dialogs/FloatingPanel.h"

#include "engine/Core/GameObject.h"
#include "engine/Core/Reflector.h"
#include "engine/Tween/Tweens.h"
#include "game/Camera/CameraFollow.h"

void FloatingPanel::Reflect(gv::Reflector& r) {
    r.Field("offsetY", offsetY);
    r.Field("minimizeOnStart", minimizeOnStart);
}

void FloatingPanel::Start() {
    // Gives the first Show a scale of zero to grow from.
    if (minimizeOnStart) transform().SetLocalScale({0.0f, 0.0f, 0.0f});
}

void FloatingPanel::Show() {
    OnShow.Invoke();
    gameObject().SetActive(true);
    gv::Ref<FloatingPanel> self(this);
    gv::Tweens::Scale(transform(), 1.0f, kAnimationSeconds).OnComplete([self] {
        if (FloatingPanel* panel = self.Get()) panel->OnShowed.Invoke();
    });
    if (CameraFollow* camera = CameraFollow::SceneInstance()) {
        lastTarget = camera->target;
        lastOffset = camera->offset;
        camera->SetTarget(&transform());
        camera->offset.y = offsetY;
    }
}

void FloatingPanel::Hide() {
    OnHide.Invoke();
    gv::Ref<FloatingPanel> self(this);
    gv::Tweens::Scale(transform(), 0.0f, kAnimationSeconds).OnComplete([self] {
        // The object is switched off only once the shrinking has ended; doing it earlier would cut
        // the animation short.
        if (FloatingPanel* panel = self.Get()) {
            panel->OnHided.Invoke();
            panel->gameObject().SetActive(false);
        }
    });
    if (CameraFollow* camera = CameraFollow::SceneInstance()) {
        camera->offset = lastOffset;
        gv::GameObject* previous = lastTarget.Get();
        camera->SetTarget(previous ? &previous->transform() : nullptr);
    }
}
