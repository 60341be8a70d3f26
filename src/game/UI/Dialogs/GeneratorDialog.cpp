/*
 * Writes the number of the next generated level into the dialog and starts that level from the
 * play button. Both steps read the same level from the Context data, so they agree as long as it
 * does not change in between.
 */
#include "game/UI/Dialogs/GeneratorDialog.h"

#include "engine/Core/Reflector.h"
#include "game/GVData/Context.h"
#include "game/Helpers/LevelStart.h"
#include "game/Localization/LocalizationManager.h"

void GeneratorDialog::Reflect(gv::Reflector& r) {
    Dialog::Reflect(r);
    r.Field("m_levelTextKey", m_levelTextKey);
    r.Field("m_levelText", m_levelText);
    r.Field("m_playButton", m_playButton);
    r.Field("m_closeButton", m_closeButton);
}

void GeneratorDialog::Awake() {
    Dialog::Awake();
    // Runs at each opening, so the text follows a level that has changed since the last one.
    OnShow.Subscribe(*this, [this] { ShowLevel(); });
    gv::Ref<GeneratorDialog> self(this);
    if (gv::Button* play = m_playButton.Get()) {
        play->onClick.push_back([self] {
            if (GeneratorDialog* dialog = self.Get()) dialog->Play();
        });
    }
    if (gv::Button* close = m_closeButton.Get()) {
        close->onClick.push_back([self] {
            if (GeneratorDialog* dialog = self.Get()) dialog->Hide();
        });
    }
}

void GeneratorDialog::ShowLevel() {
    gv::Text* text = m_levelText.Get();
    LocalizationManager* manager = LocalizationManager::Instance();
    if (!text || !manager) return;
    // The text is one higher than the stored level: a stored 4 is shown as 5, while Play passes on
    // the 4.
    text->text = LocalizationManager::Format(manager->GetTextByKey(m_levelTextKey), Context::Data().GetGenerator().level + 1);
}

void GeneratorDialog::Play() {
    HideImmediately();
    LevelStart::PlayGeneratedLevel(Context::Data().GetGenerator().level);
}
