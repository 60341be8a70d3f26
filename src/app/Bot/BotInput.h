#pragma once
// What the bot does with the controls in one frame: the horizontal stick and the jump button, the
// same virtual axis and button a person moves. The whole run is one of these per frame, and its
// input script says the same with one line per change.

#include <cstdint>
#include <string>
#include <vector>

namespace gv {

struct BotInput {
    int8_t horizontal = 0;  // -1, 0 or +1
    bool jump = false;      // held

    bool operator==(const BotInput&) const = default;
};

class BotInputTrack {
public:
    void Add(BotInput input) { m_frames.push_back(input); }
    void Append(const std::vector<BotInput>& inputs) { m_frames.insert(m_frames.end(), inputs.begin(), inputs.end()); }
    const std::vector<BotInput>& frames() const { return m_frames; }
    size_t size() const { return m_frames.size(); }
    BotInput Last() const { return m_frames.empty() ? BotInput{} : m_frames.back(); }

    // The input script of these frames: "F axis Horizontal V" and "F down Jump" / "F up Jump" at
    // every change, starting from a released stick and button; `header` goes first as comments.
    std::string ToScript(const std::string& header) const;

private:
    std::vector<BotInput> m_frames;
};

}  // namespace gv
