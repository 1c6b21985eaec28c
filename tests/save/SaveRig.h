#pragma once
// What a save needs outside the game, for the save tools and tests: a fresh engine, the sample
// tables imported from the source tree onto the global root, and a SaveDataManager beside them
// that reads and writes the given folder. One rig at a time per process.
#include <memory>
#include <string>

#include "engine/core/Engine.h"
#include "rules/save/SaveDataManager.h"

class SaveRig {
public:
    explicit SaveRig(const std::string& dataFolder);
    ~SaveRig();
    SaveRig(const SaveRig&) = delete;
    SaveRig& operator=(const SaveRig&) = delete;

    zuGame::SaveDataManager& manager() { return *m_manager; }

private:
    std::unique_ptr<engine::Engine> m_engine;
    zuGame::SaveDataManager* m_manager = nullptr;
};
