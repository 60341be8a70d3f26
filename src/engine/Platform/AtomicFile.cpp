/*
 * Replaces whole files through a temporary sibling and reads them back with checks made on the
 * opened descriptor. Write creates, fills, flushes and closes the sibling, renames it over the
 * target, then syncs the folder; a failure up to the rename unlinks the sibling and leaves the
 * target as it was. OpenTemporary builds the names that IsTemporaryName parses and RemoveLeftovers
 * deletes by, so a change to the name format must be made on both sides.
 */
#include "engine/Platform/AtomicFile.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <charconv>
#include <cstring>
#include <system_error>

namespace gv {

namespace {

// A name taken by a planted file is skipped for the next; this many in a row is an attack, not luck.
constexpr int kTemporaryNameAttempts = 16;
constexpr std::string_view kTemporaryMarker = ".tmp-";

// Reads errno, so it must run before any cleanup: Write calls it ahead of close and unlink, either
// of which may overwrite the reason.
bool Fail(std::string* error, const std::string& what) {
    if (error) *error = what + ": " + std::strerror(errno);
    return false;
}

// write may take fewer bytes than offered. If it takes 4 of 10, data moves on by 4 and the next
// round offers the remaining 6. Empty contents need no call and succeed.
bool WriteAll(int fd, std::string_view contents) {
    const char* data = contents.data();
    size_t left = contents.size();
    while (left > 0) {
        ssize_t written = ::write(fd, data, left);
        if (written < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        data += written;
        left -= static_cast<size_t>(written);
    }
    return true;
}

// The rename is only durable once the folder's entry is on the disk too.
void SyncFolder(const std::filesystem::path& folder) {
    // A bare file name such as "a.json" has an empty parent path, which stands for the current
    // folder.
    int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

// Opens a fresh temporary file beside the target; never an existing file, never through a link.
int OpenTemporary(const std::filesystem::path& target, std::filesystem::path& temporary) {
    // The process id keeps names of different processes apart; the atomic counter does the same
    // for threads within one process.
    static std::atomic<unsigned> serial{0};
    for (int attempt = 0; attempt < kTemporaryNameAttempts; ++attempt) {
        temporary = target;
        temporary += std::string(kTemporaryMarker) + std::to_string(::getpid()) + "-" + std::to_string(serial++);
        int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
        // Only a taken name is worth another try. Any other error, such as a missing folder, would
        // come back for the next name too.
        if (fd >= 0 || errno != EEXIST) return fd;
    }
    return -1;
}

bool IsDigits(std::string_view text) {
    if (text.empty()) return false;
    for (char c : text) {
        if (c < '0' || c > '9') return false;
    }
    return true;
}

// Signal 0 delivers nothing and only tests for the process. EPERM means that it exists but belongs
// to another user.
bool ProcessRuns(long pid) { return ::kill(static_cast<pid_t>(pid), 0) == 0 || errno == EPERM; }

}  // namespace

bool AtomicFile::Write(const std::filesystem::path& target, std::string_view contents, std::string* error) {
    std::filesystem::path temporary;
    int fd = OpenTemporary(target, temporary);
    if (fd < 0) return Fail(error, "cannot create a temporary file for " + target.string());
    // The flush has to come before the rename, or a crash could leave the target's name on a file
    // whose bytes never reached the disk.
    if (!WriteAll(fd, contents) || ::fsync(fd) != 0) {
        bool failed = Fail(error, "cannot write " + temporary.string());
        ::close(fd);
        ::unlink(temporary.c_str());
        return failed;
    }
    // close can still report a delayed write error, so the target is not replaced until it has
    // succeeded.
    if (::close(fd) != 0) {
        bool failed = Fail(error, "cannot write " + temporary.string());
        ::unlink(temporary.c_str());
        return failed;
    }
    if (::rename(temporary.c_str(), target.c_str()) != 0) {
        bool failed = Fail(error, "cannot replace " + target.string());
        ::unlink(temporary.c_str());
        return failed;
    }
    SyncFolder(target.parent_path());
    return true;
}

bool AtomicFile::Read(const std::filesystem::path& source, std::string& contents) {
    std::string error;
    return ReadChecked(source, contents, error) == ReadStatus::Read;
}

// Use `contents` only when the answer is Read: the early refusals leave it as it was, while a read
// that stops short leaves it partly filled. `error` is not set for Missing.
AtomicFile::ReadStatus AtomicFile::ReadChecked(const std::filesystem::path& source, std::string& contents,
                                               std::string& error, uintmax_t maxBytes) {
    // Non-blocking, so that opening a pipe returns at once; the type is checked on what was opened.
    int fd = ::open(source.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        if (errno == ENOENT) return ReadStatus::Missing;
        error = source.string() + ": cannot open: " + std::strerror(errno);
        return ReadStatus::Failed;
    }
    struct stat info {};
    // When fstat fails, the zeroed mode is no folder either, so the message is "is not a file".
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        error = source.string() + (S_ISDIR(info.st_mode) ? ": is a folder, not a file" : ": is not a file");
        ::close(fd);
        return ReadStatus::Failed;
    }
    const auto size = static_cast<uintmax_t>(info.st_size);
    // Checked before the buffer is sized, so an oversized file costs no memory.
    if (size > maxBytes) {
        error = source.string() + ": is too large (" + std::to_string(size) + " bytes)";
        ::close(fd);
        return ReadStatus::Failed;
    }
    contents.assign(static_cast<size_t>(size), '\0');
    size_t done = 0;
    while (done < contents.size()) {
        ssize_t got = ::read(fd, contents.data() + done, contents.size() - done);
        if (got < 0 && errno == EINTR) continue;
        // Zero means that the file ended before the size fstat gave, for instance because it was
        // cut meanwhile; the length check below turns that into Failed.
        if (got <= 0) break;
        done += static_cast<size_t>(got);
    }
    const int readError = errno;
    ::close(fd);
    if (done != contents.size()) {
        error = source.string() + ": cannot read it whole" + (readError ? ": " + std::string(std::strerror(readError)) : "");
        return ReadStatus::Failed;
    }
    return ReadStatus::Read;
}

// "a.json.tmp-812-3" has its marker at 6, leaving "812-3", so the pid is 812. The last marker
// counts, a name that starts with the marker is refused, and so is "a.json.tmp-812-" with no
// digits after the dash. `pid` is written only on success.
bool AtomicFile::IsTemporaryName(std::string_view name, long* pid) {
    const size_t marker = name.rfind(kTemporaryMarker);
    if (marker == std::string_view::npos || marker == 0) return false;
    std::string_view rest = name.substr(marker + kTemporaryMarker.size());
    // "PID" (older saves) or "PID-N".
    const size_t dash = rest.find('-');
    const std::string_view pidText = rest.substr(0, dash);
    if (!IsDigits(pidText) || (dash != std::string_view::npos && !IsDigits(rest.substr(dash + 1)))) return false;
    long value = 0;
    // The text is all digits by now, so this fails only for a number too large for a long.
    if (std::from_chars(pidText.data(), pidText.data() + pidText.size(), value).ec != std::errc()) return false;
    if (pid) *pid = value;
    return true;
}

int AtomicFile::RemoveLeftovers(const std::filesystem::path& folder) {
    int removed = 0;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
        long pid = 0;
        if (!IsTemporaryName(entry.path().filename().string(), &pid)) continue;
        // kill treats 0 as the caller's process group, and a number over INT32_MAX would not
        // survive the cast to pid_t. Our own files are kept because another thread may be writing
        // one.
        if (pid <= 1 || pid > INT32_MAX || pid == ::getpid() || ProcessRuns(pid)) continue;
        // unlink removes a link itself, never what it points to; a folder of that name is not ours.
        if (::unlink(entry.path().c_str()) == 0) ++removed;
    }
    return removed;
}

}  // namespace gv
