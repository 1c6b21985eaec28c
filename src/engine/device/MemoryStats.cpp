#include "engine/device/MemoryStats.h"

#include <malloc.h>

#include <cstdio>
#include <cstring>

namespace engine {
namespace {

// The kB figure of a "Name:   1234 kB" line of /proc/self/status, in bytes.
std::int64_t StatusBytes(const char* line, const char* name) {
    const std::size_t n = std::strlen(name);
    if (std::strncmp(line, name, n) != 0) return -1;
    long long kb = 0;
    if (std::sscanf(line + n, " %lld", &kb) != 1) return -1;
    return static_cast<std::int64_t>(kb) * 1024;
}

}  // namespace

MemoryStats MemoryStats::Read() {
    MemoryStats stats;
    if (std::FILE* status = std::fopen("/proc/self/status", "r")) {
        char line[256];
        while (std::fgets(line, sizeof line, status)) {
            if (const std::int64_t v = StatusBytes(line, "VmRSS:"); v >= 0) stats.residentBytes = v;
            if (const std::int64_t v = StatusBytes(line, "VmHWM:"); v >= 0) stats.peakResidentBytes = v;
        }
        std::fclose(status);
    }
#if defined(__GLIBC__) && (__GLIBC__ > 2 || (__GLIBC__ == 2 && __GLIBC_MINOR__ >= 33))
    const struct mallinfo2 info = mallinfo2();
    // Small blocks from the arenas plus the large ones mapped on their own.
    stats.heapInUseBytes = static_cast<std::int64_t>(info.uordblks + info.hblkhd);
    stats.heapReservedBytes = static_cast<std::int64_t>(info.arena + info.hblkhd);
#endif
    return stats;
}

}  // namespace engine
