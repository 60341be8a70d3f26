#include "game/GVData/SaveWriter.h"

#include <sys/stat.h>

#include <exception>
#include <system_error>

#include "engine/Platform/AtomicFile.h"
#include "game/GVData/GDataFormat.h"

namespace fs = std::filesystem;

SaveWriter::~SaveWriter() {
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_stopping = true;
    }
    m_wake.notify_all();
    if (m_worker.joinable()) m_worker.join();
}

void SaveWriter::Submit(Save save) {
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        if (!m_worker.joinable()) m_worker = std::thread([this] { Run(); });
        m_idle.wait(lock, [this] { return m_waiting.size() < kMaxWaiting; });
        m_waiting.push_back(std::move(save));
    }
    m_wake.notify_one();
}

bool SaveWriter::Flush() {
    std::unique_lock<std::mutex> lock(m_mutex);
    m_idle.wait(lock, [this] { return m_waiting.empty() && !m_writing; });
    return m_lastSucceeded;
}

std::vector<SaveWriter::Problem> SaveWriter::TakeProblems() {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_hasProblems.store(false, std::memory_order_release);
    return std::exchange(m_problems, {});
}

void SaveWriter::Run() {
    std::unique_lock<std::mutex> lock(m_mutex);
    for (;;) {
        m_wake.wait(lock, [this] { return !m_waiting.empty() || m_stopping; });
        // Stopping still writes what is waiting: a save handed over is never dropped.
        if (m_waiting.empty()) return;
        Save save = std::move(m_waiting.front());
        m_waiting.pop_front();
        m_writing = true;
        lock.unlock();
        Write(save);
        lock.lock();
        m_writing = false;
        // Wakes Flush when all is written, and a Submit that waits for room.
        m_idle.notify_all();
    }
}

void SaveWriter::Write(const Save& save) {
    std::string bytes;
    try {
        bytes = GVData::GDataFormat::Write(save.progress);
    } catch (const std::exception& error) {
        AddProblem(true, std::string("the progress could not be saved: it cannot be written as text: ") + error.what());
        std::lock_guard<std::mutex> lock(m_mutex);
        m_lastSucceeded = false;
        return;
    }
    if (std::string problem = KeepPreviousCopy(save.file, save.keptCopy); !problem.empty()) {
        AddProblem(false, "the kept copy " + save.keptCopy.string() + " could not be written (" + problem +
                              "); the save goes on without it");
    }
    std::string error;
    const bool written = gv::AtomicFile::Write(save.file, bytes, &error);
    if (!written) AddProblem(true, "the progress could not be saved: " + error);
    std::lock_guard<std::mutex> lock(m_mutex);
    m_lastSucceeded = written;
}

void SaveWriter::AddProblem(bool error, std::string message) {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_problems.push_back({error, std::move(message)});
    m_hasProblems.store(true, std::memory_order_release);
}

fs::path SaveWriter::StagingPath(const fs::path& keptCopy) {
    fs::path staged = keptCopy;
    staged += ".new";
    return staged;
}

// A hard link costs no copy and no flush: the new save is written to a new file and renamed over the
// name, so the linked old contents are never touched. Where links are not possible the bytes are
// copied instead. Only a regular file is kept: a link or anything else at the name is not a save.
std::string SaveWriter::KeepPreviousCopy(const fs::path& file, const fs::path& keptCopy) {
    struct stat info {};
    if (::lstat(file.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) return {};
    const fs::path staged = StagingPath(keptCopy);
    std::error_code error;
    fs::remove(staged, error);
    fs::create_hard_link(file, staged, error);
    if (!error) {
        fs::rename(staged, keptCopy, error);
        if (!error) return {};
        fs::remove(staged, error);
    }
    std::string bytes;
    std::string readError;
    if (gv::AtomicFile::ReadChecked(file, bytes, readError) != gv::AtomicFile::ReadStatus::Read) return readError;
    std::string writeError;
    if (!gv::AtomicFile::Write(keptCopy, bytes, &writeError)) return writeError;
    return {};
}
