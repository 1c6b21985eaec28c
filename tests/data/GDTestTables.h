/*
 * Gives the data tests two sources of tables. Shared sample tables are read by name from the
 * source tree, passed through each table's own Load, and kept in one constant object that is built
 * on first use. Tests that need other contents derive from the fixture, write JSON into its
 * scratch folder and pass the returned path to Load themselves. The raw JSON of a sample can also
 * be read without the import, to compare against.
 */
#pragma once
// The sample game-data tables of assets/tables, loaded once through the real import, and scratch
// table files for import cases.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "ScratchDir.h"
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

namespace gdtest {

inline std::string SamplePath(const std::string& table) {
    return std::string(HALVORA_SOURCE_DIR) + "/assets/tables/" + table + ".json";
}

// The ordered variant keeps object keys in file order, where plain nlohmann::json would sort them.
// A file that cannot be opened reads as empty input, which makes parse throw.
inline nlohmann::ordered_json ReadSample(const std::string& table) {
    std::ifstream in(SamplePath(table));
    return nlohmann::ordered_json::parse(in);
}

// Table cannot be deduced from the argument, so the caller names it, and the string must name the
// matching file.
template <class Table>
Table LoadSample(const std::string& table) {
    Table t;
    t.Load(SamplePath(table));
    return t;
}

// Every sample table, imported once; the set-up steps have run on the common constants and the
// module table.
struct SampleTables {
    zuGame::GDCommon common = LoadSample<zuGame::GDCommon>("GDCommon");
    zuGame::GDCaptainCommand captainCommand = LoadSample<zuGame::GDCaptainCommand>("GDCaptainCommand");
    zuGame::GDCaptainGrow captainGrow = LoadSample<zuGame::GDCaptainGrow>("GDCaptainGrow");
    zuGame::GDCaptainModule captainModule = LoadSample<zuGame::GDCaptainModule>("GDCaptainModule");
    zuGame::GDCaptainSkill captainSkill = LoadSample<zuGame::GDCaptainSkill>("GDCaptainSkill");
    zuGame::GDCaptainMemory captainMemory = LoadSample<zuGame::GDCaptainMemory>("GDCaptainMemory");
    zuGame::GDCrew crew = LoadSample<zuGame::GDCrew>("GDCrew");
    zuGame::GDCrewGrow crewGrow = LoadSample<zuGame::GDCrewGrow>("GDCrewGrow");
    zuGame::GDCrewMemory crewMemory = LoadSample<zuGame::GDCrewMemory>("GDCrewMemory");
    zuGame::GDCrewJoinCost crewJoinCost = LoadSample<zuGame::GDCrewJoinCost>("GDCrewJoinCost");
    zuGame::GDCrewFriend crewFriend = LoadSample<zuGame::GDCrewFriend>("GDCrewFriend");
    zuGame::GDHyperCore hyperCore = LoadSample<zuGame::GDHyperCore>("GDHyperCore");
    zuGame::GDHyperCoreCost hyperCoreCost = LoadSample<zuGame::GDHyperCoreCost>("GDHyperCoreCost");
    zuGame::GDPerk perk = LoadSample<zuGame::GDPerk>("GDPerk");
    zuGame::GDShop shop = LoadSample<zuGame::GDShop>("GDShop");
    zuGame::GDShopContainer shopContainer = LoadSample<zuGame::GDShopContainer>("GDShopContainer");
    zuGame::GDDailyBonus dailyBonus = LoadSample<zuGame::GDDailyBonus>("GDDailyBonus");
    zuGame::GDAchievement achievement = LoadSample<zuGame::GDAchievement>("GDAchievement");

    // The member initializers have loaded all tables before this body runs, so both set-up steps
    // find their rows. Without the second one, bullet colours would stay zero and the random pools
    // empty.
    SampleTables() {
        common.Initialize();
        captainModule.Initialize();
    }
};

// The local static is built once, on the first call, and lives until the program ends, so
// references and row pointers into it stay valid across tests. It is const because all tests of
// the process share it.
inline const SampleTables& Sample() {
    static const SampleTables tables;
    return tables;
}

// A scratch folder for table files, removed with the fixture.
class TableFiles : public ::testing::Test {
protected:
    std::string WriteText(const std::string& name, const std::string& text) const {
        const std::string path = m_scratch.File(name + ".json");
        // The temporary stream is closed at the end of this statement, so the text is on file
        // before the path is handed to a Load. Writing the same name again replaces the earlier
        // contents.
        std::ofstream(path) << text;
        return path;
    }
    std::string Write(const std::string& name, const nlohmann::ordered_json& json) const {
        return WriteText(name, json.dump(2));
    }
    std::string dir() const { return m_scratch.path().string(); }

private:
    ScratchDir m_scratch;
};

}  // namespace gdtest
