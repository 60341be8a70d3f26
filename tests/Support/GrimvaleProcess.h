#pragma once
// Running the game's own executable from a test, as a player or a script does, and reading what it
// wrote: its exit status, its output files, the size of a picture it drew.

#include <sys/wait.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>

namespace gv::test {

inline std::string ReadAll(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Exit status; standard output and error go to the given files.
inline int RunGrimvale(const std::string& arguments, const std::filesystem::path& out,
                       const std::filesystem::path& err) {
    const std::string command =
        std::string("'") + GRIMVALE_BINARY + "' " + arguments + " >'" + out.string() + "' 2>'" + err.string() + "'";
    const int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// The same, ended after `timeoutSeconds` (status 124 then): for runs that could hang for good.
inline int RunGrimvale(const std::string& arguments, const std::filesystem::path& out,
                       const std::filesystem::path& err, int timeoutSeconds) {
    const std::string command = "timeout --kill-after=5 " + std::to_string(timeoutSeconds) + " '" +
                                GRIMVALE_BINARY + "' " + arguments + " >'" + out.string() + "' 2>'" + err.string() + "'";
    const int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Exit status only; what it prints is thrown away.
inline int RunGrimvale(const std::string& arguments) { return RunGrimvale(arguments, "/dev/null", "/dev/null"); }

// Width and height from a PNG's header; (0, 0) when the file is not a PNG.
inline std::pair<uint32_t, uint32_t> PngSize(const std::filesystem::path& file) {
    const std::string bytes = ReadAll(file);
    if (bytes.size() < 24 || bytes.substr(1, 3) != "PNG") return {0, 0};
    auto word = [&](size_t at) {
        return (uint32_t(uint8_t(bytes[at])) << 24) | (uint32_t(uint8_t(bytes[at + 1])) << 16) |
               (uint32_t(uint8_t(bytes[at + 2])) << 8) | uint32_t(uint8_t(bytes[at + 3]));
    };
    return {word(16), word(20)};
}

}  // namespace gv::test
