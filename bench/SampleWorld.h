/*
 * Sets up and tears down the process-wide state that a rules benchmark runs against. The
 * constructor clears what earlier code left, makes an engine, registers a root template that loads
 * the tables from JSON, and then asks for the table manager. AddSampleTables stands apart from the
 * class so that a benchmark with its own engine set-up can fill its root the same way. Static
 * state and resources are shared by the whole process, so only one world can be in use at a time:
 * making or destroying a second clears them under the first.
 */
#pragma once
// A fresh engine whose global root carries every sample table, for the benchmarks of the rules.
// The world goes, with every static state, when the object does.
#include <functional>
#include <memory>
#include <string>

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
#include "engine/core/Engine.h"
#include "engine/core/Resources.h"
#include "engine/core/StaticState.h"

namespace benchworld {

template <class T>
std::shared_ptr<T> SampleTable(const char* name) {
    auto table = std::make_shared<T>();
    // The name is the file's stem: "GDShop" reads assets/tables/GDShop.json under the source
    // directory.
    table->Load(std::string(HALVORA_SOURCE_DIR) + "/assets/tables/" + name + ".json");
    return table;
}

inline void AddSampleTables(engine::GameObject& root) {
    auto* m = root.AddComponent<zuGame::GamedataManager>();
    m->m_gdCommon = SampleTable<zuGame::GDCommon>("GDCommon");
    m->m_gdCaptainCommand = SampleTable<zuGame::GDCaptainCommand>("GDCaptainCommand");
    m->m_gdCaptainGrow = SampleTable<zuGame::GDCaptainGrow>("GDCaptainGrow");
    m->m_gdCaptainModule = SampleTable<zuGame::GDCaptainModule>("GDCaptainModule");
    m->m_gdCaptainSkill = SampleTable<zuGame::GDCaptainSkill>("GDCaptainSkill");
    m->m_gdCaptainMemory = SampleTable<zuGame::GDCaptainMemory>("GDCaptainMemory");
    m->m_gdCrew = SampleTable<zuGame::GDCrew>("GDCrew");
    m->m_gdCrewGrow = SampleTable<zuGame::GDCrewGrow>("GDCrewGrow");
    m->m_gdCrewMemory = SampleTable<zuGame::GDCrewMemory>("GDCrewMemory");
    m->m_gdCrewJoinCost = SampleTable<zuGame::GDCrewJoinCost>("GDCrewJoinCost");
    m->m_gdCrewFriend = SampleTable<zuGame::GDCrewFriend>("GDCrewFriend");
    m->m_gdHyperCore = SampleTable<zuGame::GDHyperCore>("GDHyperCore");
    m->m_gdHyperCoreCost = SampleTable<zuGame::GDHyperCoreCost>("GDHyperCoreCost");
    m->m_gdPerk = SampleTable<zuGame::GDPerk>("GDPerk");
    m->m_gdShop = SampleTable<zuGame::GDShop>("GDShop");
    m->m_gdShopContainer = SampleTable<zuGame::GDShopContainer>("GDShopContainer");
    m->m_gdDailyBonus = SampleTable<zuGame::GDDailyBonus>("GDDailyBonus");
    m->m_gdAchievement = SampleTable<zuGame::GDAchievement>("GDAchievement");
}

class SampleWorld {
public:
    // `addToRoot` puts further globals on the root beside the tables.
    explicit SampleWorld(std::function<void(engine::GameObject&)> addToRoot = {}) {
        engine::ResetStaticState();
        engine::Resources::Clear();
        m_engine = std::make_unique<engine::Engine>();
        // The callback is captured by value because the registered template can outlive this
        // constructor's parameter.
        engine::Resources::RegisterTemplate("zuGlobalReferences", [addToRoot](engine::GameObject& root) {
            AddSampleTables(root);
            // The default argument is an empty std::function, and calling one throws
            // std::bad_function_call.
            if (addToRoot) addToRoot(root);
        });
        // Called for its effect, with the result dropped. It has to follow the registration, and
        // it keeps the manager's first use out of the caller's timed loop.
        zuGame::GamedataManager::Instance();
    }
    ~SampleWorld() {
        // Members are destroyed only after this body ends, so without the explicit reset the
        // engine would go after the resources and static state were cleared.
        m_engine.reset();
        engine::Resources::Clear();
        engine::ResetStaticState();
    }
    // Deleting the copies also leaves the class without moves, so a function that builds a world
    // for its caller returns it through a unique_ptr, as MakeStatsWorld does.
    SampleWorld(const SampleWorld&) = delete;
    SampleWorld& operator=(const SampleWorld&) = delete;

    // The reference is good only while this object lives.
    engine::Engine& engine() { return *m_engine; }

private:
    std::unique_ptr<engine::Engine> m_engine;
};

}  // namespace benchworld
