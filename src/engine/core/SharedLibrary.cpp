#include "engine/core/SharedLibrary.h"

#include <dlfcn.h>

namespace engine {
namespace {

std::string LoaderError() {
    const char* error = dlerror();
    return error ? error : "unknown error";
}

}  // namespace

// Bound lazily, as the libraries the program links are: a function is looked up at its first call,
// and the many that a run never calls, in the library and in all it links, never are.
SharedLibrary::SharedLibrary(const char* soname) : m_handle(dlopen(soname, RTLD_LAZY | RTLD_LOCAL)) {
    if (!m_handle) m_error = std::string("cannot open ") + soname + ": " + LoaderError();
}

void* SharedLibrary::Find(const char* name) {
    if (!ok()) return nullptr;
    dlerror();
    void* found = dlsym(m_handle, name);
    if (!found) m_error = std::string("no function ") + name + " in it: " + LoaderError();
    return found;
}

}  // namespace engine
