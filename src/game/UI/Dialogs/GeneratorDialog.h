#pragma once
// The endless series: shows which generated level is next and starts it.

#include <string>

#include "engine/Core/Ref.h"
#include "engine/UI/Button.h"
#include "engine/UI/Text.h"
#include "game/UI/Dialogs/Dialog.h"

class GeneratorDialog : public Dialog {
    GV_COMPONENT(GeneratorDialog)
public:
    void Reflect(gv::Reflector& r) override;
    void Awake() override;

    void Play();

private:
    void ShowLevel();

    std::string m_levelTextKey;
    gv::Ref<gv::Text> m_levelText;
    gv::Ref<gv::Button> m_playButton;
    gv::Ref<gv::Button> m_closeButton;
};
