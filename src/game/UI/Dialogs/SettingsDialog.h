#pragma once
// The settings: music and sound volumes, the size of the on-screen controls, blood, screen
// distortion and the character's trail, and the language, switched at once. Opening it shows the
// saved values; closing it saves them. The volumes reach the audio manager as the sliders move.

#include <string>
#include <string_view>
#include <vector>

#include "engine/Core/Ref.h"
#include "engine/UI/Button.h"
#include "engine/UI/Slider.h"
#include "game/UI/Dialogs/Dialog.h"

namespace Tarn::UI {
class Toggle;
}

class SettingsDialog : public Dialog {
    GV_COMPONENT(SettingsDialog)
public:
    void Reflect(gv::Reflector& r) override;
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    void MusicVolumeChanged(float value);
    void SoundVolumeChanged(float value);
    void ControlsScaleChanged(float value);
    void BloodToggleChanged(bool state);
    void DistortionToggleChanged(bool state);
    void SkinTrailToggleChanged(bool state);
    // A language by its name ("English", "Russian"); any other text is ignored.
    void LanguageChanged(const std::string& name);

    // Shows the saved values on the controls without changing anything.
    void ShowSavedValues();

private:
    void ShowLanguage();

    gv::Ref<gv::Slider> m_musicSlider;
    gv::Ref<gv::Slider> m_soundSlider;
    gv::Ref<gv::Slider> m_controlsSlider;
    gv::Ref<Tarn::UI::Toggle> m_bloodToggle;
    gv::Ref<Tarn::UI::Toggle> m_distortionToggle;
    gv::Ref<Tarn::UI::Toggle> m_trailToggle;
    // Each button chooses the language its object is named after; the chosen one stands out.
    std::vector<gv::Ref<gv::Button>> m_languageButtons;
    gv::Color m_chosenLanguageColor = gv::Color::White();
    gv::Color m_otherLanguageColor = gv::Color::White();
    gv::Ref<gv::Button> m_closeButton;
    // While the saved values are being shown, the controls' change notices change nothing.
    bool m_showing = false;
};
