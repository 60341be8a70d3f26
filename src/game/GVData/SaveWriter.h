#pragma once
// Writes the progress file off the main thread. A save hands over a copy of the progress; one worker
// writes it as text, keeps the file about to be replaced as the kept copy, then replaces the file
// through a flushed temporary one (gv::AtomicFile). Every save reaches the disk, in the order the saves were made, so
// the kept copy is always the save before the last one. Saves come seconds apart in play; should
// kMaxWaiting pile up, the next one waits for room rather than memory growing without end. Flush
// waits for the disk; the destructor finishes every save handed over, so quitting loses nothing.
//
// The worker touches only the files it was given. What went wrong is collected for the main thread,
// which logs it (TakeProblems), so logs and run reports stay on the main thread.

#include <atomic>
#include <condition_variable>
#include <deque>
#include <filesystem>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "game/GVData/GData.h"

class SaveWriter {
public:
    static constexpr size_t kMaxWaiting = 64;

    struct Save {
        std::filesystem::path file;
        std::filesystem::path keptCopy;
        GVData::GData progress;
    };
    struct Problem {
        bool error = false;  // the save itself failed; otherwise only the kept copy did
        std::string message;
    };

    SaveWriter() = default;
    ~SaveWriter();
    SaveWriter(const SaveWriter&) = delete;
    SaveWriter& operator=(const SaveWriter&) = delete;

    void Submit(Save save);
    // Waits until every save handed over is on the disk (or failed). Answers whether the last one
    // written reached the disk.
    bool Flush();
    bool HasProblems() const { return m_hasProblems.load(std::memory_order_acquire); }
    std::vector<Problem> TakeProblems();

    // The file about to be replaced becomes the kept copy. Answers an error text, empty on success.
    static std::string KeepPreviousCopy(const std::filesystem::path& file, const std::filesystem::path& keptCopy);
    // The staging name KeepPreviousCopy links through; a kill can leave it behind.
    static std::filesystem::path StagingPath(const std::filesystem::path& keptCopy);

private:
    void Run();
    void Write(const Save& save);
    void AddProblem(bool error, std::string message);

    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::condition_variable m_idle;
    std::deque<Save> m_waiting;
    bool m_writing = false;
    bool m_stopping = false;
    bool m_lastSucceeded = true;
    std::vector<Problem> m_problems;
    std::atomic<bool> m_hasProblems{false};
    std::thread m_worker;
};
