#pragma once
// Runs the bot over many levels at once: one `grimvale bot` process per level, as many at a time as
// asked (each level is independent), and prints the table of what each run reported.

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace gv {

class BotSurvey {
public:
    struct Entry {
        std::string label;                    // the level number or the map's name
        std::vector<std::string> arguments;   // after "grimvale bot"
        nlohmann::json report;                // the run's JSON line; null when it printed none
    };

    void Add(std::string label, std::vector<std::string> arguments);
    // Runs every entry with at most `jobs` processes at a time; answers false when a process could
    // not be started.
    bool Run(int jobs);
    // The table (one row per entry, in the order added) and a closing summary line.
    std::string Table(double seconds, int jobs) const;
    const std::vector<Entry>& entries() const { return m_entries; }
    int FinishedCount() const;

private:
    std::vector<Entry> m_entries;
};

}  // namespace gv
