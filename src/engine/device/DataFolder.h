#pragma once
// The persistent data folder: the game's --data-dir when given, else $HALVORA_DATA_DIR, else
// $XDG_DATA_HOME/halvora, else ~/.local/share/halvora, else (no HOME) "halvora-data" in the current
// folder. A game holds the folder it locked, and its files are written there however the path
// changes meanwhile.
#include <memory>
#include <string>

#include "engine/device/OpenFolder.h"

namespace engine {

class DataFolder {
public:
    static std::string Path();
    // Overrides every other source (the --data-dir option); empty restores the default order.
    static void SetOverride(std::string path);
    // Whether no setting names the folder, so that it lies in the current folder.
    static bool InCurrentFolder();

    // The folder the game locked at `folder()->path()`, from then on the one written in.
    static void Hold(std::shared_ptr<const OpenFolder> folder);
    // The folder at `path` to write in: the held one when it was locked by that path (never made
    // again, whatever became of it), else the folder there now, made when missing. Null with the
    // reason when it cannot be had.
    static std::shared_ptr<const OpenFolder> Open(const std::string& path, std::string& error);
    // The same for Path().
    static std::shared_ptr<const OpenFolder> Open(std::string& error) { return Open(Path(), error); }

private:
    static inline std::string s_override;
    static inline std::shared_ptr<const OpenFolder> s_held;
};

}  // namespace engine
