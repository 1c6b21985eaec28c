#pragma once
// A shared library opened while the program runs, for the libraries only some runs need: a run that
// never asks for one maps neither it nor the libraries it links, and runs none of their set-up.
// Opened libraries stay open until the process ends: their functions may be called until then.
#include <string>

namespace engine {

class SharedLibrary {
public:
    // Opens the library by its ABI name (its soname); error() says why when it cannot be opened.
    explicit SharedLibrary(const char* soname);

    // Points `function` at the library's function `name`. After the first that is missing (or when
    // the library did not open), ok() is false and error() names it.
    template <class Function>
    void Bind(Function*& function, const char* name) {
        function = reinterpret_cast<Function*>(Find(name));
    }

    bool ok() const { return m_error.empty(); }
    const std::string& error() const { return m_error; }

private:
    void* Find(const char* name);

    void* m_handle = nullptr;
    std::string m_error;
};

// The functions bound from a library, or why not all of them could be.
template <class Functions>
struct BoundFunctions {
    Functions functions{};
    std::string error;

    // The functions; null, with `why` set, when the library could not give them all.
    const Functions* Get(std::string& why) const {
        if (error.empty()) return &functions;
        why = error;
        return nullptr;
    }
};

}  // namespace engine
