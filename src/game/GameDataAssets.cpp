/*
 * Connects the game's data tables with their JSON files, their resource names and the manager's
 * fields, all through one list. The import side turns the list into named read functions that can
 * run later and on any thread; the registration side stores the loaded tables as resources under
 * those names. AddGamedataManager goes through the same list to fetch each table back into its
 * field, so it has to run after registration.
 */
#include "game/GameDataAssets.h"

#include <memory>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "data/GDAchievement.h"
#include "data/GDCaptainCommand.h"
#include "data/GDCaptainGrow.h"
#include "data/GDCaptainMemory.h"
#include "data/GDCaptainModule.h"
#include "data/GDCaptainSkill.h"
#include "data/GDCommon.h"
#include "data/GDCrew.h"
#include "data/GDCrewFriend.h"
#include "data/GDCrewGrow.h"
#include "data/GDCrewJoinCost.h"
#include "data/GDCrewMemory.h"
#include "data/GDDailyBonus.h"
#include "data/GDHyperCore.h"
#include "data/GDHyperCoreCost.h"
#include "data/GDPerk.h"
#include "data/GDShop.h"
#include "data/GDShopContainer.h"
#include "data/GamedataManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"

namespace zuGame {
namespace {

// The manager's table fields with their resource names (the table class names), in field order.
template <class Table>
struct TableField {
    // Serves both as the file name without its extension and as the resource key, so changing it
    // also means renaming the JSON file.
    const char* name;
    std::shared_ptr<Table> GamedataManager::*field;
};

// Calls the visitor once for each entry, from first to last. Every entry has its own table type,
// so the visitor must be a template, and the list is a tuple because an array could not hold the
// different types. A table added here is imported and handed to the manager without further
// changes in this code.
template <class Visit>
void ForEachTable(Visit&& visit) {
    using M = GamedataManager;
    const auto fields = std::make_tuple(
        TableField<GDCommon>{"GDCommon", &M::m_gdCommon},
        TableField<GDCaptainCommand>{"GDCaptainCommand", &M::m_gdCaptainCommand},
        TableField<GDCaptainGrow>{"GDCaptainGrow", &M::m_gdCaptainGrow},
        TableField<GDCaptainModule>{"GDCaptainModule", &M::m_gdCaptainModule},
        TableField<GDCaptainSkill>{"GDCaptainSkill", &M::m_gdCaptainSkill},
        TableField<GDCaptainMemory>{"GDCaptainMemory", &M::m_gdCaptainMemory},
        TableField<GDCrew>{"GDCrew", &M::m_gdCrew}, TableField<GDCrewGrow>{"GDCrewGrow", &M::m_gdCrewGrow},
        TableField<GDCrewMemory>{"GDCrewMemory", &M::m_gdCrewMemory},
        TableField<GDCrewJoinCost>{"GDCrewJoinCost", &M::m_gdCrewJoinCost},
        TableField<GDCrewFriend>{"GDCrewFriend", &M::m_gdCrewFriend},
        TableField<GDHyperCore>{"GDHyperCore", &M::m_gdHyperCore},
        TableField<GDHyperCoreCost>{"GDHyperCoreCost", &M::m_gdHyperCoreCost},
        TableField<GDPerk>{"GDPerk", &M::m_gdPerk}, TableField<GDShop>{"GDShop", &M::m_gdShop},
        TableField<GDShopContainer>{"GDShopContainer", &M::m_gdShopContainer},
        TableField<GDDailyBonus>{"GDDailyBonus", &M::m_gdDailyBonus},
        TableField<GDAchievement>{"GDAchievement", &M::m_gdAchievement});
    std::apply([&](const auto&... table) { (visit(table), ...); }, fields);
}

}  // namespace

// Returns one import per table without opening a file; the reading happens when an import's
// function is called.
std::vector<GameDataTableImport> GameDataTableImports(const std::string& tablesDir) {
    std::vector<GameDataTableImport> imports;
    ForEachTable([&]<class Table>(const TableField<Table>& table) {
        // The path is built now and stored in the function, so the import stays usable after the
        // caller's folder string is gone. With the folder "assets/tables", the crew table gives
        // "assets/tables/GDCrew.json".
        imports.push_back({table.name, [path = tablesDir + "/" + table.name + ".json"] {
                               // Every call makes a new table, so imports share no object and can
                               // run at the same time. An exception from Load passes straight to
                               // the caller.
                               auto asset = std::make_shared<Table>();
                               asset->Load(path);
                               return std::shared_ptr<engine::Resource>(std::move(asset));
                           }});
    });
    return imports;
}

// Takes the list by value, so a caller can move it in, and each table is then moved on to the
// resources under its own name.
void RegisterGameDataTables(GameDataTables tables) {
    for (auto& [name, table] : tables) engine::Resources::Register(name, std::move(table));
}

void RegisterGameDataAssets(const std::string& tablesDir) {
    // Every table is imported before any is registered, so a broken file leaves no partial set.
    GameDataTables tables;
    for (const GameDataTableImport& table : GameDataTableImports(tablesDir))
        tables.emplace_back(table.name, table.read());
    RegisterGameDataTables(std::move(tables));
}

// Adds the manager to the given root and fills its table fields from the resources.
void AddGamedataManager(engine::GameObject& root) {
    auto* manager = root.AddComponent<GamedataManager>();
    ForEachTable([&]<class Table>(const TableField<Table>& table) {
        auto& field = manager->*table.field;
        // Loaded by the type and name of the same entry, so "GDCrew" is requested as a GDCrew and
        // goes into m_gdCrew. A missing table is logged and its field stays empty, while the
        // remaining tables are still loaded.
        field = engine::Resources::Load<Table>(table.name);
        if (!field) engine::Log::Error("GamedataManager: no table resource \"", table.name, "\"");
    });
}

}  // namespace zuGame
