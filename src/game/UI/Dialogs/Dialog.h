#pragma once
// Every window of the game: a panel that opens by growing from nothing to full size and closes by
// shrinking back, announcing each phase (OnShow, OnShown, OnHide, OnHided). The animations run on
// real time, so dialogs move while the game is paused.
//
// A dialog's object is its whole screen: usually a dim blocker over everything behind, with the
// panel that grows (`m_panel`) on it. A FocusScope on the same object makes the dialog answerable by
// keys and a controller and keeps the level's character from them while it is open; Esc, Back and B
// then reach OnBack, which closes the dialog unless a kind of dialog answers otherwise.
//
// Show and Hide asked for by a click or a key (while the interface hands out the frame's input) are
// applied at the end of the frame, through the DialogSystem, so a button never pulls its own dialog
// away in the middle of its click.

#include "engine/Core/Component.h"
#include "engine/Core/Ref.h"
#include "engine/Input/NavigationCommand.h"
#include "engine/Tween/Ease.h"
#include "engine/Tween/Sequence.h"
#include "game/Common/CallbackList.h"

namespace gv {
class FocusScope;
}

class Dialog : public gv::Component {
    GV_COMPONENT(Dialog)
public:
    static constexpr float kDefaultAnimationSeconds = 0.15f;

    float animationTime = kDefaultAnimationSeconds;
    gv::Ease showEase = gv::Ease::OutSine;
    gv::Ease hideEase = gv::Ease::InSine;

    CallbackList<> OnShow;
    CallbackList<> OnShown;
    CallbackList<> OnHide;
    CallbackList<> OnHided;

    void Reflect(gv::Reflector& r) override;
    void Awake() override;

    // Open or opening (true from Show until the shrink of a Hide has finished).
    bool IsActive() const { return m_isActive; }
    void Show();
    void Hide();
    // Closed at once: no callbacks, no animation stopped.
    void HideImmediately();

    // The part that grows and shrinks.
    gv::Transform& panel() const;

protected:
    // Esc, Back, B (and a controller's Start) while the dialog leads: closes it.
    virtual void OnBack(gv::NavigationCommand command);
    // Whether a shown dialog comes to the front of the others (a notice stays beneath them).
    virtual bool ComesToFront() const { return true; }

private:
    void ShowNow();
    void HideNow();
    void CloseNow();
    void SetScopeOpen(bool open);

    bool m_isActive = false;
    gv::Sequence m_animation;
    gv::Ref<gv::GameObject> m_panel;  // none: the dialog's own object grows
    gv::Ref<gv::FocusScope> m_scope;
};
