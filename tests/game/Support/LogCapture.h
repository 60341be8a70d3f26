/*
 * Registers a sink for its own lifetime and stores each line with its level in arrival order, so
 * tests can compare whole sequences.
 */
#pragma once
// Collects the engine log lines written while it is alive.

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/Core/Log.h"

class LogCapture {
public:
    LogCapture() {
        m_sink = gv::Log::AddSink([this](gv::LogLevel level, std::string_view text) {
            // The view is copied because its text need not outlive the call.
            m_lines.emplace_back(level, std::string(text));
        });
    }
    ~LogCapture() { gv::Log::RemoveSink(m_sink); }
    // The sink holds this object's address, and a copy would remove the same sink twice.
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<std::pair<gv::LogLevel, std::string>>& lines() const { return m_lines; }
    std::vector<std::string> Texts() const {
        std::vector<std::string> texts;
        for (const auto& line : m_lines) texts.push_back(line.second);
        return texts;
    }
    void Clear() { m_lines.clear(); }

private:
    int m_sink = 0;
    std::vector<std::pair<gv::LogLevel, std::string>> m_lines;
};
