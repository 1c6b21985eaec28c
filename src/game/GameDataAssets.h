#pragma once
// The game-data tables as named resources, and the table manager of the global root.
#include <string>

namespace engine {
class GameObject;
}

namespace zuGame {

// Imports every table file of the folder (one "<table class>.json" per table) and registers each
// table in engine::Resources under its class name. Throws zuSystem::zuDataLoadError naming the file,
// row and key on the first broken file; then nothing is registered.
void RegisterGameDataAssets(const std::string& tablesDir);

// Adds the GamedataManager to the global root while its template builds it (the manager's one-time
// set-up runs with its hooks, once the tree is built) and sets its eighteen tables from the
// registered resources; a table that is not registered is logged and left empty.
void AddGamedataManager(engine::GameObject& root);

}  // namespace zuGame
