#include "engine/core/SharedLibrary.h"

#include <SDL.h>

namespace engine {

SharedLibrary::SharedLibrary(const char* soname) : m_handle(SDL_LoadObject(soname)) {
    if (!m_handle) m_error = std::string("cannot open ") + soname + ": " + SDL_GetError();
}

void* SharedLibrary::Find(const char* name) {
    if (!ok()) return nullptr;
    void* found = SDL_LoadFunction(m_handle, name);
    if (!found) m_error = std::string("no function ") + name + " in it: " + SDL_GetError();
    return found;
}

}  // namespace engine
