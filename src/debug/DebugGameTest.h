#pragma once
// The level designers' dumps, run by hand from the debug menu: the balance curves of the enemies,
// the captain, the crew, the warp circuits and the hyper cores as text tables, and a module-drop
// statistic. Every value comes from the rules the game plays with. Files are UTF-8 with a byte-order
// mark and replace what was there; the folder is made when missing.
#include <filesystem>
#include <string>

namespace zuGame {

class DebugGameTest {
public:
    DebugGameTest() = delete;

    static constexpr const char* kEnemyFile = "LevelDesign_Enemy.txt";
    static constexpr const char* kCaptainFile = "LevelDesign_Captain.txt";
    static constexpr const char* kCrewFile = "LevelDesign_Crew.csv";
    static constexpr const char* kWarpCircuitFile = "LevelDesign_WarpCircuit.txt";
    static constexpr const char* kHyperCoreFile = "LevelDesign_HyperCoreLevelup.txt";
    static constexpr const char* kModuleTestFile = "AddModuleTestResult.txt";

    // The setting "debugDumpFolder", or the data folder's "level-design" when it is empty.
    static std::filesystem::path DumpFolder();

    // Writes the five tables in order, each closed before the next; false, with the file and the
    // reason in `error`, at the first that cannot be written (those before it stay).
    static bool DoLevelDesignParameter(const std::filesystem::path& folder, std::string& error);
    // Adds `_num` random modules, writes their statistics and sells them again. It runs on a copy:
    // the module lists and the play log's module count are put back as they were, whatever it did
    // (an add at the module limit scraps the weakest module).
    static bool DoAddModuleTest(int _num, const std::filesystem::path& folder, std::string& error);

    // The number cell: the short big-number text with two decimals, at least 8 wide.
    static std::string NumberCell(double value);
};

}  // namespace zuGame
