#pragma once
// A headless run of the game with an input script, and what its report says: one JSON line each
// for the scenes it entered, the events and analytics it sent, the `ui` lines of the script and the
// errors it logged.

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "Support/GrimvaleProcess.h"

namespace gv::test {

struct HeadlessRun {
    int status = -1;
    std::string report;  // standard output as written
    std::vector<nlohmann::json> lines;

    // The scenes entered, in order.
    std::vector<std::string> Scenes() const {
        std::vector<std::string> scenes;
        for (const nlohmann::json& line : lines) {
            if (line.contains("scene") && !line.contains("end")) scenes.push_back(line["scene"]);
        }
        return scenes;
    }
    // The frame of the first `event`, -1 when it was never sent.
    int FrameOf(const std::string& event) const {
        for (const nlohmann::json& line : lines) {
            if (line.value("event", "") == event) return line["frame"];
        }
        return -1;
    }
    int Count(const std::string& event) const {
        int count = 0;
        for (const nlohmann::json& line : lines) count += line.value("event", "") == event;
        return count;
    }
    // The text shown by the element named `name` in the first `ui` line that has it.
    std::string Shown(const std::string& name) const {
        for (const nlohmann::json& line : lines) {
            if (!line.contains("ui")) continue;
            for (const nlohmann::json& element : line["ui"]) {
                if (element["name"] == name) return element["text"];
            }
        }
        return kNotShown;
    }
    bool ShowsElement(const std::string& name) const { return Shown(name) != kNotShown; }
    // Whether any `ui` line shows this text.
    bool Showed(const std::string& text) const {
        for (const nlohmann::json& line : lines) {
            if (!line.contains("ui")) continue;
            for (const nlohmann::json& element : line["ui"]) {
                if (element["text"] == text) return true;
            }
        }
        return false;
    }
    const nlohmann::json* Analytics(const std::string& name) const {
        for (const nlohmann::json& line : lines) {
            if (line.value("analytics", "") == name) return &line;
        }
        return nullptr;
    }
    std::vector<std::string> Errors() const {
        std::vector<std::string> errors;
        for (const nlohmann::json& line : lines) {
            if (line.value("log", "") == "error") errors.push_back(line["text"]);
        }
        return errors;
    }

    static constexpr const char* kNotShown = "<not shown>";
};

// Plays `script` for `frames` headless with the data folder `folder`/data (and any `extra` options);
// the script, the report and the errors are kept in `folder`.
inline HeadlessRun PlayHeadless(const std::filesystem::path& folder, const std::string& script, int frames,
                                const std::string& extra = "") {
    const std::filesystem::path input = folder / "input.txt";
    std::ofstream(input) << script;
    HeadlessRun run;
    run.status = RunGrimvale("--headless --data-dir '" + (folder / "data").string() + "' --frames " +
                                 std::to_string(frames) + " --input '" + input.string() + "' " + extra,
                             folder / "out.txt", folder / "err.txt");
    run.report = ReadAll(folder / "out.txt");
    std::istringstream lines(run.report);
    for (std::string line; std::getline(lines, line);) {
        if (!line.empty()) run.lines.push_back(nlohmann::json::parse(line));
    }
    return run;
}

}  // namespace gv::test
