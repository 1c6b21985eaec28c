#pragma once
// The game-data tables as named resources, and the table manager of the global root.
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace engine {
class GameObject;
class Resource;
}  // namespace engine

namespace zuGame {

// Tables read from their files, each with its resource name, not yet registered.
using GameDataTables = std::vector<std::pair<std::string, std::shared_ptr<engine::Resource>>>;

// Imports every table file of the folder (one "<table class>.json" per table), touching nothing
// shared. Throws zuSystem::zuDataLoadError naming the file, row and key on the first broken file.
GameDataTables ImportGameDataTables(const std::string& tablesDir);
// Registers each imported table in engine::Resources under its class name.
void RegisterGameDataTables(GameDataTables tables);
// Both: on a broken file nothing is registered.
void RegisterGameDataAssets(const std::string& tablesDir);

// Adds the GamedataManager to the global root while its template builds it (the manager's one-time
// set-up runs with its hooks, once the tree is built) and sets its eighteen tables from the
// registered resources; a table that is not registered is logged and left empty.
void AddGamedataManager(engine::GameObject& root);

}  // namespace zuGame
