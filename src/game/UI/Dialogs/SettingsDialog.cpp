/*
 * Carries values both ways between the progress settings and the controls. Enabling the dialog
 * copies the settings onto the controls; after that each control's handler writes its new value
 * straight into the settings, and some also pass it to the audio manager or announce it through
 * the Messenger. Nothing is saved until the dialog is disabled. The language goes its own way,
 * through the localization manager rather than these settings.
 */
#include "game/UI/Dialogs/SettingsDialog.h"

#include "engine/Core/GameObject.h"
#include "engine/Core/Reflector.h"
#include "game/Audio/AudioManager.h"
#include "game/GVData/Context.h"
#include "game/Localization/LocalizationManager.h"
#include "game/Messenger/Messenger.h"
#include "game/UI/Toggle.h"

void SettingsDialog::Reflect(gv::Reflector& r) {
    Dialog::Reflect(r);
    r.Field("m_musicSlider", m_musicSlider);
    r.Field("m_soundSlider", m_soundSlider);
    r.Field("m_controlsSlider", m_controlsSlider);
    r.Field("m_bloodToggle", m_bloodToggle);
    r.Field("m_distortionToggle", m_distortionToggle);
    r.Field("m_trailToggle", m_trailToggle);
    r.Field("m_languageButtons", m_languageButtons);
    r.Field("m_chosenLanguageColor", m_chosenLanguageColor);
    r.Field("m_otherLanguageColor", m_otherLanguageColor);
    r.Field("m_closeButton", m_closeButton);
}

void SettingsDialog::Awake() {
    Dialog::Awake();
    // The slider and button handlers hold this reference and look the dialog up at each call, so
    // they do nothing once it no longer yields one.
    gv::Ref<SettingsDialog> self(this);
    // Turns a member function into a slider listener, so the three sliders share the same lookup
    // and null test.
    auto onSlider = [self](void (SettingsDialog::*handler)(float)) {
        return [self, handler](float value) {
            if (SettingsDialog* dialog = self.Get()) (dialog->*handler)(value);
        };
    };
    if (gv::Slider* slider = m_musicSlider.Get()) slider->onValueChanged.push_back(onSlider(&SettingsDialog::MusicVolumeChanged));
    if (gv::Slider* slider = m_soundSlider.Get()) slider->onValueChanged.push_back(onSlider(&SettingsDialog::SoundVolumeChanged));
    if (gv::Slider* slider = m_controlsSlider.Get()) {
        slider->onValueChanged.push_back(onSlider(&SettingsDialog::ControlsScaleChanged));
    }
    auto onToggle = [this](Tarn::UI::Toggle* toggle, void (SettingsDialog::*handler)(bool)) {
        // A toggle that is not assigned is skipped, as the sliders and buttons are, so a layout
        // may leave controls out.
        if (!toggle) return;
        toggle->StateChanged.Subscribe(*this, [this, handler](bool state) { (this->*handler)(state); });
    };
    onToggle(m_bloodToggle.Get(), &SettingsDialog::BloodToggleChanged);
    onToggle(m_distortionToggle.Get(), &SettingsDialog::DistortionToggleChanged);
    onToggle(m_trailToggle.Get(), &SettingsDialog::SkinTrailToggleChanged);
    for (const gv::Ref<gv::Button>& ref : m_languageButtons) {
        gv::Button* button = ref.Get();
        if (!button) continue;
        // Copied, so the handler owns its text and does not depend on the button's object.
        // ShowLanguage compares the object's current name instead, so renaming the object later
        // would part the click from the highlight.
        const std::string language = button->gameObject().name();
        button->onClick.push_back([self, language] {
            if (SettingsDialog* dialog = self.Get()) dialog->LanguageChanged(language);
        });
    }
    if (gv::Button* close = m_closeButton.Get()) {
        close->onClick.push_back([self] {
            if (SettingsDialog* dialog = self.Get()) dialog->Hide();
        });
    }
}

// Runs at each enabling, not just the first, so settings changed elsewhere in the meantime are
// picked up.
void SettingsDialog::OnEnable() { ShowSavedValues(); }

// The handlers change the settings in memory only; this is the one place in the dialog that calls
// Save, so a drag along a slider does not save at every step.
void SettingsDialog::OnDisable() {
    if (Context* context = Context::Instance()) context->Save();
}

void SettingsDialog::ShowSavedValues() {
    Context* context = Context::Instance();
    if (!context) return;
    const GVData::Settings& settings = context->Progress().GetSettings();
    // Has to be set before the first SetValue and cleared after the last. The slider handlers
    // return at once while it is set, so a change notice raised by SetValue neither writes back
    // into the settings being read nor reaches the audio manager or the Messenger.
    m_showing = true;
    if (gv::Slider* slider = m_musicSlider.Get()) slider->SetValue(settings.music);
    if (gv::Slider* slider = m_soundSlider.Get()) slider->SetValue(settings.sound);
    if (gv::Slider* slider = m_controlsSlider.Get()) slider->SetValue(settings.controlsScale);
    if (Tarn::UI::Toggle* toggle = m_bloodToggle.Get()) toggle->SetState(settings.blood);
    if (Tarn::UI::Toggle* toggle = m_distortionToggle.Get()) toggle->SetState(settings.distortion);
    if (Tarn::UI::Toggle* toggle = m_trailToggle.Get()) toggle->SetState(settings.skinEffects);
    m_showing = false;
    // Needs no guard, as it only tints the buttons and raises no change of language.
    ShowLanguage();
}

void SettingsDialog::ShowLanguage() {
    LocalizationManager* manager = LocalizationManager::Instance();
    if (!manager) return;
    // The highlight depends on an exact match between this name and the name of a button's object.
    // If none matches, all the buttons get the other colour.
    const std::string_view chosen = gv::LanguageName(manager->Language());
    for (const gv::Ref<gv::Button>& ref : m_languageButtons) {
        if (gv::Button* button = ref.Get()) {
            button->SetTintColors(button->gameObject().name() == chosen ? m_chosenLanguageColor : m_otherLanguageColor);
        }
    }
}

void SettingsDialog::MusicVolumeChanged(float value) {
    if (m_showing) return;
    // The audio manager is optional; the value is stored even when there is none to hear it.
    if (auto* audio = Tarn::Audio::AudioManager::Instance()) audio->SetGlobalMusicVolume(value);
    Context::Data().GetSettings().music = value;
}

void SettingsDialog::SoundVolumeChanged(float value) {
    if (m_showing) return;
    if (auto* audio = Tarn::Audio::AudioManager::Instance()) audio->SetGlobalSoundsVolume(value);
    Context::Data().GetSettings().sound = value;
}

void SettingsDialog::ControlsScaleChanged(float value) {
    if (m_showing) return;
    Context::Data().GetSettings().controlsScale = value;
    // Sent after the value is stored, so a listener that reads the settings while handling the
    // event finds the new one.
    Messenger::Invoke(Events::OnSettingsUpdated);
}

// Unlike the distortion and trail handlers this one sends no event, so code that depends on the
// blood setting has to read it when needed.
void SettingsDialog::BloodToggleChanged(bool state) { Context::Data().GetSettings().blood = state; }

void SettingsDialog::DistortionToggleChanged(bool state) {
    Context::Data().GetSettings().distortion = state;
    Messenger::Invoke(Events::OnSettingsUpdated);
}

void SettingsDialog::SkinTrailToggleChanged(bool state) {
    Context::Data().GetSettings().skinEffects = state;
    Messenger::Invoke(Events::OnSettingsUpdated);
}

void SettingsDialog::LanguageChanged(const std::string& name) {
    // The highlight moves only when the manager accepts the name; otherwise the buttons keep their
    // colours.
    if (LocalizationManager* manager = LocalizationManager::Instance(); manager && manager->SetLanguageByName(name)) {
        ShowLanguage();
    }
}
