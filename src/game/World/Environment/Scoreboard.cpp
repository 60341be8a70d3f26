/*
 * Counts goals and writes the total to the text mesh, beginning with the starting count on the
 * first frame.
 */
#include "game/World/Environment/Scoreboard.h"

#include <string>

#include "engine/Core/Reflector.h"

void Scoreboard::Reflect(gv::Reflector& r) { r.Field("m_scoreText", m_scoreText); }

void Scoreboard::Start() { Show(); }

void Scoreboard::Increase() {
    ++m_score;
    Show();
}

void Scoreboard::Show() {
    if (gv::TextMesh* text = m_scoreText.Get()) text->SetText(std::to_string(m_score));
}
