#pragma once
// The persistent data folder: the game's --data-dir when given, else $HALVORA_DATA_DIR, else
// $XDG_DATA_HOME/halvora, else ~/.local/share/halvora.
#include <string>

namespace engine {

class DataFolder {
public:
    static std::string Path();
    // Overrides every other source (the --data-dir option); empty restores the default order.
    static void SetOverride(std::string path);
    // Creates the folder when missing; false with a logged error when it cannot be made.
    static bool Ensure();

private:
    static inline std::string s_override;
};

}  // namespace engine
