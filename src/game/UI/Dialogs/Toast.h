#pragma once
// A short notice that shows itself, waits and goes: "Level 3", "Progress saved". It stays for
// `fixedTime` plus `symbolTime` per character of its text (a 10-character text: 2.0 s with the
// defaults); a new notice replaces the shown one at once. The wait runs on game time, so a notice
// waits while the game is paused. It sits beneath every other dialog and takes no keys.

#include <string>
#include <string_view>

#include "engine/Core/Ref.h"
#include "engine/Tween/Sequence.h"
#include "engine/UI/Text.h"
#include "game/UI/Dialogs/Dialog.h"

class Toast : public Dialog {
    GV_COMPONENT(Toast)
public:
    static constexpr float kDefaultFixedSeconds = 0.5f;
    static constexpr float kDefaultSecondsPerSymbol = 0.15f;

    gv::Ref<gv::Text> toastText;
    float fixedTime = kDefaultFixedSeconds;
    float symbolTime = kDefaultSecondsPerSymbol;

    void Reflect(gv::Reflector& r) override;
    void Awake() override;
    void OnDestroy() override;

    // Through the dialog system's toast; nothing happens without one.
    static void Show(const std::string& text);
    static void Show(const std::string& text, float duration);
    static void ShowLocalized(std::string_view textKey);

    // How long a text stays: characters are counted in 16-bit units, as the phones' texts count them.
    float DurationFor(std::string_view text) const;
    void ShowText(const std::string& text, float duration);

protected:
    bool ComesToFront() const override { return false; }

private:
    static Toast* Find();
    void OnActiveSceneChanged();

    gv::Sequence currentSequence;
    int m_sceneChangedSubscription = 0;
};
