/*
 * Checks a web address and hands it to a separate opener program. OpenUrl goes through the address
 * check, the empty-opener case and the PATH lookup before it forks, so refusals and a missing
 * program are reported from the calling process. The opener's name is shared state that
 * SetOpenerProgram replaces for later calls.
 */
#include "engine/Platform/Browser.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <vector>

#include "engine/Core/Log.h"

extern char** environ;

namespace gv {

namespace {

std::string& OpenerProgram() {
    static std::string program = "xdg-open";
    return program;
}

// Only `text` is lowered, so the prefix must be given in lower case.
bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size()) return false;
    for (size_t i = 0; i < prefix.size(); ++i) {
        if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i]) return false;
    }
    return true;
}

// The program's full path, looked up in PATH before forking: the child may only make async-signal-safe
// calls, and execve does no lookup of its own.
std::string ResolveProgram(const std::string& program) {
    // A name with a slash is taken as a path and PATH is not searched.
    if (program.find('/') != std::string::npos) return ::access(program.c_str(), X_OK) == 0 ? program : "";
    const char* path = std::getenv("PATH");
    std::string_view folders = path ? path : "/usr/local/bin:/usr/bin:/bin";
    while (!folders.empty()) {
        size_t colon = folders.find(':');
        std::string_view folder = folders.substr(0, colon);
        folders = colon == std::string_view::npos ? std::string_view() : folders.substr(colon + 1);
        // An empty PATH entry traditionally means the current folder; skipping it keeps programs
        // there from being picked up.
        if (folder.empty()) continue;
        std::string candidate = std::string(folder) + "/" + program;
        if (::access(candidate.c_str(), X_OK) == 0) return candidate;
    }
    return "";
}

}  // namespace

bool Browser::IsOpenableUrl(std::string_view url) {
    std::string_view rest;
    if (StartsWithNoCase(url, "https://")) {
        rest = url.substr(8);
    } else if (StartsWithNoCase(url, "http://")) {
        rest = url.substr(7);
    } else {
        return false;
    }
    if (rest.empty() || rest.front() == '/') return false;  // no host
    for (char c : url) {
        auto byte = static_cast<unsigned char>(c);
        // Bytes from 0x80 up pass, so UTF-8 text is accepted. Without the unsigned cast they could
        // be negative and fall under the first test.
        if (byte <= 0x20 || byte == 0x7f) return false;
    }
    return true;
}

void Browser::SetOpenerProgram(std::string program) { OpenerProgram() = std::move(program); }

bool Browser::OpenUrl(std::string_view url) {
    if (!IsOpenableUrl(url)) {
        Log::Warning("Browser::refused to open '" + std::string(url) + "': only http and https addresses are opened");
        return false;
    }
    const std::string address(url);
    if (OpenerProgram().empty()) {
        Log::Info("Browser::would open " + address);
        return true;
    }
    const std::string program = ResolveProgram(OpenerProgram());
    if (program.empty()) {
        Log::Warning("Browser::cannot open " + address + ": '" + OpenerProgram() + "' was not found");
        return false;
    }
    // Built before the fork because the child may not allocate. It points into `program` and
    // `address`, which must outlive it.
    std::vector<char*> argv = {const_cast<char*>(program.c_str()), const_cast<char*>(address.c_str()), nullptr};
    // The opener's chatter must not mix into our standard output (the headless run report).
    int devNull = ::open("/dev/null", O_RDWR | O_CLOEXEC);

    // Twice forked, so that the opener is adopted by init and never lingers as our zombie.
    pid_t child = ::fork();
    if (child < 0) {
        if (devNull >= 0) ::close(devNull);
        Log::Warning("Browser::cannot open " + address + ": fork failed");
        return false;
    }
    if (child == 0) {
        // The middle process leaves through _exit, so the parent's exit handlers and copied output
        // buffers do not run a second time.
        if (::fork() != 0) ::_exit(0);
        ::setsid();
        // The copies made by dup2 lose the close-on-exec flag and stay open in the opener, while
        // devNull itself closes. Standard error is left as it is.
        if (devNull >= 0) {
            ::dup2(devNull, STDIN_FILENO);
            ::dup2(devNull, STDOUT_FILENO);
        }
        ::execve(argv[0], argv.data(), environ);
        ::_exit(127);
    }
    if (devNull >= 0) ::close(devNull);
    int status = 0;
    // Waits only for the middle process, which exits at once, not for the opener; a signal
    // restarts the wait.
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    return true;
}

}  // namespace gv
