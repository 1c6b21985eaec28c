// The crash-safe file replacement: the previous file kept as the backup, a temporary file of this
// process that nothing planted can redirect or block, and a write that fails half-way; and the
// writer thread that runs those writes, coalescing what waits behind the one in flight.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

#include <csignal>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <future>
#include <iterator>
#include <string>
#include <vector>

#include "ScratchDir.h"
#include "engine/device/AtomicFile.h"
#include "engine/device/AtomicFileWriter.h"
#include "engine/device/OpenFolder.h"

namespace {
namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;

Bytes Text(const std::string& text) {
    return Bytes(text.begin(), text.end());
}

std::string Read(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

class AtomicFileTest : public ::testing::Test {
protected:
    bool Write(const std::string& text) { return engine::AtomicFile::Write(path, Text(text), error); }
    // What `write` answers while files may grow to 4 bytes at most (a full disk; root obeys the
    // limit too).
    static bool WithFourByteFiles(const std::function<bool()>& write) {
        rlimit saved{};
        EXPECT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
        const auto previous = std::signal(SIGXFSZ, SIG_IGN);
        rlimit small = saved;
        small.rlim_cur = 4;
        EXPECT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
        const bool written = write();
        setrlimit(RLIMIT_FSIZE, &saved);
        std::signal(SIGXFSZ, previous);
        return written;
    }

    ScratchDir dir;
    std::string path = dir.File("data.sav");
    std::string error;
};

TEST_F(AtomicFileTest, EachWriteKeepsThePreviousFileAsTheBackup) {
    ASSERT_TRUE(Write("first")) << error;
    EXPECT_EQ(Read(path), "first");
    EXPECT_FALSE(fs::exists(path + ".bak"));
    ASSERT_TRUE(Write("second")) << error;
    ASSERT_TRUE(Write("third")) << error;
    EXPECT_EQ(Read(path), "third");
    EXPECT_EQ(Read(engine::AtomicFile::BackupPath(path)), "second");
    EXPECT_EQ(engine::AtomicFile::BackupPath(path), path + ".bak");
    EXPECT_EQ(engine::AtomicFile::TemporaryPath(path), path + "." + std::to_string(getpid()) + ".tmp");
    EXPECT_FALSE(fs::exists(engine::AtomicFile::TemporaryPath(path)));
}

// What a dead process of the same id left, or someone planted, at the temporary name: a stale file
// or a symbolic link (to the save itself or elsewhere) neither blocks the write nor is followed.
TEST_F(AtomicFileTest, AnythingLeftAtTheTemporaryNameIsReplacedNeverFollowed) {
    const std::string temporary = engine::AtomicFile::TemporaryPath(path);
    const std::string staging = engine::AtomicFile::TemporaryPath(path + ".bak");
    const std::string victim = dir.File("victim");
    const struct {
        const char* name;
        std::function<void()> plant;
    } cases[] = {
        {"stale file", [&] { std::ofstream(temporary) << "half a save"; }},
        {"link elsewhere", [&] { fs::create_symlink(victim, temporary); }},
        {"link to the save", [&] { fs::create_symlink(path, temporary); }},
        {"dangling link", [&] { fs::create_symlink(dir.File("nowhere"), temporary); }},
        {"stale backup copy", [&] { std::ofstream(staging) << "half a backup"; }},
        {"backup's link elsewhere", [&] { fs::create_symlink(victim, staging); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(Write("before")) << error;
        std::ofstream(victim) << "untouched";
        c.plant();
        ASSERT_TRUE(Write("after")) << error;
        EXPECT_EQ(Read(path), "after");
        EXPECT_FALSE(fs::is_symlink(path));
        EXPECT_EQ(Read(path + ".bak"), "before");
        EXPECT_EQ(Read(victim), "untouched");
        EXPECT_FALSE(fs::exists(fs::symlink_status(temporary)));
        EXPECT_FALSE(fs::exists(fs::symlink_status(staging)));
        EXPECT_FALSE(fs::exists(dir.File("nowhere")));
    }
}

// What killed writers leave goes; the save, its backup, other files and a link's target stay.
TEST_F(AtomicFileTest, RemovingTemporariesTakesOnlyThoseOfThisFile) {
    ASSERT_TRUE(Write("one"));
    ASSERT_TRUE(Write("two"));
    const std::string target = dir.File("target");
    std::ofstream(target) << "kept";
    for (const char* name : {"data.sav.123.tmp", "data.sav.9.tmp", "data.sav.bak.5.tmp", "data.sav.x.tmp",
                             "other.sav.1.tmp", "data.sav.tmp", "data.sav.bak.x.tmp"})
        std::ofstream(dir.File(name)) << "stale";
    fs::create_symlink(target, dir.File("data.sav.77.tmp"));

    EXPECT_EQ(engine::AtomicFile::RemoveTemporaries(path), 4);
    for (const char* gone : {"data.sav.123.tmp", "data.sav.9.tmp", "data.sav.77.tmp", "data.sav.bak.5.tmp"})
        EXPECT_FALSE(fs::exists(fs::symlink_status(dir.File(gone)))) << gone;
    for (const char* kept : {"data.sav.x.tmp", "other.sav.1.tmp", "data.sav.tmp", "data.sav.bak.x.tmp"})
        EXPECT_TRUE(fs::exists(dir.File(kept))) << kept;
    EXPECT_EQ(Read(path), "two");
    EXPECT_EQ(Read(engine::AtomicFile::BackupPath(path)), "one");
    EXPECT_EQ(Read(target), "kept");
}

// A disk that fills up half-way through the write: the failure names the file and the reason, and
// the save and its backup stay as they were.
TEST_F(AtomicFileTest, AWriteThatFailsHalfWayLeavesTheSaveAndItsBackup) {
    ASSERT_TRUE(Write("old backup")) << error;
    ASSERT_TRUE(Write("old save")) << error;
    const bool written = WithFourByteFiles([&] { return Write("a save longer than four bytes"); });

    EXPECT_FALSE(written);
    EXPECT_NE(error.find(engine::AtomicFile::TemporaryPath(path)), std::string::npos) << error;
    EXPECT_NE(error.find("too large"), std::string::npos) << error;
    EXPECT_EQ(Read(path), "old save");
    EXPECT_EQ(Read(path + ".bak"), "old backup");
    EXPECT_FALSE(fs::exists(engine::AtomicFile::TemporaryPath(path)));
}

// The current file replaced by something no backup can be made of: the write fails naming the
// backup, and the backup made before stays as it was.
TEST_F(AtomicFileTest, ACurrentFileThatCannotBecomeTheBackupFailsAndKeepsTheOldBackup) {
    ASSERT_TRUE(Write("old backup")) << error;
    ASSERT_TRUE(Write("old save")) << error;
    fs::remove(path);
    fs::create_directories(path + "/inside");
    EXPECT_FALSE(Write("new save"));
    EXPECT_NE(error.find("cannot keep the previous file as '" + path + ".bak'"), std::string::npos) << error;
    EXPECT_EQ(Read(path + ".bak"), "old backup");
    EXPECT_TRUE(fs::is_directory(path + "/inside"));
    EXPECT_FALSE(fs::exists(engine::AtomicFile::TemporaryPath(path)));
    EXPECT_FALSE(fs::exists(engine::AtomicFile::TemporaryPath(path + ".bak")));
}

// An output file (a picture, a state dump) is replaced whole, without a backup, and where links
// lead; a special file is written as it stands, a folder refused.
TEST_F(AtomicFileTest, AnOutputReplacesTheFileItsPathLeadsToAndWritesASpecialFileAsItStands) {
    const std::string output = dir.File("shot.png"), target = dir.File("target.png");
    const auto writeOutput = [&](const std::string& at) {
        return engine::AtomicFile::WriteOutput(at, Text("new picture"), error);
    };
    const struct {
        const char* name;
        std::function<void()> plant;
        // Where the bytes land, and what stands at the output's path afterwards.
        std::string lands;
        fs::file_type stays;
    } cases[] = {
        {"no file yet", [] {}, output, fs::file_type::regular},
        {"an old file", [&] { std::ofstream(output) << "old picture"; }, output, fs::file_type::regular},
        {"a link to a file",
         [&] {
             std::ofstream(target) << "old";
             fs::create_symlink(target, output);
         },
         target, fs::file_type::symlink},
        {"a link to a file not made yet", [&] { fs::create_symlink("target.png", output); }, target,
         fs::file_type::symlink},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        for (const std::string& file : {output, target}) fs::remove(file);
        c.plant();
        ASSERT_TRUE(writeOutput(output)) << error;
        EXPECT_EQ(Read(c.lands), "new picture");
        EXPECT_EQ(fs::symlink_status(output).type(), c.stays);
        EXPECT_FALSE(fs::exists(c.lands + ".bak"));
        EXPECT_FALSE(fs::exists(engine::AtomicFile::TemporaryPath(c.lands)));
    }
    // The permissions of the file replaced stay.
    fs::permissions(target, fs::perms::owner_read | fs::perms::owner_write);
    ASSERT_TRUE(writeOutput(target)) << error;
    EXPECT_EQ(fs::status(target).permissions(), fs::perms::owner_read | fs::perms::owner_write);

    ASSERT_TRUE(writeOutput("/dev/null")) << error;
    EXPECT_EQ(fs::status("/dev/null").type(), fs::file_type::character);
    EXPECT_FALSE(writeOutput("/dev/full"));
    EXPECT_EQ(error, "cannot write '/dev/full': " + std::string(std::strerror(ENOSPC)));
    EXPECT_FALSE(writeOutput(dir.path().string()));
    EXPECT_EQ(error, "'" + dir.path().string() + "' is a folder");
}

// A disk that fills up half-way through an output: the failure names the file and the reason, the
// old file stays whole and nothing half-written is left.
TEST_F(AtomicFileTest, AnOutputThatFailsHalfWayLeavesTheOldFileAndNoPart) {
    const std::string output = dir.File("state.json");
    std::ofstream(output) << "old";
    const bool written = WithFourByteFiles([&] {
        return engine::AtomicFile::WriteOutput(output, Text("a state longer than four bytes"), error);
    });

    EXPECT_FALSE(written);
    EXPECT_EQ(error, "cannot write '" + engine::AtomicFile::TemporaryPath(output) +
                         "': " + std::string(std::strerror(EFBIG)));
    EXPECT_EQ(Read(output), "old");
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.path()), fs::directory_iterator()), 1);
}

// A write that waits until the test lets it go, noting what it wrote.
class HeldWrite {
public:
    engine::AtomicFileWriter::WriteFunction function() {
        return [this](const engine::OpenFolder&, const std::string&, std::span<const std::uint8_t> bytes,
                      std::string& error) {
            std::unique_lock lock(m_mutex);
            m_started.push_back(std::string(bytes.begin(), bytes.end()));
            m_changed.notify_all();
            m_changed.wait(lock, [this] { return m_released; });
            error = "refused";
            return m_started.back() != "bad";
        };
    }
    void WaitForStart(std::size_t count) {
        std::unique_lock lock(m_mutex);
        m_changed.wait(lock, [&] { return m_started.size() >= count; });
    }
    void Release() {
        std::lock_guard lock(m_mutex);
        m_released = true;
        m_changed.notify_all();
    }
    std::vector<std::string> started() {
        std::lock_guard lock(m_mutex);
        return m_started;
    }

private:
    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::vector<std::string> m_started;
    bool m_released = false;
};

TEST(AtomicFileWriterTest, SavesDueWhileOneIsInFlightAreWrittenOnceAsTheNewest) {
    ScratchDir dir;
    std::string error;
    const auto folder = engine::OpenFolder::Open(dir.path().string(), error);
    ASSERT_TRUE(folder) << error;
    HeldWrite held;
    engine::AtomicFileWriter writer(held.function());
    writer.Submit(folder, "data.sav", Text("1"));
    held.WaitForStart(1);
    for (const char* text : {"2", "3", "bad", "4"}) writer.Submit(folder, "data.sav", Text(text));
    EXPECT_TRUE(writer.TakeResults().empty());
    held.Release();
    writer.Wait();

    EXPECT_EQ(held.started(), (std::vector<std::string>{"1", "4"}));
    EXPECT_EQ(writer.coalesced(), 3);
    const auto results = writer.TakeResults();
    ASSERT_EQ(results.size(), 2u);
    EXPECT_TRUE(results[0].ok && results[1].ok);
    EXPECT_TRUE(writer.TakeResults().empty());

    writer.Submit(folder, "data.sav", Text("bad"));
    writer.Wait();
    const auto failed = writer.TakeResults();
    ASSERT_EQ(failed.size(), 1u);
    EXPECT_FALSE(failed[0].ok);
    EXPECT_EQ(failed[0].error, "refused");
}

TEST(AtomicFileWriterTest, DestructionFinishesTheWriteInFlightAndTheOneWaiting) {
    ScratchDir dir;
    const std::string path = dir.File("data.sav");
    std::string error;
    const auto folder = engine::OpenFolder::Open(dir.path().string(), error);
    ASSERT_TRUE(folder) << error;
    std::promise<void> started;
    std::promise<void> release;
    const std::shared_future<void> go = release.get_future().share();
    {
        engine::AtomicFileWriter writer(
            [&, first = true](const engine::OpenFolder& in, const std::string& name,
                              std::span<const std::uint8_t> bytes, std::string& why) mutable {
                if (first) {
                    first = false;
                    started.set_value();
                    go.wait();
                }
                return engine::AtomicFile::Write(in, name, bytes, why);
            });
        writer.Submit(folder, "data.sav", Text("in flight"));
        started.get_future().wait();
        writer.Submit(folder, "data.sav", Text("waiting"));
        release.set_value();
    }
    EXPECT_EQ(Read(path), "waiting");
    EXPECT_EQ(Read(path + ".bak"), "in flight");
}

}  // namespace
