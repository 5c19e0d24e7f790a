// Runs one export at a time: the drawing is copied on the GUI thread, the file is written on a worker.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <mutex>
#include <thread>

// An export must never read the live drawing from a worker while the user edits it, and two exports
// must never write at once (the job writers and the controller link share process-wide state).
class QC_ExportRunner {
public:
    // Writes the file from the copy it owns; runs on the worker thread.
    using Writer = std::function<void()>;
    // Runs on the calling (GUI) thread: copies what the file needs and returns the writer.
    using Taker = std::function<Writer()>;

    QC_ExportRunner() = default;
    // Waits for a running export.
    ~QC_ExportRunner();
    QC_ExportRunner(const QC_ExportRunner&) = delete;
    QC_ExportRunner& operator=(const QC_ExportRunner&) = delete;

    // Who asked for the file: the user (a save, an export, a job), or a view keeping a picture of the job, which
    // tries again later and never stands in the user's way.
    enum class Kind { User, Background };
    // False, with take not called, while another export runs; false too when take returns no writer. A user's
    // export waits for a background one to end instead.
    bool start(const Taker& take, Kind kind = Kind::User);
    // A user's export runs (a background one gives way to the next).
    bool isRunning() const { return running.load() && !background.load(); }
    // Exports started so far: a view that keeps what it wrote shows here that it wrote nothing again.
    std::uint64_t startedCount() const { return started.load(); }
    // Blocks until no export runs (closing the program).
    void wait();

private:
    std::mutex lock;
    std::atomic<bool> running{false};
    std::atomic<bool> background{false};
    std::atomic<std::uint64_t> started{0};
    std::thread worker;
};
