// Writes the seed inputs of the save reader's fuzzing into a folder: a new game, a late game and the
// late game with lists past their bounds, each as a plain text, as a plain text without its checksum
// and as a save file, and truncations of each. File names say what they hold; byte 0 is the input mode of
// SaveReaderInputs.
#include <unistd.h>

#include <cstdio>
#include <exception>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "SaveReaderInputs.h"
#include "SaveRig.h"
#include "rules/save/SaveDataFields.h"
#include "rules/save/SaveDataSerializer.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

void WriteInput(const std::string& path, savetest::InputMode mode, const Bytes& payload) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.put(static_cast<char>(mode));
    out.write(reinterpret_cast<const char*>(payload.data()), static_cast<std::streamsize>(payload.size()));
}

void WriteSeeds(const std::string& folder, const std::string& name, const Bytes& plain) {
    using savetest::InputMode;
    const Bytes body(plain.begin(), plain.end() - 8);
    const Bytes file = savetest::SaveFileFor(InputMode::Plain, plain);
    const std::string base = folder + "/" + name;
    WriteInput(base + "-plain", InputMode::Plain, plain);
    WriteInput(base + "-body", InputMode::PlainNeedingChecksum, body);
    WriteInput(base + "-file", InputMode::CipherFile, file);
    for (const std::size_t keep :
         {std::size_t{0}, std::size_t{7}, body.size() / 3, body.size() / 2, body.size() - 1})
        WriteInput(base + "-body-cut" + std::to_string(keep), InputMode::PlainNeedingChecksum,
                   Bytes(body.begin(), body.begin() + static_cast<std::ptrdiff_t>(keep)));
    for (const std::size_t keep : {std::size_t{16}, file.size() - 16, file.size() - 1})
        WriteInput(base + "-file-cut" + std::to_string(keep), InputMode::CipherFile,
                   Bytes(file.begin(), file.begin() + static_cast<std::ptrdiff_t>(keep)));
}

// A player far into the game: every crew member joined and levelled, every core built, high levels
// and amounts everywhere. Set on the records and taken through the rules, as a load would.
void MakeLateGame(zuGame::SaveDataManager::SaveDatas& g) {
    g.sdCaptain.m_captainLevel = 420;
    g.sdCaptain.m_energy = 35.5f;
    for (auto& command : *g.sdCaptain.m_captainCommandDatas) command.m_level = 5;
    for (auto& skill : *g.sdCaptainSkill.m_captainSkillDatas) skill.m_level = 12;
    for (auto* list : {&g.sdCaptainModule.m_moduleBlasterList, &g.sdCaptainModule.m_moduleBulletList})
        for (auto& module : **list) module.m_level = 30;
    g.sdCrew.m_joinedCrewList->clear();
    for (int i = 0; i < static_cast<int>(g.sdCrew.m_crewDatas->size()); ++i) {
        auto& crew = (*g.sdCrew.m_crewDatas)[static_cast<std::size_t>(i)];
        crew.m_level = 150 + i;
        crew.m_memory = i % 6;
        crew.m_unlockSkillIndex = i % 4;
        g.sdCrew.m_joinedCrewList->push_back(static_cast<zuGame::CrewNameDef>(i + 1));
    }
    g.sdStage.m_stageNo = 1450;
    g.sdStage.m_enemyNo = 7;
    g.sdInventory.m_mineral = 1.5e42;
    g.sdInventory.m_battery = 2.25e9;
    g.sdInventory.m_circuit = 12345;
    g.sdInventory.m_skillPoint = 900;
    g.sdInventory.m_memory = 77;
    g.sdHyperCore.m_hyperCoreList->clear();
    for (int i = 0; i < static_cast<int>(g.sdHyperCore.m_hyperCoreDatas->size()); ++i) {
        (*g.sdHyperCore.m_hyperCoreDatas)[static_cast<std::size_t>(i)].m_level = 1 + i % 5;
        g.sdHyperCore.m_hyperCoreList->push_back(static_cast<zuGame::HyperCoreTypeDef>(i + 1));
    }
    for (auto& perk : *g.sdPerk.m_perkDatas) perk.m_remain = 4;
    g.Load();
    g.PostLoad();
}

Bytes CurrentPlainText(zuGame::SaveDataManager& manager) {
    manager.SaveToGraph();
    return zuGame::SaveDataSerializer::Write(manager.saveDatas());
}

// The late game with one entry more than its bound in a module slot, the joined crew and the built
// cores (the last two repeat their first entry): the reader keeps the first entries of each.
Bytes PastBounds(zuGame::SaveDataManager& manager) {
    using Fields = zuGame::SaveDataFields;
    manager.SaveToGraph();
    auto& g = manager.saveDatas();
    auto& blasters = *g.sdCaptainModule.m_moduleBlasterList;
    blasters.resize(Fields::ModuleListBound() + 1,
                    zuGame::SDCaptainModule::CaptainModuleData(zuGame::CaptainModuleNameDef::Blaster_001,
                                                               false, false, false));
    auto& crew = *g.sdCrew.m_joinedCrewList;
    crew.resize(Fields::kJoinedCrewBound + 1, crew.front());
    auto& cores = *g.sdHyperCore.m_hyperCoreList;
    cores.resize(Fields::kBuiltHyperCoreBound + 1, cores.front());
    return zuGame::SaveDataSerializer::Write(g);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s FOLDER\n", argv[0]);
        return 2;
    }
    try {
        // The new game is written there; the seeds are made from the graph.
        const auto scratch =
            std::filesystem::temp_directory_path() / ("halvora-seeds-" + std::to_string(getpid()));
        SaveRig rig(scratch.string());
        auto& manager = rig.manager();
        manager.Load();
        WriteSeeds(argv[1], "new-game", CurrentPlainText(manager));
        MakeLateGame(manager.saveDatas());
        WriteSeeds(argv[1], "late-game", CurrentPlainText(manager));
        WriteSeeds(argv[1], "past-bounds", PastBounds(manager));
        std::filesystem::remove_all(scratch);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    return 0;
}
