/*
 * Holds the play statistics, reward times and one-time flags as static values restored from the
 * save, and formats the total play time. LoadData copies the record and forces the numbers into
 * range; PostLoadData must follow, since it works on the loaded boot count, login day and times. A
 * boot count of 0 marks a first start and is tested in both steps, so it must not be raised
 * between them. The play-time text lives in one shared buffer that each request refills.
 */
#include "rules/GRPlaylog.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <limits>

#include "data/GDCommon.h"
#include "data/GamedataManager.h"
#include "engine/core/Log.h"
#include "framework/zuGameTime.h"
#include "rules/GRDailyBonus.h"
#include "rules/GameUtility.h"
#include "rules/SavedValue.h"
#include "rules/save/SDPlaylog.h"

namespace zuGame {
namespace {

// Room for the starting text and for a day count, "d " and "HH:MM", so refilling the buffer needs
// no new allocation.
constexpr std::size_t kPlayTimeTextCapacity = 24;

void AppendNumber(std::string& buffer, std::int64_t value) {
    char digits[24];
    // The longest 64-bit number takes 20 characters with its sign, so the conversion cannot run
    // out of space and its error code is not tested. No terminator is written, hence the append by
    // range.
    const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
    buffer.append(digits, end);
}

// At least two digits after the sign, as "D2" writes them ("-01").
void AppendTwoDigits(std::string& buffer, int value) {
    // Widened before the sign is turned, because the smallest int has no positive counterpart in
    // an int. A value of 5 gives "05" and 123 stays "123".
    std::int64_t magnitude = value;
    if (magnitude < 0) {
        buffer.push_back('-');
        magnitude = -magnitude;
    }
    if (magnitude < 10) buffer.push_back('0');
    AppendNumber(buffer, magnitude);
}

}  // namespace

// Every field is reset by name, so a field added to the log must be added here too or it carries
// its value across a reset.
void GRPlaylog::ResetStatics() {
    m_playGameTime = engine::TimeSpan{};
    m_firstBootTime = engine::DateTime{};
    m_lastGameTime = engine::DateTime{};
    m_nextLoginDayTime = engine::DateTime{};
    m_nextCrewRewardTime = engine::DateTime{};
    m_nextModuleRewardTime = engine::DateTime{};
    m_nextHyperCoreRewardTime = engine::DateTime{};
    m_nextPerkRewardTime = engine::DateTime{};
    m_bootCount = 0;
    m_maxStageNo = 0;
    m_enemyDeadNum = 0;
    m_mineoriteDeadNum = 0;
    m_bossDeadNum = 0;
    m_bossLeaveNum = 0;
    m_collectMineralNum = 0;
    m_collectBatteryNum = 0;
    m_collectCircuitNum = 0;
    m_collectHyperCoreNum = 0;
    m_collectMermoryNum = 0;
    m_collectModuleNum = 0;
    m_collectSkillPointNum = 0;
    m_maxCrewAtk = 0;
    m_maxCrewLevel = 0;
    m_maxCrewUnlockNum = 0;
    m_crewComboNum = 0;
    m_totalMemoryLevelupNum = 0;
    m_totalResetCaptainSkillNum = 0;
    m_totalResetMemoryLevelNum = 0;
    m_clearMissionNum = 0;
    m_maxCaptainLevel = 0;
    m_criticalHitNum = 0;
    m_useCaptainCommandNum = 0;
    m_useWarpNum = 0;
    m_usePerkNum = 0;
    m_recieveUFOPresentNum = 0;
    m_snsUploadNum = 0;
    m_loginDay = 0;
    m_getMemoryByWarp = 0;
    m_getSkillPointByWarp = 0;
    m_openVIPMenuNum = 0;
    m_doneReviewCount = 0;
    m_doneIntro = false;
    m_doneEnemyTap = false;
    m_doneUFOTap = false;
    m_doneSpot = false;
    m_doneGuideSkillPoint = false;
    m_doneGuideModule = false;
    m_doneGuideMemory = false;
    m_doneGuideShipCommand = false;
    m_doneGuideMineralReward = false;
    m_doneTapFever = false;
    m_getBatteryTime = engine::DateTime{};
    m_recieveShopGifts.fill(false);
    m_sbPlayTime.clear();
}

int GRPlaylog::shopRank() {
    // The answer is the top rank whatever has been played; no logged value enters into it.
    return GameUtility::SHOP_MAX_RANK;
}

void GRPlaylog::LoadData(const SDPlaylog* _saveData) {
    if (!_saveData) {
        // Nothing has been assigned yet, so all fields keep their current values.
        engine::Log::Error("the save holds no play-log record");
        return;
    }
    m_playGameTime = _saveData->playGameTime();
    // A negative total would put minus signs into the play-time text, because AppendTwoDigits
    // keeps them.
    if (m_playGameTime < engine::TimeSpan()) {
        engine::Log::Warning("save record SDPlaylog, field m_playGameTime: ", m_playGameTime.Ticks(),
                             " ticks is below 0, read as 0");
        m_playGameTime = engine::TimeSpan();
    }
    m_firstBootTime = _saveData->firstBootTime();
    m_lastGameTime = _saveData->lastGameTime();
    m_nextLoginDayTime = _saveData->nextLoginDayTime();
    m_nextCrewRewardTime = _saveData->nextCrewRewardTime();
    m_nextModuleRewardTime = _saveData->nextModuleRewardTime();
    m_nextHyperCoreRewardTime = _saveData->nextHyperCoreRewardTime();
    m_nextPerkRewardTime = _saveData->nextPerkRewardTime();
    // Counts are never negative; the highest stage and levels stay within the tables' maxima.
    constexpr const char* kRecord = "SDPlaylog";
    constexpr int kNoLimit = std::numeric_limits<int>::max();
    const GDCommon* common = GamedataManager::GDCommon();
    // Binds the record name, so each call below gives only the value and the name of its saved
    // field.
    const auto Count = [](int _value, const char* _field) {
        return ClampSavedCount(_value, kRecord, _field);
    };
    m_bootCount = Count(_saveData->bootCount(), "m_bootCount");
    // The table's maximum is itself raised to at least 1, so the upper bound cannot fall below the
    // lower one. With a table maximum of 300, a saved 500 becomes 300 and a saved 0 becomes 1.
    // Without the table only the lower bound has an effect.
    m_maxStageNo = ClampSaved(_saveData->maxStageNo(), 1,
                              common != nullptr ? std::max(1, common->stageMaxCount()) : kNoLimit, kRecord,
                              "m_maxStageNo");
    m_enemyDeadNum = Count(_saveData->enemyDeadNum(), "m_enemyDeadNum");
    m_mineoriteDeadNum = Count(_saveData->mineoriteDeadNum(), "m_mineoriteDeadNum");
    m_bossDeadNum = Count(_saveData->bossDeadNum(), "m_bossDeadNum");
    m_bossLeaveNum = Count(_saveData->bossLeaveNum(), "m_bossLeaveNum");
    // The amounts are doubles, and the upper bound is the largest finite one, which puts infinity
    // out of range.
    const auto Amount = [](double _value, const char* _field) {
        return ClampSaved(_value, 0.0, std::numeric_limits<double>::max(), kRecord, _field);
    };
    m_collectMineralNum = Amount(_saveData->collectMineralNum(), "m_collectMineralNum");
    m_collectBatteryNum = Amount(_saveData->collectBatteryNum(), "m_collectBatteryNum");
    m_collectCircuitNum = Amount(_saveData->collectCircuitNum(), "m_collectCircuitNum");
    m_collectHyperCoreNum = Count(_saveData->collectHyperCoreNum(), "m_collectHyperCoreNum");
    m_collectMermoryNum = Count(_saveData->collectMermoryNum(), "m_collectMermoryNum");
    m_collectModuleNum = Count(_saveData->collectModuleNum(), "m_collectModuleNum");
    m_collectSkillPointNum = Count(_saveData->collectSkillPointNum(), "m_collectSkillPointNum");
    m_maxCrewAtk = Amount(_saveData->maxCrewAtk(), "m_maxCrewAtk");
    // A crew level of 0 is allowed, while the highest stage and the captain level start at 1.
    m_maxCrewLevel = ClampSaved(_saveData->maxCrewLevel(), 0,
                                common != nullptr ? std::max(0, common->crewMaxLevel()) : kNoLimit, kRecord,
                                "m_maxCrewLevel");
    m_maxCrewUnlockNum = Count(_saveData->maxCrewUnlockNum(), "m_maxCrewUnlockNum");
    m_crewComboNum = Count(_saveData->crewComboNum(), "m_crewComboNum");
    m_totalMemoryLevelupNum = Count(_saveData->totalMemoryLevelupNum(), "m_totalMemoryLevelupNum");
    m_totalResetCaptainSkillNum =
        Count(_saveData->totalResetCaptainSkillNum(), "m_totalResetCaptainSkillNum");
    // The name passed is that of the saved field, which differs slightly from the member it fills.
    m_totalResetMemoryLevelNum =
        Count(_saveData->totalResetMemoryLevelupNum(), "m_totalResetMemoryLevelupNum");
    m_clearMissionNum = Count(_saveData->clearMissionNum(), "m_clearMissionNum");
    m_maxCaptainLevel = ClampSaved(_saveData->maxCaptainLevel(), 1,
                                   common != nullptr ? std::max(1, common->captainMaxLevel()) : kNoLimit,
                                   kRecord, "m_maxCaptainLevel");
    m_criticalHitNum = Count(_saveData->criticalHitNum(), "m_criticalHitNum");
    m_useCaptainCommandNum = Count(_saveData->useCaptainCommandNum(), "m_useCaptainCommandNum");
    m_useWarpNum = Count(_saveData->useWarpNum(), "m_useWarpNum");
    m_usePerkNum = Count(_saveData->usePerkNum(), "m_usePerkNum");
    m_recieveUFOPresentNum = Count(_saveData->recieveUFOPresentNum(), "m_recieveUFOPresentNum");
    m_snsUploadNum = Count(_saveData->snsUploadNum(), "m_snsUploadNum");
    m_loginDay = Count(_saveData->loginDay(), "m_loginDay");
    m_getMemoryByWarp = Count(_saveData->getMemoryByWarp(), "m_getMemoryByWarp");
    m_getSkillPointByWarp = Count(_saveData->getSkillPointByWarp(), "m_getSkillPointByWarp");
    m_openVIPMenuNum = Count(_saveData->openVIPMenuNum(), "m_openVIPMenuNum");
    // -1: the player has gone to review, and is never asked again.
    m_doneReviewCount = ClampSaved(_saveData->doneReviewCount(), -1, kNoLimit, kRecord, "m_doneReviewCount");
    m_doneIntro = _saveData->doneIntro();
    m_doneEnemyTap = _saveData->doneEnemyTap();
    m_doneUFOTap = _saveData->doneUFOTap();
    m_doneSpot = _saveData->doneSpot();
    m_doneGuideSkillPoint = _saveData->doneGuideSkillPoint();
    m_doneGuideModule = _saveData->doneGuideModule();
    m_doneGuideMemory = _saveData->doneGuideMemory();
    m_doneGuideShipCommand = _saveData->doneGuideShipCommand();
    m_doneGuideMineralReward = _saveData->doneGuideMineralReward();
    m_doneTapFever = _saveData->doneGuideTapFever();
    // A record without the flags (an older file) leaves every reward untaken.
    m_recieveShopGifts.fill(false);
    // Copies up to the shorter of the two lengths: flags missing at the end of a short record stay
    // false, and surplus ones in a long record are ignored.
    if (const auto& gifts = _saveData->recieveShopGifts()) {
        for (std::size_t i = 0; i < gifts->size() && i < m_recieveShopGifts.size(); ++i)
            m_recieveShopGifts[i] = (*gifts)[i];
    }
    // Replaces the two times just loaded, so it has to come after them. It also follows the
    // clamping of the boot count, which means a negative saved count is handled as a first start.
    if (m_bootCount == 0) {
        m_firstBootTime = zuSystem::zuGameTime::GameBootTime();
        m_lastGameTime = zuSystem::zuGameTime::GameBootTime();
    }
    // Not taken from the record: this time begins anew at each boot.
    m_getBatteryTime = zuSystem::zuGameTime::GameBootTime();
}

void GRPlaylog::PostLoadData() {
    m_sbPlayTime.reserve(kPlayTimeTextCapacity);
    // Stands in the buffer until the first request for the play time replaces it.
    m_sbPlayTime.assign("00:00:00");
    // Login days count from 1. This comes before the day check below, which may raise the number
    // again in the same call.
    if (m_loginDay == 0) m_loginDay = 1;
    // On the first day the login bonus waits for the coming midnight.
    if (m_bootCount == 0) GRDailyBonus::UpdateRecieveLoginBonusTime(m_firstBootTime);
    const engine::DateTime now = zuSystem::zuGameTime::GameTime();
    // Reaching the stored time exactly already counts as a new day.
    if (now < m_nextLoginDayTime) return;
    // One call adds at most one day, however long the player was away: after three missed
    // midnights, day 5 becomes 6 and not 8. At the int maximum the count stays put instead of
    // overflowing.
    if (m_loginDay < std::numeric_limits<int>::max()) ++m_loginDay;
    // Taken from the current time and not from the old value, so that missed days are not caught
    // up one by one on later starts.
    m_nextLoginDayTime = GRDailyBonus::MidnightAfter(now);
}

// The reference is to the shared buffer, so the next call changes the text the caller sees; copy
// it to keep it.
const std::string& GRPlaylog::GetElaspedGamePlayTimeText() {
    // The saved total is only read here, so repeated calls do not add the elapsed time twice.
    const engine::TimeSpan t = m_playGameTime + GameUtility::ElaspedGameTime();
    m_sbPlayTime.reserve(kPlayTimeTextCapacity);
    m_sbPlayTime.clear();
    // The day part appears only from one full day on: 26 hours and 3 minutes give "1d 02:03", and
    // 45 minutes give "00:45". Seconds left over are not shown.
    if (t.Days() > 0) {
        AppendNumber(m_sbPlayTime, t.Days());
        m_sbPlayTime.append("d ");
    }
    AppendTwoDigits(m_sbPlayTime, t.Hours());
    m_sbPlayTime.push_back(':');
    AppendTwoDigits(m_sbPlayTime, t.Minutes());
    return m_sbPlayTime;
}

}  // namespace zuGame
