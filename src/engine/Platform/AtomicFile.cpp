#include "engine/Platform/AtomicFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <iterator>

namespace gv {

namespace {

bool Fail(std::string* error, const std::string& what) {
    if (error) *error = what + ": " + std::strerror(errno);
    return false;
}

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
    int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

}  // namespace

bool AtomicFile::Write(const std::filesystem::path& target, std::string_view contents, std::string* error) {
    std::filesystem::path temporary = target;
    temporary += ".tmp-" + std::to_string(::getpid());
    int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return Fail(error, "cannot create " + temporary.string());
    if (!WriteAll(fd, contents) || ::fsync(fd) != 0) {
        bool failed = Fail(error, "cannot write " + temporary.string());
        ::close(fd);
        ::unlink(temporary.c_str());
        return failed;
    }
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
    std::ifstream in(source, std::ios::binary);
    if (!in) return false;
    contents.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return !in.bad();
}

}  // namespace gv
