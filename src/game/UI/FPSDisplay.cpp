/*
 * Every update blends the latest unscaled frame time into a running value, formats it into the
 * "Fps" entry and joins all entries of the map into one text, a line each.
 */
#include "game/UI/FPSDisplay.h"

#include <cstdio>

#include "engine/Core/GameObject.h"
#include "engine/Core/Time.h"

void FPSDisplay::Awake() {
    RegisterSceneInstance();
    textUI = gameObject().GetComponent<gv::Text>();
    strings = {{"Fps", ""}};
    m_line.reserve(64);
}

namespace {

// "16.7 ms (60 fps)" into the buffer; no frame time yet reads 0 fps.
void Format(float seconds, char (&buffer)[48]) {
    const double fps = seconds > 0.0f ? 1.0 / static_cast<double>(seconds) : 0.0;
    std::snprintf(buffer, sizeof buffer, "%.1f ms (%.0f fps)", static_cast<double>(seconds) * 1000.0, fps);
}

}  // namespace

std::string FPSDisplay::FormatFrameTime(float seconds) {
    char buffer[48];
    Format(seconds, buffer);
    return buffer;
}

void FPSDisplay::Update() {
    // Moves a tenth of the way to the new time. Starting from 0, steady 16.7 ms frames read 1.7,
    // then 3.2 ms, so the first frames show too high a rate.
    deltaTime += (gv::Time::UnscaledDeltaTime() - deltaTime) * kSmoothing;
    char buffer[48];
    Format(deltaTime, buffer);
    strings["Fps"].assign(buffer);
    m_line.clear();
    // A std::map runs in key order, so further entries would appear sorted by key.
    for (const auto& [key, value] : strings) {
        m_line += key;
        m_line += ": ";
        m_line += value;
        m_line += '\n';
    }
    if (gv::Text* text = textUI.Get(); text && text->text != m_line) text->text = m_line;
}
