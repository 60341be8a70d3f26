#pragma once
// A level's overlay: the pause button (and Esc, the phone's Back key, a controller's Start), and the
// help button, shown while a rewarded advertisement is ready; once the help is earned the pointer to
// the exit appears and the help button goes for the rest of the level.

#include "engine/Core/Component.h"
#include "engine/Core/Ref.h"
#include "engine/Core/Routine.h"
#include "engine/UI/Button.h"
#include "game/Messenger/Messenger.h"

class PauseDialog;
class HelpDialog;

class SceneUI : public gv::Component {
    GV_COMPONENT(SceneUI)
    MESSENGER_LISTENER(SceneUI)
public:
    void Reflect(gv::Reflector& r) override;
    void Awake() override;
    void Update() override;

    void OnPauseClicked();
    void OnHelpClicked();
    void OnHelpActivated();

    gv::Ref<PauseDialog> pauseDialog;
    gv::Ref<HelpDialog> helpDialog;
    gv::Ref<gv::GameObject> exitIcon;
    gv::Ref<gv::GameObject> helpButton;

private:
    gv::Routine CheckAdvertisement();

    gv::Ref<gv::Button> m_pauseButton;
};
