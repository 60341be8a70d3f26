/*
 * Writes the countdown digits to the interface text, the world text or both, depending on which
 * references are set. Colour is chosen only with the first digit; the later ones change just the
 * text and so keep it.
 */
#include "game/World/Environment/RespawnAnimationEvents.h"

#include "engine/Core/Reflector.h"
#include "game/GVData/Context.h"

void RespawnAnimationEvents::Reflect(gv::Reflector& r) {
    r.Field("m_text", m_text);
    r.Field("m_worldText", m_worldText);
    r.Field("m_sprintColor", m_sprintColor);
    r.Field("m_coreColor", m_coreColor);
}

void RespawnAnimationEvents::MakeThree() {
    // The level type is read at each countdown, not cached. Types other than Core and Sprint leave
    // the texts in the colour they already have.
    switch (Context::Data().CurrentLevelType()) {
        case GVData::LevelType::Core:
            Tint(m_coreColor);
            break;
        case GVData::LevelType::Sprint:
            Tint(m_sprintColor);
            break;
        default:
            break;
    }
    Show("3");
}

void RespawnAnimationEvents::MakeTwo() {
    Show("2");
}
void RespawnAnimationEvents::MakeOne() {
    Show("1");
}

void RespawnAnimationEvents::Tint(gv::Color color) {
    if (gv::Text* text = m_text.Get()) text->color = color;
    if (gv::TextMesh* text = m_worldText.Get()) text->SetColor(color);
}

void RespawnAnimationEvents::Show(const char* digit) {
    if (gv::Text* text = m_text.Get()) text->text = digit;
    if (gv::TextMesh* text = m_worldText.Get()) text->SetText(digit);
}
