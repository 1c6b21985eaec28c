// Preloaded into a game (LD_PRELOAD), it stands for a file system without hard links: every link
// fails as there, with EPERM.
#include <cerrno>

extern "C" int link(const char*, const char*) {
    errno = EPERM;
    return -1;
}

extern "C" int linkat(int, const char*, int, const char*, int) {
    errno = EPERM;
    return -1;
}
