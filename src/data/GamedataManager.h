#pragma once
// The global holder of the eighteen game-data tables, on the global root "zuGlobalReferences". Every
// rule, menu and HUD panel reaches a table through the static getter named after the table class.
// The first manager created in a process runs the tables' one-time set-up (text copies, module pools
// and bullet colours); later ones (the stage scene's own copy of the root) leave the tables alone.
#include <memory>

#include "framework/zuGlobalBehaviour.h"

namespace zuGame {

class GDAchievement;
class GDCaptainCommand;
class GDCaptainGrow;
class GDCaptainMemory;
class GDCaptainModule;
class GDCaptainSkill;
class GDCommon;
class GDCrew;
class GDCrewFriend;
class GDCrewGrow;
class GDCrewJoinCost;
class GDCrewMemory;
class GDDailyBonus;
class GDHyperCore;
class GDHyperCoreCost;
class GDPerk;
class GDShop;
class GDShopContainer;

class GamedataManager : public zuSystem::zuGlobalBehaviour<GamedataManager> {
public:
    // The table assets, set by the root template. The getters below are named after the table
    // classes, so the classes are named with their namespace in here.
    std::shared_ptr<zuGame::GDCommon> m_gdCommon;
    std::shared_ptr<zuGame::GDCaptainCommand> m_gdCaptainCommand;
    std::shared_ptr<zuGame::GDCaptainGrow> m_gdCaptainGrow;
    std::shared_ptr<zuGame::GDCaptainModule> m_gdCaptainModule;
    std::shared_ptr<zuGame::GDCaptainSkill> m_gdCaptainSkill;
    std::shared_ptr<zuGame::GDCaptainMemory> m_gdCaptainMemory;
    std::shared_ptr<zuGame::GDCrew> m_gdCrew;
    std::shared_ptr<zuGame::GDCrewGrow> m_gdCrewGrow;
    std::shared_ptr<zuGame::GDCrewMemory> m_gdCrewMemory;
    std::shared_ptr<zuGame::GDCrewJoinCost> m_gdCrewJoinCost;
    std::shared_ptr<zuGame::GDCrewFriend> m_gdCrewFriend;
    std::shared_ptr<zuGame::GDHyperCore> m_gdHyperCore;
    std::shared_ptr<zuGame::GDHyperCoreCost> m_gdHyperCoreCost;
    std::shared_ptr<zuGame::GDPerk> m_gdPerk;
    std::shared_ptr<zuGame::GDShop> m_gdShop;
    std::shared_ptr<zuGame::GDShopContainer> m_gdShopContainer;
    std::shared_ptr<zuGame::GDDailyBonus> m_gdDailyBonus;
    std::shared_ptr<zuGame::GDAchievement> m_gdAchievement;

    // The table of the global manager; null when there is no manager or its field is empty.
    static const zuGame::GDCommon* GDCommon();
    static const zuGame::GDCaptainCommand* GDCaptainCommand();
    static const zuGame::GDCaptainGrow* GDCaptainGrow();
    static const zuGame::GDCaptainModule* GDCaptainModule();
    static const zuGame::GDCaptainSkill* GDCaptainSkill();
    static const zuGame::GDCaptainMemory* GDCaptainMemory();
    static const zuGame::GDCrew* GDCrew();
    static const zuGame::GDCrewGrow* GDCrewGrow();
    static const zuGame::GDCrewMemory* GDCrewMemory();
    static const zuGame::GDCrewJoinCost* GDCrewJoinCost();
    static const zuGame::GDCrewFriend* GDCrewFriend();
    static const zuGame::GDHyperCore* GDHyperCore();
    static const zuGame::GDHyperCoreCost* GDHyperCoreCost();
    static const zuGame::GDPerk* GDPerk();
    static const zuGame::GDShop* GDShop();
    static const zuGame::GDShopContainer* GDShopContainer();
    static const zuGame::GDDailyBonus* GDDailyBonus();
    static const zuGame::GDAchievement* GDAchievement();

protected:
    void Awake() override;

private:
    template <class Table>
    static const Table* TableOf(std::shared_ptr<Table> GamedataManager::*field);

    static inline bool initialized = false;
    static const bool s_resetRegistered;
};

}  // namespace zuGame
