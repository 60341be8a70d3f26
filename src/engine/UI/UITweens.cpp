/*
 * Wraps an interface element's position, scale or opacity in a tween and returns it, so the caller
 * can chain easing and callbacks. Move and the two Fade overloads read and write through a Ref and
 * bind the tween with SetTarget; Scale hands the work to the general transform tween.
 */
#include "engine/UI/UITweens.h"

#include "engine/Core/GameObject.h"
#include "engine/Tween/Tweens.h"
#include "engine/UI/CanvasGroup.h"
#include "engine/UI/Graphic.h"
#include "engine/UI/RectTransform.h"

namespace gv {

// The setters reach the component through a weak handle: the tween is tied to the object, but a
// component removed on its own must not be written to.
Tween UITweens::Move(RectTransform& rect, Vec2 anchoredPosition, float durationSeconds) {
    Ref<RectTransform> target = &rect;
    // With the component gone the getter answers zero, so the tween can still be read without
    // touching a dead object.
    Tween tween = Tweens::ToVec2([target] { return target ? target->anchoredPosition : Vec2{}; },
                                 [target](Vec2 v) {
                                     if (RectTransform* r = target.Get()) r->anchoredPosition = v;
                                 },
                                 anchoredPosition, durationSeconds);
    tween.SetTarget(rect).SetUpdate(true);
    return tween;
}

Tween UITweens::Scale(RectTransform& rect, float uniform, float durationSeconds) {
    // No Ref or SetTarget here: the tween is made on the transform, and this method adds just the
    // real-time update.
    Tween tween = Tweens::Scale(rect.transform(), uniform, durationSeconds);
    tween.SetUpdate(true);
    return tween;
}

Tween UITweens::Fade(CanvasGroup& group, float alpha, float durationSeconds) {
    Ref<CanvasGroup> target = &group;
    Tween tween = Tweens::To([target] { return target ? target->alpha : 0.0f; },
                             [target](float a) {
                                 if (CanvasGroup* g = target.Get()) g->alpha = a;
                             },
                             alpha, durationSeconds);
    tween.SetTarget(group).SetUpdate(true);
    return tween;
}

Tween UITweens::Fade(Graphic& graphic, float alpha, float durationSeconds) {
    Ref<Graphic> target = &graphic;
    Tween tween = Tweens::To([target] { return target ? target->color.a : 0.0f; },
                             [target](float a) {
                                 // Writing just the alpha channel leaves red, green and blue to
                                 // whoever else changes the colour during the fade.
                                 if (Graphic* g = target.Get()) g->color.a = a;
                             },
                             alpha, durationSeconds);
    tween.SetTarget(graphic).SetUpdate(true);
    return tween;
}

}  // namespace gv
