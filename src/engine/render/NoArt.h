#pragma once
// The one report of a picture drawn without its art: a placeholder sprite, a named stand-in box
// (an effect or pick-up with nothing of its own to show), a skeleton without shapes. Logged as a
// warning, `no art for 'NAME'`, once per name for the process (a test's reset forgets the names).
// Main thread only, as the drawing that reports.
#include <string_view>

namespace engine {

class NoArt {
public:
    NoArt() = delete;
    static void Report(std::string_view name);
};

}  // namespace engine
