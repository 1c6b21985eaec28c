/*
 * Writes the balance curves as text tables by asking the rules for one value per level or stage,
 * and measures module drops by really adding modules. Each table writer opens a DumpFile, sends
 * its header and joined rows through Line and returns the result of Close, so a failed open or
 * write surfaces only at the end. A missing data table leaves an enemy, captain or crew file with
 * headers only. The module test works on the live game state, so it takes a copy first and puts it
 * back before it returns, also when its file fails.
 */
#include "debug/DebugGameTest.h"

#include <array>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstring>
#include <fstream>
#include <vector>

#include "data/CaptainModuleCategoryDef.h"
#include "data/CaptainModuleRareDef.h"
#include "data/CrewNameDef.h"
#include "data/GDCaptainModule.h"
#include "data/GDCommon.h"
#include "data/GDCrew.h"
#include "data/GamedataManager.h"
#include "data/HyperCoreCostType.h"
#include "data/gValue.h"
#include "engine/device/DataFolder.h"
#include "engine/device/Settings.h"
#include "framework/zuTextDatabaseManager.h"
#include "rules/GRCaptain.h"
#include "rules/GRCaptainModule.h"
#include "rules/GRCrew.h"
#include "rules/GRHyperCore.h"
#include "rules/GRPlaylog.h"
#include "rules/GRStage.h"
#include "rules/save/SDCaptainModule.h"

namespace zuGame {
namespace {

// The crew ids 1 to 20 are the columns; the arrays indexed by column use id - 1.
constexpr int kCrewColumns = 20;

// Width is counted in characters, not bytes: UTF-8 continuation bytes (10xxxxxx) are skipped, so a
// Japanese glyph of three bytes counts as one. Text at or over the width comes back uncut.
std::string PadLeft(std::string text, std::size_t width) {
    std::size_t length = 0;
    for (unsigned char c : text) length += (c & 0xC0) != 0x80;
    if (length < width) text.insert(0, width - length, ' ');
    return text;
}

// Counts characters as PadLeft does, but puts the spaces behind the text.
std::string PadRight(std::string text, std::size_t width) {
    std::size_t length = 0;
    for (unsigned char c : text) length += (c & 0xC0) != 0x80;
    if (length < width) text.append(width - length, ' ');
    return text;
}

// A dump file: the byte-order mark first; every write checked when the file is closed.
class DumpFile {
public:
    // A failed open is not reported here: the stream keeps its fail state, later lines write
    // nothing, and Close returns the error.
    DumpFile(const std::filesystem::path& path)
        : m_path(path), m_out(path, std::ios::binary | std::ios::trunc) {
        m_out << "\xEF\xBB\xBF";
    }
    void Line(const std::string& line) { m_out << line << '\n'; }
    // Closing flushes what is still buffered, so a full disk may show only now; the fail state
    // also still holds any earlier failure. A stream need not set errno, and EIO stands in when it
    // is zero.
    bool Close(std::string& error) {
        m_out.close();
        if (m_out.fail()) {
            error = "cannot write '" + m_path.string() + "': " + std::strerror(errno ? errno : EIO);
            return false;
        }
        return true;
    }

private:
    std::filesystem::path m_path;
    std::ofstream m_out;
};

// The separator goes only between fields, and an empty field still keeps its place, so the columns
// stay aligned. No fields give an empty string.
std::string Join(const std::vector<std::string>& fields, const char* separator) {
    std::string out;
    for (std::size_t i = 0; i < fields.size(); ++i) {
        if (i) out += separator;
        out += fields[i];
    }
    return out;
}

// The return value of create_directories is false for a folder that already exists, so success is
// judged by the error code and by a look at the path itself.
bool EnsureFolder(const std::filesystem::path& folder, std::string& error) {
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    if (ec || !std::filesystem::is_directory(folder)) {
        error =
            "cannot make the dump folder '" + folder.string() + "': " + (ec ? ec.message() : "not a folder");
        return false;
    }
    return true;
}

// Rows run from stage 1 to one below the table's stage count: with a count of 100 the last row is
// 99.
bool WriteEnemy(const std::filesystem::path& path, std::string& error) {
    DumpFile file(path);
    file.Line(Join({"StageNo", "Enemy HP", " Boss HP", "Enemy Mineral", "Boss Mineral", "Stage Mineral",
                    "Total Mineral"},
                   "\t"));
    const GDCommon* common = GamedataManager::GDCommon();
    const int stages = common ? common->stageMaxCount() : 0;
    double total = 0;
    for (int s = 1; s < stages; ++s) {
        // The life is computed once per row and the mineral derives from that same value, so both
        // cells belong together even if another call would roll a different life.
        const double enemyLife = GRStage::ComputeEnemyLife(s, GRStage::LifeRoll::Random);
        const double bossLife = GRStage::ComputeBossLife(s);
        const double enemyMineral = GRStage::ComputeEnemyMineral(enemyLife, GRStage::MineralBonus::With);
        const double bossMineral = GRStage::ComputeBossMineral(bossLife, GRStage::MineralBonus::With);
        // One boss plus all enemies of the stage: a boss worth 100 and 5 enemies worth 10 each
        // give 150.
        const double stageMineral = bossMineral + enemyMineral * GRStage::ComputeEnemyNum(s);
        total += stageMineral;
        file.Line(Join(
            {std::to_string(s), DebugGameTest::NumberCell(enemyLife), DebugGameTest::NumberCell(bossLife),
             DebugGameTest::NumberCell(enemyMineral), DebugGameTest::NumberCell(bossMineral),
             DebugGameTest::NumberCell(stageMineral), DebugGameTest::NumberCell(total)},
            "\t"));
    }
    return file.Close(error);
}

// The cost is that of one step up from the row's level, so the rows end one level below the
// maximum. The total includes the row's own cost: steps of 5 and 7 show totals of 5 and 12.
bool WriteCaptain(const std::filesystem::path& path, std::string& error) {
    DumpFile file(path);
    file.Line(Join({"Level", PadLeft("Atk", 8), PadLeft("Cost", 8), "Total Cost"}, "\t"));
    const GDCommon* common = GamedataManager::GDCommon();
    const int levels = common ? common->captainMaxLevel() : 0;
    double total = 0;
    for (int level = 1; level < levels; ++level) {
        const double cost = GRCaptain::ComputeCaptainLevelupMineralCost(level, 1);
        total += cost;
        file.Line(
            Join({std::to_string(level), DebugGameTest::NumberCell(GRCaptain::ComputeCaptainBaseAtk(level)),
                  DebugGameTest::NumberCell(cost), DebugGameTest::NumberCell(total)},
                 "\t"));
    }
    return file.Close(error);
}

// Comma-separated, three columns per crew member. The two header lines must match: the names are
// joined with three commas, so the first stands over column 1 and the second over column 4, where
// the next "Atk" begins.
bool WriteCrew(const std::filesystem::path& path, std::string& error) {
    DumpFile file(path);
    const GDCrew* crew = GamedataManager::GDCrew();
    std::vector<std::string> names;
    for (int n = 1; n <= kCrewColumns; ++n) {
        const GDCrew::Data* row = crew ? crew->GetData(static_cast<CrewNameDef>(n)) : nullptr;
        // A missing row gives an empty name instead of being skipped, which keeps the later names
        // over their own columns.
        names.push_back(row ? zuSystem::zuTextDatabaseManager::GetText(row->textLabel) : std::string());
    }
    file.Line("Level, " + Join(names, ",,,"));
    std::vector<std::string> second{""};
    for (int n = 0; n < kCrewColumns; ++n) second.push_back("Atk,Cost,Total Cost");
    file.Line(Join(second, ","));
    const GDCommon* common = GamedataManager::GDCommon();
    const int levels = common ? common->crewMaxLevel() : 0;
    // One running total per crew member, kept across the rows; the braces start them at zero.
    std::array<double, kCrewColumns> totals{};
    for (int level = 1; level < levels; ++level) {
        std::vector<std::string> fields{std::to_string(level)};
        for (int n = 1; n <= kCrewColumns; ++n) {
            const auto name = static_cast<CrewNameDef>(n);
            const GDCrew::Data* row = crew ? crew->GetData(name) : nullptr;
            const double cost = GRCrew::ComputeCrewLevelupMineralCost(name, level, 1, false);
            totals[static_cast<std::size_t>(n - 1)] += cost;
            // Only the attack needs the data row, so it alone falls back to 0; the cost is asked
            // for by name. The cells go without NumberCell's padding because commas part them.
            fields.push_back(gValue::Parse(row ? GRCrew::ComputeCrewBaseAtk(row, level) : 0.0, "F2"));
            fields.push_back(gValue::Parse(cost, "F2"));
            fields.push_back(gValue::Parse(totals[static_cast<std::size_t>(n - 1)], "F2"));
        }
        file.Line(Join(fields, ","));
    }
    return file.Close(error);
}

// The range is fixed, stages 100 to 9999, and needs no data table here. The first row has no
// predecessor and `previous` is 0, so its difference equals the whole circuit number of stage 100.
bool WriteWarpCircuit(const std::filesystem::path& path, std::string& error) {
    DumpFile file(path);
    file.Line(Join({"Stage", PadLeft("Circuit", 8), PadLeft("Diff", 8)}, "\t"));
    double previous = 0;
    for (int s = 100; s <= 9999; ++s) {
        const double circuit = GRStage::ComputeWarpCircuitNum(s);
        file.Line(Join({std::to_string(s), DebugGameTest::NumberCell(circuit),
                        DebugGameTest::NumberCell(circuit - previous)},
                       "\t"));
        previous = circuit;
    }
    return file.Close(error);
}

// Four cost curves side by side, each ending at its own level.
bool WriteHyperCore(const std::filesystem::path& path, std::string& error) {
    DumpFile file(path);
    file.Line(Join({"Level", "TypeA Num", "TypeB Num", "TypeC Num", "TypeD Num", "TypeA Total", "TypeB Total",
                    "TypeC Total", "TypeD Total"},
                   "\t"));
    struct Curve {
        HyperCoreCostType type;
        // Exclusive bound: 20 means that level 19 is the last with a cost. From there on the cost
        // cell shows 0 and the total stays flat.
        int below;
    };
    constexpr std::array<Curve, 4> kCurves = {{{HyperCoreCostType::TypeA, 20},
                                               {HyperCoreCostType::TypeB, 500},
                                               {HyperCoreCostType::TypeC, 100},
                                               {HyperCoreCostType::TypeD, 80}}};
    std::array<double, 4> totals{};
    for (int level = 1; level <= 500; ++level) {
        std::array<double, 4> costs{};
        std::vector<std::string> fields{std::to_string(level)};
        for (std::size_t i = 0; i < kCurves.size(); ++i) {
            if (level < kCurves[i].below)
                costs[i] = GRHyperCore::ComputeLvelupHyperCoreCost(kCurves[i].type, level, 1);
            fields.push_back(DebugGameTest::NumberCell(costs[i]));
        }
        // A row's totals are those of the rows before it.
        for (std::size_t i = 0; i < kCurves.size(); ++i)
            fields.push_back(DebugGameTest::NumberCell(totals[i]));
        // Added only after the totals were written: costs of 5 and 7 at levels 1 and 2 show totals
        // of 0, 5 and 12 at levels 1, 2 and 3. The longest curve stops at 499, so row 500 holds
        // the complete sums.
        for (std::size_t i = 0; i < kCurves.size(); ++i) totals[i] += costs[i];
        file.Line(Join(fields, "\t"));
    }
    return file.Close(error);
}

// count x 100 / num in single precision, as its shortest text ("NaN" for no modules).
std::string Share(int count, int num) {
    // Zero of zero is NaN, not an error, in floating point. 25 of 200 gives "12.5", and 1 of 3
    // gives "33.333332".
    const float share = static_cast<float>(count) * 100.0f / static_cast<float>(num);
    if (std::isnan(share)) return "NaN";
    char buffer[32];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, share);
    // to_chars writes no terminating zero, so the string is built from the range it filled; 32
    // characters hold any float in shortest form.
    return std::string(buffer, result.ptr);
}

// Names for the per-module rows. The statistics above those rows call Head "Helmet" and Body
// "Suit".
const char* CategoryName(CaptainModuleCategoryDef category) {
    switch (category) {
        case CaptainModuleCategoryDef::Blaster:
            return "Blaster";
        case CaptainModuleCategoryDef::Bullet:
            return "Bullet";
        case CaptainModuleCategoryDef::Head:
            return "Head";
        case CaptainModuleCategoryDef::Body:
            return "Body";
        case CaptainModuleCategoryDef::Pouch:
            return "Pouch";
        default:
            return "Unknown";
    }
}

}  // namespace

// 1500 becomes "1.50K" with three spaces before it; longer text is not cut.
std::string DebugGameTest::NumberCell(double value) {
    return PadLeft(gValue::Parse(value, "F2"), 8);
}

std::filesystem::path DebugGameTest::DumpFolder() {
    const std::string set = engine::Settings::GetString("debugDumpFolder", "");
    if (!set.empty()) return set;
    return std::filesystem::path(engine::DataFolder::Path()) / "level-design";
}

bool DebugGameTest::DoLevelDesignParameter(const std::filesystem::path& folder, std::string& error) {
    if (!EnsureFolder(folder, error)) return false;
    return WriteEnemy(folder / kEnemyFile, error) && WriteCaptain(folder / kCaptainFile, error) &&
           WriteCrew(folder / kCrewFile, error) && WriteWarpCircuit(folder / kWarpCircuitFile, error) &&
           WriteHyperCore(folder / kHyperCoreFile, error);
}

// Adds first, then writes the statistics, then sells while listing, and restores last. The folder
// is checked before any state changes, so that early return has nothing to put back.
bool DebugGameTest::DoAddModuleTest(int _num, const std::filesystem::path& folder, std::string& error) {
    if (!EnsureFolder(folder, error)) return false;
    // The copy the game state goes back to.
    SDCaptainModule kept;
    kept.Save();
    // Kept apart from the module copy, because the count may be raised to 1 just below and has to
    // return to its real value, zero included.
    const int keptCollected = GRPlaylog::collectModuleNum();
    // The module lesson starts at the first module ever collected, and would then wait for a
    // module this test sells again: counted from at least one, its adds start no lesson.
    if (keptCollected < 1) GRPlaylog::collectModuleNum(1);

    const GDCaptainModule* table = GamedataManager::GDCaptainModule();
    std::array<int, 6> categories{};
    std::array<int, 5> rarities{};
    std::vector<GRCaptainModule::Module> added;
    for (int i = 0; i < _num; ++i) {
        GRCaptainModule::Module module =
            GRCaptainModule::AddModule(CaptainModuleCategoryDef::Unknown, CaptainModuleRareDef::Unknown);
        const GDCaptainModule::Data* row = module && table ? table->GetData(module->typeName) : nullptr;
        // An add without a module or without a table row is left out of the counts but stays in
        // the divisor `_num`, so the shares can sum to less than 100%. It also keeps such modules
        // out of `added`, which is why the listing below uses the table and its rows unchecked.
        if (!row) continue;
        const int category = static_cast<int>(row->category);
        const int rare = static_cast<int>(row->rare);
        // A category or rarity outside the arrays is not counted, yet the module is still listed
        // and sold.
        if (category >= 0 && category < static_cast<int>(categories.size()))
            ++categories[static_cast<std::size_t>(category)];
        if (rare >= 0 && rare < static_cast<int>(rarities.size())) ++rarities[static_cast<std::size_t>(rare)];
        added.push_back(module);
    }

    DumpFile file(folder / kModuleTestFile);
    const std::string num = std::to_string(_num);
    // Builds one statistic line: 25 of 200 with "/" gives "Blaster: 25/200", a tab and "(12.5%)".
    auto count = [&](const char* head, int n, const char* separator) {
        return std::string(head) + std::to_string(n) + separator + num + "\t(" + Share(n, _num) + "%)";
    };
    using C = CaptainModuleCategoryDef;
    auto ofCategory = [&](C c) { return categories[static_cast<std::size_t>(c)]; };
    file.Line("カテゴリー確率");
    file.Line(count("Blaster: ", ofCategory(C::Blaster), "/"));
    file.Line(count("Bullet:  ", ofCategory(C::Bullet), "/"));
    file.Line(count("Helmet:  ", ofCategory(C::Head), "/"));
    file.Line(count("Suit:    ", ofCategory(C::Body), "/"));
    file.Line(count("Pouch:   ", ofCategory(C::Pouch), "/"));
    file.Line("");
    file.Line("レアリティ確率");
    using R = CaptainModuleRareDef;
    file.Line(count("Normal:  ", rarities[static_cast<std::size_t>(R::Common)], "\t/"));
    file.Line(count("Rare:    ", rarities[static_cast<std::size_t>(R::Rare)], "\t/"));
    file.Line(count("Legend:  ", rarities[static_cast<std::size_t>(R::Legend)], "\t/"));
    file.Line("");
    for (std::size_t i = 0; i < added.size(); ++i) {
        const GRCaptainModule::Module& module = added[i];
        const GDCaptainModule::Data* row = table->GetData(module->typeName);
        file.Line(std::to_string(i) + "\t" +
                  PadRight(zuSystem::zuTextDatabaseManager::GetText(row->nameTextLabel), 15) + "\t" +
                  PadLeft(CategoryName(row->category), 8));
        // The line is finished before the sale, so nothing here needs the module once it is sold.
        GRCaptainModule::SellModule(row->category, module);
    }
    // The result is held rather than returned at once, so the restore below also runs when the
    // file could not be written.
    const bool written = file.Close(error);

    kept.CheckLoadData();
    kept.Load();
    // Last, so that no add, sale or load can leave another count behind.
    GRPlaylog::collectModuleNum(keptCollected);
    return written;
}

}  // namespace zuGame
