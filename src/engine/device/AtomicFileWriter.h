#pragma once
// Replaces one file of a folder through AtomicFile::Write on a thread of its own, so that the frame thread
// never waits on the disk. At most one write is in flight and one waits behind it: a write queued while
// another is waiting replaces it, since only the newest bytes matter. The thread starts with the
// first write (a process that forks before then forks no thread); destruction finishes what is
// queued.
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <span>
#include <string>
#include <thread>
#include <vector>

#include "engine/device/OpenFolder.h"

namespace engine {

class AtomicFileWriter {
public:
    using WriteFunction = std::function<bool(const OpenFolder& folder, const std::string& name,
                                             std::span<const std::uint8_t> bytes, std::string& error)>;
    struct Result {
        bool ok = false;
        std::string error;
    };

    // `write` stands in for AtomicFile::Write in tests.
    explicit AtomicFileWriter(WriteFunction write = {});
    ~AtomicFileWriter();
    AtomicFileWriter(const AtomicFileWriter&) = delete;
    AtomicFileWriter& operator=(const AtomicFileWriter&) = delete;

    // `name` in `folder`, which the write keeps open until it is done.
    void Submit(std::shared_ptr<const OpenFolder> folder, std::string name, std::vector<std::uint8_t> bytes);
    // Blocks until nothing is queued or being written.
    void Wait();
    // The results of the writes finished since the last call, oldest first.
    std::vector<Result> TakeResults();
    // Writes replaced before they started, since construction.
    int coalesced() const;

private:
    struct Job {
        std::shared_ptr<const OpenFolder> folder;
        std::string name;
        std::vector<std::uint8_t> bytes;
    };
    void Run();

    WriteFunction m_write;
    mutable std::mutex m_mutex;
    std::condition_variable m_wake;
    std::condition_variable m_idle;
    std::optional<Job> m_pending;
    bool m_writing = false;
    bool m_stop = false;
    int m_coalesced = 0;
    std::vector<Result> m_results;
    // Whether m_results holds any: the frame thread asks every frame, and seldom finds one.
    std::atomic<bool> m_hasResults = false;
    std::thread m_thread;
};

}  // namespace engine
