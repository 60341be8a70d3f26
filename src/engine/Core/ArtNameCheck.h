#pragma once
// Content names its art by text ("enemy/turret", "fx/spark"), and a name the art does not have
// draws nothing without a word. Fields holding such a name are read with Reflector::ArtField, which
// hands the name here: while a check is open (the content check opens one around building every
// template and scene) each unknown name is noted with the file, the object path and the field.
// With no check open nothing is looked up, so the game's own loading pays nothing for it.

#include <functional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace gv {

class ArtNameCheck {
public:
    // Whether the art has a piece of that name.
    using Lookup = std::function<bool(std::string_view name)>;

    explicit ArtNameCheck(Lookup known);
    ~ArtNameCheck();
    ArtNameCheck(const ArtNameCheck&) = delete;
    ArtNameCheck& operator=(const ArtNameCheck&) = delete;

    // Whether a check is open (content is being read to be checked, not only to be used).
    static bool IsOpen();

    // One message per unknown name at each place, in the order they were met.
    const std::vector<std::string>& problems() const { return m_problems; }

    // An art name read from content. Empty names no art (the field's own default picture).
    static void Examine(const std::string& file, const std::string& objectPath, const std::string& field,
                        const std::string& name);

private:
    Lookup m_known;
    std::vector<std::string> m_problems;
    // A template built inside several others is read once for each: one message is enough.
    std::set<std::string, std::less<>> m_reported;
    ArtNameCheck* m_outer;
};

}  // namespace gv
