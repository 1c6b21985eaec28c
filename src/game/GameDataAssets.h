#pragma once
// The game-data tables as named resources, and the table manager of the global root.
#include <functional>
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

// The import of one table file ("<table class>.json"): the table's resource name, and the reading,
// which touches nothing shared and throws zuSystem::zuDataLoadError naming the file, row and key on
// a broken file.
struct GameDataTableImport {
    std::string name;
    std::function<std::shared_ptr<engine::Resource>()> read;
};
// Every table's import from the folder.
std::vector<GameDataTableImport> GameDataTableImports(const std::string& tablesDir);
// Registers each imported table in engine::Resources under its class name.
void RegisterGameDataTables(GameDataTables tables);
// Imports every table of the folder in turn, then registers them: on the first broken file it
// throws, and nothing is registered.
void RegisterGameDataAssets(const std::string& tablesDir);

// Adds the GamedataManager to the global root while its template builds it (the manager's one-time
// set-up runs with its hooks, once the tree is built) and sets its eighteen tables from the
// registered resources; a table that is not registered is logged and left empty.
void AddGamedataManager(engine::GameObject& root);

}  // namespace zuGame
