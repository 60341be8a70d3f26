#pragma once
// Animations of interface elements: slide, grow and fade. They run on real time, so menus and
// dialogs move while the game is paused with its time scale at 0; each is tied to its element's
// object and ends quietly with it.
//
//     UITweens::Scale(dialog, 1.0f, 0.15f).SetEase(Ease::OutSine).OnComplete([this] { Shown(); });

#include "engine/Math/Vec2.h"
#include "engine/Tween/Tween.h"

namespace gv {

class RectTransform;
class CanvasGroup;
class Graphic;

class UITweens {
public:
    // To an anchored position (reference pixels).
    static Tween Move(RectTransform& rect, Vec2 anchoredPosition, float durationSeconds);
    // The element's (and its children's) scale about its pivot.
    static Tween Scale(RectTransform& rect, float uniform, float durationSeconds);
    static Tween Fade(CanvasGroup& group, float alpha, float durationSeconds);
    static Tween Fade(Graphic& graphic, float alpha, float durationSeconds);
};

}  // namespace gv
