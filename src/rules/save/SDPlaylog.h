/*
 * Declares a flat record that stands between the save file and the live play log. Values go out
 * through Save, which overwrites the fields from the game, and come in through Load, which passes
 * this object to GRPlaylog. The getters give read access to single fields, and the fields
 * themselves are public. CheckLoadData should run on a record read from a file before anything
 * relies on the gift flags being there.
 */
#pragma once
// Save record of the play log: play time, boot and reward times, the counters and maxima, the VIP
// reward flags and the tutorial flags. `m_doneReview` is kept in the file but no step writes or
// reads it.
#include <optional>
#include <vector>

#include "engine/core/DateTime.h"
#include "rules/save/ISaveData.h"

namespace zuGame {

// A new stored value needs a field, a getter, a start value in Reset and a copy in Save. Without
// the Reset line a new game inherits the old value, and without the Save line progress never
// reaches the record.
class SDPlaylog : public ISaveData {
public:
    // Sets the flag count for a new record and for one repaired by CheckLoadData; Save uses the
    // live log's count instead.
    static constexpr int kShopGiftNum = 8;

    SDPlaylog();

    // Holds the total as of the last save or load, so it lags behind during a run.
    engine::TimeSpan playGameTime() const { return m_playGameTime; }
    engine::DateTime firstBootTime() const { return m_firstBootTime; }
    engine::DateTime lastGameTime() const { return m_lastGameTime; }
    engine::DateTime nextLoginDayTime() const { return m_nextLoginDayTime; }
    engine::DateTime nextCrewRewardTime() const { return m_nextCrewRewardTime; }
    engine::DateTime nextModuleRewardTime() const { return m_nextModuleRewardTime; }
    engine::DateTime nextHyperCoreRewardTime() const { return m_nextHyperCoreRewardTime; }
    engine::DateTime nextPerkRewardTime() const { return m_nextPerkRewardTime; }
    int bootCount() const { return m_bootCount; }
    int maxStageNo() const { return m_maxStageNo; }
    int enemyDeadNum() const { return m_enemyDeadNum; }
    int mineoriteDeadNum() const { return m_mineoriteDeadNum; }
    int bossDeadNum() const { return m_bossDeadNum; }
    int bossLeaveNum() const { return m_bossLeaveNum; }
    // The three resource totals are doubles, like the wallet amounts, so they can pass the int
    // limit of about 2.1 billion. Whole numbers stay exact up to 2^53, about 9 quadrillion; beyond
    // that, adding 1 may change nothing.
    double collectMineralNum() const { return m_collectMineralNum; }
    double collectBatteryNum() const { return m_collectBatteryNum; }
    double collectCircuitNum() const { return m_collectCircuitNum; }
    int collectHyperCoreNum() const { return m_collectHyperCoreNum; }
    int collectMermoryNum() const { return m_collectMemoryNum; }
    int collectModuleNum() const { return m_collectModuleNum; }
    int collectSkillPointNum() const { return m_collectSkillPointNum; }
    double maxCrewAtk() const { return m_maxCrewAtk; }
    int maxCrewLevel() const { return m_maxCrewLevel; }
    int maxCrewUnlockNum() const { return m_maxCrewUnlockNum; }
    int crewComboNum() const { return m_crewComboNum; }
    int totalMemoryLevelupNum() const { return m_totalMemoryLevelupNum; }
    int totalResetCaptainSkillNum() const { return m_totalResetCaptainSkillNum; }
    int totalResetMemoryLevelupNum() const { return m_totalResetMemoryLevelupNum; }
    int clearMissionNum() const { return m_clearMissionNum; }
    int maxCaptainLevel() const { return m_maxCaptainLevel; }
    int criticalHitNum() const { return m_criticalHitNum; }
    int useCaptainCommandNum() const { return m_useCaptainCommandNum; }
    int useWarpNum() const { return m_useWarpNum; }
    int usePerkNum() const { return m_usePerkNum; }
    int recieveUFOPresentNum() const { return m_recieveUFOPresentNum; }
    int shopRank() const { return m_shopRank; }
    int snsUploadNum() const { return m_snsUploadNum; }
    int loginDay() const { return m_loginDay; }
    int getMemoryByWarp() const { return m_getMemoryByWarp; }
    int getSkillPointByWarp() const { return m_getSkillPointByWarp; }
    int openVIPMenuNum() const { return m_openVIPMenuNum; }
    // Refers to the record's own vector, so test that it has a value before reading a flag, and
    // expect Save or Reset to change what it shows.
    const std::optional<std::vector<bool>>& recieveShopGifts() const { return m_recieveShopGifts; }
    bool doneIntro() const { return m_doneIntro; }
    bool doneEnemyTap() const { return m_doneEnemyTap; }
    bool doneUFOTap() const { return m_doneUFOTap; }
    bool doneSpot() const { return m_doneSpot; }
    bool doneGuideSkillPoint() const { return m_doneGuideSkillPoint; }
    bool doneGuideModule() const { return m_doneGuideModule; }
    bool doneGuideMemory() const { return m_doneGuideMemory; }
    bool doneGuideShipCommand() const { return m_doneGuideShipCommand; }
    bool doneGuideMineralReward() const { return m_doneGuideMineralReward; }
    bool doneGuideTapFever() const { return m_doneGuideTapFever; }
    int doneReviewCount() const { return m_doneReviewCount; }

    void Reset() override;
    // Writes the stored play time plus this run's, and the game clock's now as the last play time;
    // the play log's own stored play time is left alone.
    void Save() override;
    // Creates the VIP reward flags when an older file lacks them.
    void CheckLoadData() override;
    // Hands over this object itself, so the fields must be complete before the call.
    void Load() override;
    void PostLoad() override;

    // Stored fields in file order.
    engine::TimeSpan m_playGameTime;
    // Reset sets this to the current UTC time; later saves copy back what the play log holds.
    engine::DateTime m_firstBootTime;
    // Written from the game clock on each save, unlike the other times here, which come from
    // GRPlaylog.
    engine::DateTime m_lastGameTime;
    engine::DateTime m_nextLoginDayTime;
    // The crew, module, hyper core and perk reward times are kept apart, so each can move on
    // without the others.
    engine::DateTime m_nextCrewRewardTime;
    engine::DateTime m_nextModuleRewardTime;
    engine::DateTime m_nextHyperCoreRewardTime;
    engine::DateTime m_nextPerkRewardTime;
    int m_bootCount = 0;
    // Save copies the maxima without comparing them, so a lower live value replaces a higher saved
    // one. Keeping a maximum from falling is up to the play log.
    int m_maxStageNo = 1;
    int m_enemyDeadNum = 0;
    int m_mineoriteDeadNum = 0;
    int m_bossDeadNum = 0;
    int m_bossLeaveNum = 0;
    double m_collectMineralNum = 0;
    double m_collectBatteryNum = 0;
    double m_collectCircuitNum = 0;
    int m_collectHyperCoreNum = 0;
    int m_collectMemoryNum = 0;
    int m_collectModuleNum = 0;
    int m_collectSkillPointNum = 0;
    double m_maxCrewAtk = 0;
    int m_maxCrewLevel = 0;
    int m_maxCrewUnlockNum = 0;
    int m_crewComboNum = 0;
    int m_totalMemoryLevelupNum = 0;
    int m_totalResetCaptainSkillNum = 0;
    int m_totalResetMemoryLevelupNum = 0;
    int m_clearMissionNum = 0;
    int m_maxCaptainLevel = 1;
    int m_criticalHitNum = 0;
    int m_useCaptainCommandNum = 0;
    int m_useWarpNum = 0;
    int m_usePerkNum = 0;
    int m_recieveUFOPresentNum = 0;
    int m_shopRank = 0;
    int m_snsUploadNum = 0;
    int m_loginDay = 1;
    int m_getMemoryByWarp = 0;
    int m_getSkillPointByWarp = 0;
    int m_openVIPMenuNum = 0;
    // Absent and empty differ: CheckLoadData fills in eight false flags only when the vector is
    // absent, and leaves an empty one empty.
    std::optional<std::vector<bool>> m_recieveShopGifts;
    bool m_doneIntro = false;
    bool m_doneEnemyTap = false;
    bool m_doneUFOTap = false;
    bool m_doneSpot = false;
    // Holds a place in the stored field order, so removing or moving it changes the file layout.
    bool m_doneReview = false;
    bool m_doneGuideSkillPoint = false;
    bool m_doneGuideModule = false;
    bool m_doneGuideMemory = false;
    bool m_doneGuideShipCommand = false;
    bool m_doneGuideMineralReward = false;
    bool m_doneGuideTapFever = false;
    // A count rather than a flag, so it is separate from the bool with the similar name above.
    int m_doneReviewCount = 0;
};

}  // namespace zuGame
