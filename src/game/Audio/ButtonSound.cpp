/*
 * Awake gathers the buttons from its own object downwards, skips those CoveredCloser reports, and
 * has AddClick append a sound callback to the rest.
 */
#include "game/Audio/ButtonSound.h"

#include <vector>

#include "engine/Audio/AudioClips.h"
#include "engine/Core/GameObject.h"
#include "engine/Core/Reflector.h"
#include "engine/Core/Transform.h"
#include "engine/UI/Button.h"
#include "game/Audio/AudioManager.h"

namespace Tarn::Audio {

void ButtonSound::Reflect(gv::Reflector& r) { r.Field("clip", clip); }

// Whether a ButtonSound nearer to the button than this one (a panel inside the dialog) speaks for it.
bool ButtonSound::CoveredCloser(const gv::GameObject& buttonObject) const {
    // The climb stops short of this object, so the component never counts as covering itself,
    // while a ButtonSound on a button further down does.
    for (const gv::Transform* at = &buttonObject.transform(); at && &at->gameObject() != &gameObject(); at = at->parent()) {
        if (at->gameObject().GetComponent<ButtonSound>()) return true;
    }
    return false;
}

void ButtonSound::AddClick(gv::Button& button, const gv::AudioClip* clip) {
    const gv::AudioClip* sound = clip ? clip : gv::AudioClips::Find(kDefaultClip);
    if (!sound) return;
    // The clip is settled once, when the callback is made, but the manager is looked up on each
    // click, so a click without a manager is simply silent.
    button.onClick.push_back([sound] {
        if (AudioManager* manager = AudioManager::Instance()) manager->PlayOneShot(sound, AudioType::UISound);
    });
}

void ButtonSound::Awake() {
    std::vector<gv::Button*> buttons;
    gameObject().GetComponentsInChildren<gv::Button>(buttons, true);
    for (gv::Button* button : buttons) {
        if (!CoveredCloser(button->gameObject())) AddClick(*button, clip);
    }
}

}  // namespace Tarn::Audio
