// halvora_runtimer: runs one program and writes its wall time and peak resident memory, for
// scripts/bench-game's start-up runs.
//   halvora_runtimer OUT PROGRAM [ARGS...]
// Writes "NANOSECONDS KIB" to OUT: the time from just before the program is started to just after
// it has ended, and its peak resident set. The program's output and exit status pass through. Timed
// from inside one process, the run costs no more than a spawn and a wait: a shell's own processes
// around it (a `date` before and after, a time wrapper) would add milliseconds to every run.
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <time.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

extern char** environ;

namespace {

long long NowNs() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: halvora_runtimer OUT PROGRAM [ARGS...]\n");
        return 2;
    }
    const long long start = NowNs();
    pid_t child = 0;
    const int spawned = posix_spawnp(&child, argv[2], nullptr, nullptr, argv + 2, environ);
    if (spawned != 0) {
        std::fprintf(stderr, "halvora_runtimer: cannot run %s: %s\n", argv[2], std::strerror(spawned));
        return 127;
    }
    int status = 0;
    rusage usage{};
    while (wait4(child, &status, 0, &usage) < 0) {
        if (errno != EINTR) {
            std::fprintf(stderr, "halvora_runtimer: %s\n", std::strerror(errno));
            return 127;
        }
    }
    const long long end = NowNs();
    std::FILE* out = std::fopen(argv[1], "w");
    if (out == nullptr || std::fprintf(out, "%lld %ld\n", end - start, usage.ru_maxrss) < 0 ||
        std::fclose(out) != 0) {
        std::fprintf(stderr, "halvora_runtimer: cannot write %s\n", argv[1]);
        return 127;
    }
    if (WIFEXITED(status)) return WEXITSTATUS(status);
    return 128 + (WIFSIGNALED(status) ? WTERMSIG(status) : 0);
}
