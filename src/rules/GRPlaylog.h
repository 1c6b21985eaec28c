/*
 * Keeps the play history in static members, so rules across the program share one copy without
 * passing an object. Most accessors are overloaded pairs: the form without an argument reads, the
 * form with one replaces the stored value. LoadData has to come before PostLoadData, because the
 * login-day check compares the clock with a time taken from the record. Stage and shop rules then
 * read counters such as the highest stage and the warp count to choose their formulas.
 * ResetStatics, registered with the engine at the bottom of the class, returns this shared state
 * to its start.
 */
#pragma once
// The player's history: play time and the important dates, the lifetime counters and maxima that
// drive achievements, records and the guide, the banked warp rewards, the tutorial flags and the
// VIP state. The properties are plain reads and writes (callers add by reading and writing back);
// the only logic is loading, the once-per-start login-day count and the play-time text.
#include <array>
#include <string>

#include "engine/core/DateTime.h"
#include "engine/core/StaticState.h"

namespace zuGame {

// A pointer to the record is all this header needs, so the forward declaration keeps the save
// class's header out of the files that include this one.
class SDPlaylog;

// No setter checks its argument, so rules such as a maximum never falling or a count never turning
// negative rest with the caller. The members are plain variables without a lock, so a read, add
// and write-back sequence has to stay on one thread.
class GRPlaylog {
public:
    // Sets both the length of the gift array and the highest rank that GRShop::IsRecievedVIPItem
    // accepts, so the two cannot drift apart. Ranks 1 to 8 use elements 0 to 7.
    static constexpr int kShopGiftNum = 8;
    // Length of the owned-item table, with valid indexes 0 to 11. Raising it needs no other edit
    // in this header, since the table is filled by its size rather than listed item by item.
    static constexpr int kPurchasedItemNum = 12;

    // With the constructor deleted, nobody can create an instance and mistake its members for a
    // separate history.
    GRPlaylog() = delete;

    // The setter replaces the total instead of adding to it. A caller that wants to add two
    // minutes to a stored hour must pass the full sixty-two minutes.
    static engine::TimeSpan playGameTime() { return m_playGameTime; }
    static void playGameTime(engine::TimeSpan _value) { m_playGameTime = _value; }
    static engine::DateTime firstBootTime() { return m_firstBootTime; }
    static void firstBootTime(engine::DateTime _value) { m_firstBootTime = _value; }
    static engine::DateTime lastGameTime() { return m_lastGameTime; }
    static void lastGameTime(engine::DateTime _value) { m_lastGameTime = _value; }
    // The boundary PostLoadData compares with the game clock. Moving it later postpones the next
    // counted login day, and moving it into the past makes the next start count one.
    static engine::DateTime nextLoginDayTime() { return m_nextLoginDayTime; }
    static void nextLoginDayTime(engine::DateTime _value) { m_nextLoginDayTime = _value; }
    // This and the three reward times after it are independent, so setting one leaves the others
    // unchanged. The accessors do not look at the clock; deciding whether a time has passed is the
    // caller's work.
    static engine::DateTime nextCrewRewardTime() { return m_nextCrewRewardTime; }
    static void nextCrewRewardTime(engine::DateTime _value) { m_nextCrewRewardTime = _value; }
    static engine::DateTime nextModuleRewardTime() { return m_nextModuleRewardTime; }
    static void nextModuleRewardTime(engine::DateTime _value) { m_nextModuleRewardTime = _value; }
    static engine::DateTime nextHyperCoreRewardTime() { return m_nextHyperCoreRewardTime; }
    static void nextHyperCoreRewardTime(engine::DateTime _value) { m_nextHyperCoreRewardTime = _value; }
    static engine::DateTime nextPerkRewardTime() { return m_nextPerkRewardTime; }
    static void nextPerkRewardTime(engine::DateTime _value) { m_nextPerkRewardTime = _value; }
    static int bootCount() { return m_bootCount; }
    static void bootCount(int _value) { m_bootCount = _value; }
    // The highest stage reached, kept apart from GRStage's current stage, which a warp can set far
    // lower. GRShop chooses a container's band by it, and GRStage compares the two numbers before
    // allowing module drops or banking warp rewards.
    static int maxStageNo() { return m_maxStageNo; }
    static void maxStageNo(int _value) { m_maxStageNo = _value; }
    static int enemyDeadNum() { return m_enemyDeadNum; }
    static void enemyDeadNum(int _value) { m_enemyDeadNum = _value; }
    static int mineoriteDeadNum() { return m_mineoriteDeadNum; }
    static void mineoriteDeadNum(int _value) { m_mineoriteDeadNum = _value; }
    static int bossDeadNum() { return m_bossDeadNum; }
    static void bossDeadNum(int _value) { m_bossDeadNum = _value; }
    static int bossLeaveNum() { return m_bossLeaveNum; }
    static void bossLeaveNum(int _value) { m_bossLeaveNum = _value; }
    // A double because mineral amounts follow enemy life, which grows exponentially with the stage
    // and soon passes the int range. Whole numbers are exact up to 2^53, about 9.0e15; above that,
    // adding 1 may leave the total unchanged.
    static double collectMineralNum() { return m_collectMineralNum; }
    static void collectMineralNum(double _value) { m_collectMineralNum = _value; }
    static double collectBatteryNum() { return m_collectBatteryNum; }
    static void collectBatteryNum(double _value) { m_collectBatteryNum = _value; }
    static double collectCircuitNum() { return m_collectCircuitNum; }
    static void collectCircuitNum(double _value) { m_collectCircuitNum = _value; }
    static int collectHyperCoreNum() { return m_collectHyperCoreNum; }
    static void collectHyperCoreNum(int _value) { m_collectHyperCoreNum = _value; }
    static int collectMermoryNum() { return m_collectMermoryNum; }
    static void collectMermoryNum(int _value) { m_collectMermoryNum = _value; }
    static int collectModuleNum() { return m_collectModuleNum; }
    static void collectModuleNum(int _value) { m_collectModuleNum = _value; }
    static int collectSkillPointNum() { return m_collectSkillPointNum; }
    static void collectSkillPointNum(int _value) { m_collectSkillPointNum = _value; }
    static double maxCrewAtk() { return m_maxCrewAtk; }
    static void maxCrewAtk(double _value) { m_maxCrewAtk = _value; }
    static int maxCrewLevel() { return m_maxCrewLevel; }
    static void maxCrewLevel(int _value) { m_maxCrewLevel = _value; }
    static int maxCrewUnlockNum() { return m_maxCrewUnlockNum; }
    static void maxCrewUnlockNum(int _value) { m_maxCrewUnlockNum = _value; }
    static int crewComboNum() { return m_crewComboNum; }
    static void crewComboNum(int _value) { m_crewComboNum = _value; }
    static int totalMemoryLevelupNum() { return m_totalMemoryLevelupNum; }
    static void totalMemoryLevelupNum(int _value) { m_totalMemoryLevelupNum = _value; }
    static int totalResetCaptainSkillNum() { return m_totalResetCaptainSkillNum; }
    static void totalResetCaptainSkillNum(int _value) { m_totalResetCaptainSkillNum = _value; }
    static int totalResetMemoryLevelNum() { return m_totalResetMemoryLevelNum; }
    static void totalResetMemoryLevelNum(int _value) { m_totalResetMemoryLevelNum = _value; }
    static int clearMissionNum() { return m_clearMissionNum; }
    static void clearMissionNum(int _value) { m_clearMissionNum = _value; }
    static int maxCaptainLevel() { return m_maxCaptainLevel; }
    static void maxCaptainLevel(int _value) { m_maxCaptainLevel = _value; }
    static int criticalHitNum() { return m_criticalHitNum; }
    static void criticalHitNum(int _value) { m_criticalHitNum = _value; }
    static int useCaptainCommandNum() { return m_useCaptainCommandNum; }
    static void useCaptainCommandNum(int _value) { m_useCaptainCommandNum = _value; }
    // Zero marks the first run. GRStage then uses gentler enemy lives up to stage 12, five base
    // enemies on stages 1 to 10 and a fixed boss payout on stage 7. Any other value switches those
    // rules off, and writing zero again would bring them back.
    static int useWarpNum() { return m_useWarpNum; }
    static void useWarpNum(int _value) { m_useWarpNum = _value; }
    static int usePerkNum() { return m_usePerkNum; }
    static void usePerkNum(int _value) { m_usePerkNum = _value; }
    static int recieveUFOPresentNum() { return m_recieveUFOPresentNum; }
    static void recieveUFOPresentNum(int _value) { m_recieveUFOPresentNum = _value; }
    // Fixed at the highest VIP rank, whatever the save holds.
    static int shopRank();
    static int snsUploadNum() { return m_snsUploadNum; }
    static void snsUploadNum(int _value) { m_snsUploadNum = _value; }
    static int loginDay() { return m_loginDay; }
    static void loginDay(int _value) { m_loginDay = _value; }
    // The word get is part of the property's name, so the overload with an argument is still the
    // setter. GRStage::UpdateWarpItemNum raises this bank on stages divisible by 50 while the
    // player is at the highest stage.
    static int getMemoryByWarp() { return m_getMemoryByWarp; }
    static void getMemoryByWarp(int _value) { m_getMemoryByWarp = _value; }
    // Works like the memory bank, but grows on stages divisible by 40. Stage 200 is divisible by
    // both numbers and so raises both banks.
    static int getSkillPointByWarp() { return m_getSkillPointByWarp; }
    static void getSkillPointByWarp(int _value) { m_getSkillPointByWarp = _value; }
    static int openVIPMenuNum() { return m_openVIPMenuNum; }
    static void openVIPMenuNum(int _value) { m_openVIPMenuNum = _value; }
    static int doneReviewCount() { return m_doneReviewCount; }
    static void doneReviewCount(int _value) { m_doneReviewCount = _value; }
    // One flag per VIP reward, element rank - 1; written directly by the VIP page.
    static std::array<bool, kShopGiftNum>& recieveShopGifts() { return m_recieveShopGifts; }
    static bool doneIntro() { return m_doneIntro; }
    static void doneIntro(bool _value) { m_doneIntro = _value; }
    static bool doneEnemyTap() { return m_doneEnemyTap; }
    static void doneEnemyTap(bool _value) { m_doneEnemyTap = _value; }
    // While this is false, GRStage::DropItemByEnemy skips its random draw and drops minerals
    // alone, so setting it early opens up the rarer drops.
    static bool doneUFOTap() { return m_doneUFOTap; }
    static void doneUFOTap(bool _value) { m_doneUFOTap = _value; }
    static bool doneSpot() { return m_doneSpot; }
    static void doneSpot(bool _value) { m_doneSpot = _value; }
    static bool doneGuideSkillPoint() { return m_doneGuideSkillPoint; }
    static void doneGuideSkillPoint(bool _value) { m_doneGuideSkillPoint = _value; }
    static bool doneGuideModule() { return m_doneGuideModule; }
    static void doneGuideModule(bool _value) { m_doneGuideModule = _value; }
    static bool doneGuideMemory() { return m_doneGuideMemory; }
    static void doneGuideMemory(bool _value) { m_doneGuideMemory = _value; }
    static bool doneGuideShipCommand() { return m_doneGuideShipCommand; }
    static void doneGuideShipCommand(bool _value) { m_doneGuideShipCommand = _value; }
    static bool doneGuideMineralReward() { return m_doneGuideMineralReward; }
    static void doneGuideMineralReward(bool _value) { m_doneGuideMineralReward = _value; }
    // Stored in m_doneTapFever, without the Guide of the accessor's name, so a search for the
    // accessor's name does not find the field.
    static bool doneGuideTapFever() { return m_doneTapFever; }
    static void doneGuideTapFever(bool _value) { m_doneTapFever = _value; }
    // Here too get belongs to the property's name: this form reads the stored time and the next
    // one writes it. Neither grants a battery or consults the clock.
    static engine::DateTime getBatteryTime() { return m_getBatteryTime; }
    static void getBatteryTime(engine::DateTime _value) { m_getBatteryTime = _value; }
    // Owned-item flags by PurchaseItemType: every item counts as owned.
    static const std::array<bool, kPurchasedItemNum>& purchasedItems() { return s_purchasedItems; }

    // Takes every stored field from the record; on the very first start stamps the first-boot and
    // last-play times with the clock's boot time.
    static void LoadData(const SDPlaylog* _saveData);
    // Counts a new login day (at most one per start) once the game clock has passed the stored
    // midnight.
    static void PostLoadData();
    // Total play time as "[<d>d ]HH:MM" in one reused buffer; callers that keep it copy it.
    static const std::string& GetElaspedGamePlayTimeText();

private:
    // The in-class initial values are applied once per process, so a restart inside the same
    // process depends on this function. A field added below has to be reset here as well, or its
    // old value survives.
    static void ResetStatics();

    // Being static inline, the fields are defined by the header itself and still exist once in the
    // whole program. Their initial values are what rules see before LoadData: counters at zero and
    // flags false, which reads as a first run.
    static inline engine::TimeSpan m_playGameTime{};
    static inline engine::DateTime m_firstBootTime{};
    static inline engine::DateTime m_lastGameTime{};
    static inline engine::DateTime m_nextLoginDayTime{};
    static inline engine::DateTime m_nextCrewRewardTime{};
    static inline engine::DateTime m_nextModuleRewardTime{};
    static inline engine::DateTime m_nextHyperCoreRewardTime{};
    static inline engine::DateTime m_nextPerkRewardTime{};
    static inline int m_bootCount{0};
    static inline int m_maxStageNo{0};
    static inline int m_enemyDeadNum{0};
    static inline int m_mineoriteDeadNum{0};
    static inline int m_bossDeadNum{0};
    static inline int m_bossLeaveNum{0};
    static inline double m_collectMineralNum{0};
    static inline double m_collectBatteryNum{0};
    static inline double m_collectCircuitNum{0};
    static inline int m_collectHyperCoreNum{0};
    static inline int m_collectMermoryNum{0};
    static inline int m_collectModuleNum{0};
    static inline int m_collectSkillPointNum{0};
    static inline double m_maxCrewAtk{0};
    static inline int m_maxCrewLevel{0};
    static inline int m_maxCrewUnlockNum{0};
    static inline int m_crewComboNum{0};
    static inline int m_totalMemoryLevelupNum{0};
    static inline int m_totalResetCaptainSkillNum{0};
    static inline int m_totalResetMemoryLevelNum{0};
    static inline int m_clearMissionNum{0};
    static inline int m_maxCaptainLevel{0};
    static inline int m_criticalHitNum{0};
    static inline int m_useCaptainCommandNum{0};
    static inline int m_useWarpNum{0};
    static inline int m_usePerkNum{0};
    static inline int m_recieveUFOPresentNum{0};
    static inline int m_snsUploadNum{0};
    static inline int m_loginDay{0};
    static inline int m_getMemoryByWarp{0};
    static inline int m_getSkillPointByWarp{0};
    static inline int m_openVIPMenuNum{0};
    static inline int m_doneReviewCount{0};
    // The empty braces make all eight flags false, which GRShop reports as no reward taken.
    static inline std::array<bool, kShopGiftNum> m_recieveShopGifts{};
    static inline bool m_doneIntro{false};
    static inline bool m_doneEnemyTap{false};
    static inline bool m_doneUFOTap{false};
    static inline bool m_doneSpot{false};
    static inline bool m_doneGuideSkillPoint{false};
    static inline bool m_doneGuideModule{false};
    static inline bool m_doneGuideMemory{false};
    static inline bool m_doneGuideShipCommand{false};
    static inline bool m_doneGuideMineralReward{false};
    static inline bool m_doneTapFever{false};
    static inline engine::DateTime m_getBatteryTime{};
    // Reusing one string means a reference obtained from an earlier GetElaspedGamePlayTimeText
    // call shows the newer text after the next call.
    static inline std::string m_sbPlayTime;
    // The lambda runs on the spot at compile time, so the table is ready before any static
    // initialiser could read it. Plain braces would leave the flags false. Calling fill in a
    // constant expression needs C++20 or later.
    static constexpr std::array<bool, kPurchasedItemNum> s_purchasedItems = [] {
        std::array<bool, kPurchasedItemNum> owned{};
        owned.fill(true);
        return owned;
    }();
    // In the header, so every user of the class registers the reset, linked or not.
    static inline const bool s_resetRegistered = engine::RegisterStaticReset(&GRPlaylog::ResetStatics);
};

}  // namespace zuGame
