/*
 * Takes a snapshot of the play log for the save file and supplies the values of a new game. Save
 * reads nearly everything from GRPlaylog, but works out the play time and takes the last play time
 * from the game clock. Reset fills the record and then calls Load, which passes the whole record
 * to GRPlaylog. A counter has to be handled in both Reset and Save, or it keeps a stale value in
 * the record.
 */
#include "rules/save/SDPlaylog.h"

#include "framework/zuGameTime.h"
#include "rules/GRDailyBonus.h"
#include "rules/GRPlaylog.h"
#include "rules/GameUtility.h"

namespace zuGame {

// The parentheses matter: they give a vector of eight false flags, not one flag made from the
// number.
SDPlaylog::SDPlaylog() : m_recieveShopGifts(std::vector<bool>(kShopGiftNum)) {}

void SDPlaylog::Reset() {
    // One reading is used for every time below, so first boot, last play and the reward times
    // agree exactly.
    const engine::DateTime now = engine::DateTime::UtcNow();
    m_playGameTime = engine::TimeSpan{};
    m_firstBootTime = now;
    m_lastGameTime = now;
    // The next login day starts at a midnight, unlike the reward times below, which start at the
    // moment of the reset itself.
    m_nextLoginDayTime = GRDailyBonus::MidnightAfter(now);
    m_nextCrewRewardTime = now;
    m_nextModuleRewardTime = now;
    m_nextHyperCoreRewardTime = now;
    m_nextPerkRewardTime = now;
    m_bootCount = 0;
    // Stages count from 1, so a new game has already reached the first one; the captain's level
    // below starts the same way.
    m_maxStageNo = 1;
    m_enemyDeadNum = 0;
    m_mineoriteDeadNum = 0;
    m_bossDeadNum = 0;
    m_bossLeaveNum = 0;
    m_collectMineralNum = 0;
    m_collectBatteryNum = 0;
    m_collectCircuitNum = 0;
    m_collectHyperCoreNum = 0;
    m_collectMemoryNum = 0;
    m_collectModuleNum = 0;
    m_collectSkillPointNum = 0;
    m_maxCrewAtk = 0;
    m_maxCrewLevel = 0;
    m_maxCrewUnlockNum = 0;
    m_crewComboNum = 0;
    m_totalMemoryLevelupNum = 0;
    m_totalResetCaptainSkillNum = 0;
    m_totalResetMemoryLevelupNum = 0;
    m_clearMissionNum = 0;
    m_maxCaptainLevel = 1;
    m_criticalHitNum = 0;
    m_useCaptainCommandNum = 0;
    m_useWarpNum = 0;
    m_usePerkNum = 0;
    m_recieveUFOPresentNum = 0;
    m_shopRank = 0;
    m_snsUploadNum = 0;
    m_loginDay = 0;
    m_getMemoryByWarp = 0;
    m_getSkillPointByWarp = 0;
    m_openVIPMenuNum = 0;
    m_doneIntro = false;
    m_doneEnemyTap = false;
    m_doneUFOTap = false;
    m_doneSpot = false;
    m_doneGuideSkillPoint = false;
    m_doneGuideModule = false;
    m_doneGuideMemory = false;
    m_doneGuideShipCommand = false;
    m_doneGuideMineralReward = false;
    m_doneGuideTapFever = false;
    m_doneReviewCount = 0;
    // Keeps the present flag count; an absent vector stays absent until CheckLoadData or Save
    // creates it.
    if (m_recieveShopGifts) m_recieveShopGifts->assign(m_recieveShopGifts->size(), false);
    // This has to stay last: a field set after it would change the record but not what the play
    // log was given.
    Load();
}

void SDPlaylog::Save() {
    // The sum goes only into the record, so repeated saves do not count a run twice. With 10 hours
    // stored, a save 30 minutes into the run writes 10:30 and one at 40 minutes writes 10:40, not
    // 11:10.
    m_playGameTime = GRPlaylog::playGameTime() + GameUtility::ElaspedGameTime();
    m_firstBootTime = GRPlaylog::firstBootTime();
    // The moment of saving counts as the last play time, so the play log's own value is not asked
    // for.
    m_lastGameTime = zuSystem::zuGameTime::GameTime();
    m_nextLoginDayTime = GRPlaylog::nextLoginDayTime();
    m_nextCrewRewardTime = GRPlaylog::nextCrewRewardTime();
    m_nextModuleRewardTime = GRPlaylog::nextModuleRewardTime();
    m_nextHyperCoreRewardTime = GRPlaylog::nextHyperCoreRewardTime();
    m_nextPerkRewardTime = GRPlaylog::nextPerkRewardTime();
    m_bootCount = GRPlaylog::bootCount();
    m_maxStageNo = GRPlaylog::maxStageNo();
    m_enemyDeadNum = GRPlaylog::enemyDeadNum();
    m_mineoriteDeadNum = GRPlaylog::mineoriteDeadNum();
    m_bossDeadNum = GRPlaylog::bossDeadNum();
    m_bossLeaveNum = GRPlaylog::bossLeaveNum();
    m_collectMineralNum = GRPlaylog::collectMineralNum();
    m_collectBatteryNum = GRPlaylog::collectBatteryNum();
    m_collectCircuitNum = GRPlaylog::collectCircuitNum();
    m_collectHyperCoreNum = GRPlaylog::collectHyperCoreNum();
    // The getter is spelled collectMermoryNum here and in the record, while the field says Memory;
    // a search for one spelling misses the other.
    m_collectMemoryNum = GRPlaylog::collectMermoryNum();
    m_collectModuleNum = GRPlaylog::collectModuleNum();
    m_collectSkillPointNum = GRPlaylog::collectSkillPointNum();
    m_maxCrewAtk = GRPlaylog::maxCrewAtk();
    m_maxCrewLevel = GRPlaylog::maxCrewLevel();
    m_maxCrewUnlockNum = GRPlaylog::maxCrewUnlockNum();
    m_crewComboNum = GRPlaylog::crewComboNum();
    m_totalMemoryLevelupNum = GRPlaylog::totalMemoryLevelupNum();
    m_totalResetCaptainSkillNum = GRPlaylog::totalResetCaptainSkillNum();
    // GRPlaylog calls this totalResetMemoryLevelNum, without the "up" that the field and the
    // record's getter have.
    m_totalResetMemoryLevelupNum = GRPlaylog::totalResetMemoryLevelNum();
    m_clearMissionNum = GRPlaylog::clearMissionNum();
    m_maxCaptainLevel = GRPlaylog::maxCaptainLevel();
    m_criticalHitNum = GRPlaylog::criticalHitNum();
    m_useCaptainCommandNum = GRPlaylog::useCaptainCommandNum();
    m_useWarpNum = GRPlaylog::useWarpNum();
    m_usePerkNum = GRPlaylog::usePerkNum();
    m_recieveUFOPresentNum = GRPlaylog::recieveUFOPresentNum();
    m_shopRank = GRPlaylog::shopRank();
    m_snsUploadNum = GRPlaylog::snsUploadNum();
    m_loginDay = GRPlaylog::loginDay();
    m_getMemoryByWarp = GRPlaylog::getMemoryByWarp();
    m_getSkillPointByWarp = GRPlaylog::getSkillPointByWarp();
    m_openVIPMenuNum = GRPlaylog::openVIPMenuNum();
    m_doneIntro = GRPlaylog::doneIntro();
    m_doneEnemyTap = GRPlaylog::doneEnemyTap();
    m_doneUFOTap = GRPlaylog::doneUFOTap();
    m_doneSpot = GRPlaylog::doneSpot();
    m_doneGuideSkillPoint = GRPlaylog::doneGuideSkillPoint();
    m_doneGuideModule = GRPlaylog::doneGuideModule();
    m_doneGuideMemory = GRPlaylog::doneGuideMemory();
    m_doneGuideShipCommand = GRPlaylog::doneGuideShipCommand();
    m_doneGuideMineralReward = GRPlaylog::doneGuideMineralReward();
    m_doneGuideTapFever = GRPlaylog::doneGuideTapFever();
    m_doneReviewCount = GRPlaylog::doneReviewCount();
    const auto& gifts = GRPlaylog::recieveShopGifts();
    if (!m_recieveShopGifts) m_recieveShopGifts.emplace();
    // Takes over the live length as well as the values, so a wrong flag count from a file does not
    // survive a save.
    m_recieveShopGifts->assign(gifts.begin(), gifts.end());
}

void SDPlaylog::CheckLoadData() {
    // Flags that are present are left alone, even when the file held a different number of them.
    if (!m_recieveShopGifts) m_recieveShopGifts.emplace(kShopGiftNum, false);
}

void SDPlaylog::Load() {
    GRPlaylog::LoadData(this);
}

void SDPlaylog::PostLoad() {
    GRPlaylog::PostLoadData();
}

}  // namespace zuGame
