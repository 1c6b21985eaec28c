/*
 * Hands file writes to one background thread through a single slot. Submit fills m_pending and
 * wakes Run, which moves the job out, writes it with the mutex released and files a Result that
 * TakeResults later swaps out. m_mutex guards the slot, the flags, the count and the results;
 * m_hasResults can also be read without it, so an empty TakeResults takes no lock.
 */
#include "engine/device/AtomicFileWriter.h"

#include <utility>

#include "engine/device/AtomicFile.h"

namespace engine {

AtomicFileWriter::AtomicFileWriter(WriteFunction write)
    : m_write(write ? std::move(write)
                    : WriteFunction([](const OpenFolder& folder, const std::string& name,
                                       std::span<const std::uint8_t> bytes, std::string& error) {
                          return AtomicFile::Write(folder, name, bytes, error);
                      })) {}

AtomicFileWriter::~AtomicFileWriter() {
    {
        const std::lock_guard lock(m_mutex);
        m_stop = true;
    }
    m_wake.notify_one();
    // Not joinable when nothing was ever submitted. Otherwise this waits for Run to write the
    // pending job and return, since the members it uses are destroyed next.
    if (m_thread.joinable()) m_thread.join();
}

void AtomicFileWriter::Submit(std::shared_ptr<const OpenFolder> folder, std::string name,
                              std::vector<std::uint8_t> bytes) {
    {
        const std::lock_guard lock(m_mutex);
        // With A being written and B waiting, submitting C drops B unwritten and counts one; the
        // disk gets A, then C. Names are not compared, so a waiting job for another file would be
        // dropped too.
        if (m_pending) ++m_coalesced;
        m_pending = Job{std::move(folder), std::move(name), std::move(bytes)};
        // Started under the lock, so Run cannot look at the slot before this call has let go of
        // it.
        if (!m_thread.joinable()) m_thread = std::thread([this] { Run(); });
    }
    m_wake.notify_one();
}

void AtomicFileWriter::Wait() {
    std::unique_lock lock(m_mutex);
    // Both are needed: once Run has taken a job the slot is empty although its write is still
    // going on.
    m_idle.wait(lock, [this] { return !m_pending && !m_writing; });
}

std::vector<AtomicFileWriter::Result> AtomicFileWriter::TakeResults() {
    // Set under the lock after a result is added: one added meanwhile is taken by the next call.
    if (!m_hasResults.load(std::memory_order_acquire)) return {};
    const std::lock_guard lock(m_mutex);
    m_hasResults.store(false, std::memory_order_relaxed);
    return std::exchange(m_results, {});
}

int AtomicFileWriter::coalesced() const {
    const std::lock_guard lock(m_mutex);
    return m_coalesced;
}

void AtomicFileWriter::Run() {
    std::unique_lock lock(m_mutex);
    while (true) {
        m_wake.wait(lock, [this] { return m_pending || m_stop; });
        // What is queued is written even when stopping.
        if (!m_pending) return;
        Job job = std::move(*m_pending);
        m_pending.reset();
        m_writing = true;
        // Submit and TakeResults need not wait for the disk. The job is a local by now, so a new
        // Submit cannot touch the bytes being written.
        lock.unlock();
        Result result;
        result.ok = m_write(*job.folder, job.name, job.bytes, result.error);
        lock.lock();
        m_writing = false;
        m_results.push_back(std::move(result));
        m_hasResults.store(true, std::memory_order_release);
        if (!m_pending) m_idle.notify_all();
    }
}

}  // namespace engine
