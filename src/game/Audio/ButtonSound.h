#pragma once
// A click for the interface's buttons: the button on its own object and every button below it
// (so one on a dialog's root covers the whole dialog) play the clip when clicked, in the interface
// channel, through the audio manager's own speaker, so a button that closes its dialog or changes
// the scene is still heard. A button below with a ButtonSound of its own plays only that one.
// Without a clip set it plays the game's "click". Buttons made later by code get theirs from
// AddClick.

#include "engine/Audio/AudioClipField.h"
#include "engine/Core/Component.h"

namespace gv {
class Button;
class GameObject;
}

namespace Tarn::Audio {

class ButtonSound : public gv::Component {
    GV_COMPONENT(ButtonSound)
public:
    static constexpr std::string_view kFullTypeName = "Tarn.Audio.ButtonSound";

    static constexpr const char* kDefaultClip = "click";

    const gv::AudioClip* clip = nullptr;

    // Makes the button play the clip (the default click when none) on every click.
    static void AddClick(gv::Button& button, const gv::AudioClip* clip = nullptr);

    void Reflect(gv::Reflector& r) override;
    void Awake() override;

private:
    bool CoveredCloser(const gv::GameObject& buttonObject) const;
};

}  // namespace Tarn::Audio
