// The saver of the kill test. Sets up once (engine and tables), then for every "g" on its standard
// input forks a saver and prints "started <pid>"; when that saver has ended it prints
// "ended <pid> <exit code or -signal>". Forking from the set-up state keeps each start to the load
// itself, so many kills fit in a short test.
//
// A saver loads (or starts) the save of the folder, prints "loaded N" where N is the mineral amount
// found, then for each round N+1, N+2, ... sets the mineral amount to the round number, saves and
// prints "saved <round>" once Save has returned. It exits with 3 when the save cannot be loaded, 4
// when a save fails and 5 when the folder cannot be locked. It starts as the game does: it takes the
// folder's lock and removes the temporary files that killed savers left. With "background" after
// the folder, a saver saves as the game's autosave does: three rounds queued for the writer thread
// one after another ("queued <round>" each), then a wait for the writer and "saved <round>" for the
// last of them.
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <exception>
#include <string>
#include <string_view>

#include "SaveRig.h"
#include "engine/device/AtomicFile.h"
#include "engine/device/DataFolderLock.h"
#include "rules/GRInventory.h"

namespace {

[[noreturn]] void RunSaver(zuGame::SaveDataManager& manager, const std::string& folder, bool background) {
    // Starts as the game does: the folder's lock, then what killed savers left half-written goes.
    engine::DataFolderLock lock;
    std::string error;
    if (lock.Take(folder, error) != engine::DataFolderLock::Outcome::locked) {
        std::fprintf(stderr, "%s\n", error.c_str());
        _exit(5);
    }
    engine::AtomicFile::RemoveTemporaries(folder + "/" + zuGame::SaveDataManager::kFileName);
    manager.Load();
    if (zuGame::SaveDataManager::loadFailed()) {
        std::fprintf(stderr, "load failed: %s\n", manager.lastError().c_str());
        _exit(3);
    }
    auto round = static_cast<long long>(zuGame::GRInventory::mineral());
    std::printf("loaded %lld\n", round);
    std::fflush(stdout);
    while (background) {
        for (int i = 0; i < 3; ++i) {
            ++round;
            zuGame::GRInventory::SetMineral(static_cast<double>(round));
            if (!manager.SaveInBackground()) {
                std::fprintf(stderr, "save %lld failed: %s\n", round, manager.lastError().c_str());
                _exit(4);
            }
            std::printf("queued %lld\n", round);
            std::fflush(stdout);
        }
        if (!manager.WaitForWriter()) {
            std::fprintf(stderr, "save %lld failed: %s\n", round, manager.lastError().c_str());
            _exit(4);
        }
        std::printf("saved %lld\n", round);
        std::fflush(stdout);
    }
    for (;;) {
        ++round;
        zuGame::GRInventory::SetMineral(static_cast<double>(round));
        if (!manager.Save()) {
            std::fprintf(stderr, "save %lld failed: %s\n", round, manager.lastError().c_str());
            _exit(4);
        }
        std::printf("saved %lld\n", round);
        std::fflush(stdout);
    }
}

}  // namespace

int main(int argc, char** argv) {
    const bool background = argc == 3 && std::string_view(argv[2]) == "background";
    if (argc != 2 && !background) {
        std::fprintf(stderr, "usage: %s DATA_FOLDER [background]\n", argv[0]);
        return 2;
    }
    // Never outlive the test that started us.
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    try {
        SaveRig rig(argv[1]);
        for (int command; (command = std::getchar()) != EOF;) {
            if (command != 'g') continue;
            std::fflush(stdout);
            const pid_t saver = fork();
            if (saver < 0) {
                std::perror("fork");
                return 1;
            }
            if (saver == 0) {
                prctl(PR_SET_PDEATHSIG, SIGKILL);
                RunSaver(rig.manager(), argv[1], background);
            }
            std::printf("started %d\n", static_cast<int>(saver));
            std::fflush(stdout);
            int status = 0;
            while (waitpid(saver, &status, 0) < 0 && errno == EINTR) {
            }
            std::printf("ended %d %d\n", static_cast<int>(saver),
                        WIFEXITED(status) ? WEXITSTATUS(status) : -WTERMSIG(status));
            std::fflush(stdout);
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 2;
    }
    return 0;
}
