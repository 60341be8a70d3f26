#pragma once
// A sign in the level's world that pops up from nothing and turns the camera to itself while it is
// shown, lifted by `offsetY`; hiding it shrinks it away and gives the camera back its earlier target
// and offset. Its animations run on game time (0.15 s). A second Show before a Hide remembers the
// panel itself as the camera's earlier target, as the two calls ask.

#include "engine/Core/Component.h"
#include "engine/Core/Ref.h"
#include "engine/Math/Vec3.h"
#include "engine/Tween/Tween.h"
#include "game/Common/CallbackList.h"

class FloatingPanel : public gv::Component {
    GV_COMPONENT(FloatingPanel)
public:
    static constexpr float kAnimationSeconds = 0.15f;

    float offsetY = 0.0f;
    bool minimizeOnStart = true;

    CallbackList<> OnShow;
    CallbackList<> OnShowed;
    CallbackList<> OnHide;
    CallbackList<> OnHided;

    void Reflect(gv::Reflector& r) override;
    void Start() override;

    void Show();
    void Hide();

    gv::Vec3 lastOffset;
    gv::Ref<gv::GameObject> lastTarget;
};
