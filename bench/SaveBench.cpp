// Saving and loading a late-game state (every crew member joined, every module owned several
// times, every core built): the in-memory work (rules to records, layout, cipher, and back into
// the rules) and the whole file path with its fsyncs, beside the floor of the same bytes copied and
// written atomically.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "SampleWorld.h"
#include "data/GDCaptainModule.h"
#include "data/GamedataManager.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/StaticState.h"
#include "engine/device/AtomicFile.h"
#include "engine/device/SaveCipher.h"
#include "engine/device/Settings.h"
#include "rules/save/SaveDataManager.h"
#include "rules/save/SaveDataSerializer.h"

namespace {

// Four copies of every module, all 25 members joined, every core built, every perk stocked.
void MakeLateGame(zuGame::SaveDataManager::SaveDatas& g) {
    using zuGame::CaptainModuleCategoryDef;
    auto& m = g.sdCaptainModule;
    for (auto* list : {&m.m_moduleBlasterList, &m.m_moduleBulletList, &m.m_moduleHelmetList,
                       &m.m_moduleSuitList, &m.m_modulePouchList})
        list->emplace();
    const auto* modules = zuGame::GamedataManager::GDCaptainModule();
    for (int copy = 0; copy < 4; ++copy) {
        for (const auto& [name, type] : zuGame::EnumMembers<zuGame::CaptainModuleNameDef>::list) {
            const auto* row = modules->GetData(type);
            if (!row) continue;
            auto* list = row->category == CaptainModuleCategoryDef::Blaster  ? &m.m_moduleBlasterList
                         : row->category == CaptainModuleCategoryDef::Bullet ? &m.m_moduleBulletList
                         : row->category == CaptainModuleCategoryDef::Head   ? &m.m_moduleHelmetList
                         : row->category == CaptainModuleCategoryDef::Body   ? &m.m_moduleSuitList
                                                                             : &m.m_modulePouchList;
            zuGame::SDCaptainModule::CaptainModuleData data(type, copy == 0 && (*list)->empty(), false,
                                                            false);
            data.m_level = 10 + copy;
            (*list)->push_back(data);
        }
    }
    for (int i = 0; i < zuGame::GRCrew::kCrewNum; ++i) {
        (*g.sdCrew.m_crewDatas)[i] = {200, 10, 1, 14};
        g.sdCrew.m_joinedCrewList->push_back(static_cast<zuGame::CrewNameDef>(i + 1));
        (*g.sdCrew.m_crewMemoryOrders)[i] = static_cast<zuGame::CrewNameDef>(zuGame::GRCrew::kCrewNum - i);
    }
    for (int i = 0; i < zuGame::GRHyperCore::kHyperCoreNum; ++i) {
        (*g.sdHyperCore.m_hyperCoreDatas)[i].m_level = 5;
        g.sdHyperCore.m_hyperCoreList->push_back(static_cast<zuGame::HyperCoreTypeDef>(i + 1));
    }
    for (auto& perk : *g.sdPerk.m_perkDatas) perk.m_remain = 9;
    for (auto& skill : *g.sdCaptainSkill.m_captainSkillDatas) skill.m_level = 5;
    g.sdCaptain.m_captainLevel = 900;
    g.sdStage.m_stageNo = 1800;
    g.sdInventory.m_mineral = 1e200;
    g.sdPlayLog.m_bootCount = 300;
}

// The late-game save written once in a scratch folder, with the shipped settings (the cipher's key
// and IV among them) read as the game reads them. A step that fails skips the benchmark with its
// reason; ok() says whether to go on.
class SaveWorld {
public:
    explicit SaveWorld(benchmark::State& state) : m_state(state) {
        engine::ResetStaticState();
        engine::Resources::Clear();
        engine::Log::SetSink([](engine::LogLevel, std::string_view) {});
        m_engine = std::make_unique<engine::Engine>();
        if (!engine::Settings::Load(HALVORA_SOURCE_DIR "/assets")) {
            Fail("the settings in " HALVORA_SOURCE_DIR "/assets do not load");
            return;
        }
        engine::Resources::RegisterTemplate("zuGlobalReferences", [](engine::GameObject& root) {
            benchworld::AddSampleTables(root);
            root.AddComponent<zuGame::SaveDataManager>();
        });
        manager = zuGame::SaveDataManager::Instance();
        manager->SetDataFolder(m_dir.string());
        std::filesystem::remove_all(m_dir);
        std::filesystem::create_directories(m_dir);
        manager->Load();
        MakeLateGame(manager->saveDatas());
        manager->saveDatas().Load();
        manager->saveDatas().PostLoad();
        if (!manager->Save()) Fail(manager->lastError());
    }
    ~SaveWorld() {
        m_engine.reset();
        std::filesystem::remove_all(m_dir);
        engine::Log::SetSink({});
        engine::Resources::Clear();
        engine::ResetStaticState();
    }
    std::string path() const { return (m_dir / "data.sav").string(); }
    bool ok() const { return m_ok; }
    // Skips the benchmark with the reason (the first failure only); false to stop its loop.
    bool Check(bool done, const std::string& reason) {
        if (!done) Fail(reason);
        return done;
    }

    zuGame::SaveDataManager* manager = nullptr;

private:
    void Fail(const std::string& reason) {
        if (!m_ok) return;
        m_ok = false;
        m_state.SkipWithError(("SaveBench: " + reason).c_str());
    }

    benchmark::State& m_state;
    bool m_ok = true;
    std::filesystem::path m_dir = std::filesystem::temp_directory_path() / "halvora-save-bench";
    std::unique_ptr<engine::Engine> m_engine;
};

std::optional<engine::SaveCipher> Cipher(SaveWorld& world) {
    std::string error;
    auto cipher = engine::SaveCipher::Make(engine::Settings::GetString("saveKey", ""),
                                           engine::Settings::GetString("saveIv", ""), error);
    world.Check(cipher.has_value(), error);
    return cipher;
}

// Rules to records, layout, encryption; then decryption, reading and records to the rules.
void BM_SaveLoadLateGameInMemory(benchmark::State& state) {
    SaveWorld world(state);
    if (!world.ok()) return;
    const auto cipher = Cipher(world);
    if (!cipher) return;
    std::vector<std::uint8_t> sealed;
    std::vector<std::uint8_t> opened;
    std::string error;
    for (auto _ : state) {
        auto& graph = world.manager->saveDatas();
        graph.Save();
        if (!world.Check(cipher->Encrypt(zuGame::SaveDataSerializer::Write(graph), sealed, error) &&
                             cipher->Decrypt(sealed, opened, error),
                         error))
            break;
        auto read = zuGame::SaveDataSerializer::Read(opened, error);
        if (!world.Check(read != nullptr, error)) break;
        read->Load();
        read->PostLoad();
        benchmark::DoNotOptimize(read.get());
    }
    state.counters["file_bytes"] = static_cast<double>(sealed.size());
}
BENCHMARK(BM_SaveLoadLateGameInMemory)->Unit(benchmark::kMicrosecond);

// The manager's own Save and Load: the above plus the atomic file write (two fsyncs) and the read.
void BM_SaveLoadLateGameFile(benchmark::State& state) {
    SaveWorld world(state);
    if (!world.ok()) return;
    for (auto _ : state) {
        if (!world.Check(world.manager->Save(), world.manager->lastError())) break;
        world.manager->Load();
        if (!world.Check(!zuGame::SaveDataManager::loadFailed(), world.manager->lastError())) break;
    }
    state.counters["file_bytes"] = static_cast<double>(std::filesystem::file_size(world.path()));
}
BENCHMARK(BM_SaveLoadLateGameFile)->Unit(benchmark::kMicrosecond);

// The frame around an autosave: an (empty) engine frame plus the save's share of the frame thread
// (rules to records, layout, cipher, hand-over to the writer thread, which writes and fsyncs
// beside it), with a save due every frame so the writer is always busy and coalescing; beside it the
// same frame saving on the frame thread, and the frame alone as the floor.
void BM_FrameWithAutosave(benchmark::State& state) {
    SaveWorld world(state);
    if (!world.ok()) return;
    for (auto _ : state) {
        engine::Engine::Current().Step(1.0f / 60.0f);
        if (!world.Check(world.manager->SaveInBackground(), world.manager->lastError())) break;
    }
    world.Check(world.manager->WaitForWriter(), world.manager->lastError());
}
BENCHMARK(BM_FrameWithAutosave)->Unit(benchmark::kMicrosecond);

void BM_FrameWithSaveOnTheFrameThread(benchmark::State& state) {
    SaveWorld world(state);
    if (!world.ok()) return;
    for (auto _ : state) {
        engine::Engine::Current().Step(1.0f / 60.0f);
        if (!world.Check(world.manager->Save(), world.manager->lastError())) break;
    }
}
BENCHMARK(BM_FrameWithSaveOnTheFrameThread)->Unit(benchmark::kMicrosecond);

void BM_FrameAlone(benchmark::State& state) {
    SaveWorld world(state);
    if (!world.ok()) return;
    for (auto _ : state) engine::Engine::Current().Step(1.0f / 60.0f);
}
BENCHMARK(BM_FrameAlone)->Unit(benchmark::kMicrosecond);

// Floors: copying the file's bytes, and writing them atomically and reading them back.
void BM_CopyFileBytes(benchmark::State& state) {
    SaveWorld world(state);
    if (!world.ok()) return;
    std::vector<std::uint8_t> bytes;
    std::string error;
    if (!world.Check(engine::AtomicFile::ReadAll(world.path(), SIZE_MAX, bytes, error), error)) return;
    for (auto _ : state) {
        std::vector<std::uint8_t> copy = bytes;
        benchmark::DoNotOptimize(copy.data());
    }
}
BENCHMARK(BM_CopyFileBytes)->Unit(benchmark::kMicrosecond);

void BM_AtomicWriteAndReadFileBytes(benchmark::State& state) {
    SaveWorld world(state);
    if (!world.ok()) return;
    std::vector<std::uint8_t> bytes;
    std::vector<std::uint8_t> back;
    std::string error;
    if (!world.Check(engine::AtomicFile::ReadAll(world.path(), SIZE_MAX, bytes, error), error)) return;
    for (auto _ : state) {
        if (!world.Check(engine::AtomicFile::Write(world.path(), bytes, error) &&
                             engine::AtomicFile::ReadAll(world.path(), SIZE_MAX, back, error),
                         error))
            break;
    }
}
BENCHMARK(BM_AtomicWriteAndReadFileBytes)->Unit(benchmark::kMicrosecond);

}  // namespace
