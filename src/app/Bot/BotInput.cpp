/*
 * Turns per-frame controls into script lines by comparing each frame with the one before, starting
 * from nothing held.
 */
#include "app/Bot/BotInput.h"

namespace gv {

std::string BotInputTrack::ToScript(const std::string& header) const {
    std::string script;
    size_t start = 0;
    // An empty header writes nothing, while one that ends in a newline adds a last bare comment
    // line.
    while (start <= header.size() && !header.empty()) {
        size_t end = header.find('\n', start);
        if (end == std::string::npos) end = header.size();
        script += "# " + header.substr(start, end - start) + "\n";
        start = end + 1;
    }
    BotInput held;
    for (size_t frame = 0; frame < m_frames.size(); ++frame) {
        const BotInput& now = m_frames[frame];
        // Stick values 0, 1, 1 with jump held only in the third frame give "1 axis Horizontal 1"
        // and "2 down Jump". Controls still held in the last frame get no release line.
        if (now.horizontal != held.horizontal) {
            script += std::to_string(frame) + " axis Horizontal " + std::to_string(now.horizontal) + "\n";
        }
        if (now.jump != held.jump) script += std::to_string(frame) + (now.jump ? " down Jump\n" : " up Jump\n");
        held = now;
    }
    return script;
}

}  // namespace gv
