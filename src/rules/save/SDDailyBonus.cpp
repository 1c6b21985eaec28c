/*
 * Keeps the bonus times, the login day and the day flags in step with GRDailyBonus. Reset writes
 * new-game values and loads them at once, while Save reads the live values back.
 */
#include "rules/save/SDDailyBonus.h"

#include "rules/GRDailyBonus.h"

namespace zuGame {

SDDailyBonus::SDDailyBonus() : m_loginBonusGetFlags(std::vector<bool>(GRDailyBonus::kLoginBonusDayNum)) {}

void SDDailyBonus::Reset() {
    // One clock reading serves both bonus times, so they cannot fall on either side of midnight.
    const engine::DateTime now = engine::DateTime::UtcNow();
    m_recieveLoginBonusTime = GRDailyBonus::UpdateRecieveLoginBonusTime(now);
    m_recieveBatteryBonusTime = GRDailyBonus::UpdateRecieveBatteryBonusTime(now);
    m_loginBonusDay = 0;
    if (m_loginBonusGetFlags) m_loginBonusGetFlags->assign(m_loginBonusGetFlags->size(), false);
    Load();
}

void SDDailyBonus::Save() {
    m_recieveLoginBonusTime = GRDailyBonus::recieveLoginBonusTime();
    m_recieveBatteryBonusTime = GRDailyBonus::recieveBatteryBonusTime();
    m_loginBonusDay = GRDailyBonus::loginBonusDay();
    const auto& flags = GRDailyBonus::loginBonusGetFlags();
    if (!m_loginBonusGetFlags) m_loginBonusGetFlags.emplace();
    // The assignment also takes over the live flag count, so an empty vector is enough to start
    // from.
    m_loginBonusGetFlags->assign(flags.begin(), flags.end());
}

void SDDailyBonus::CheckLoadData() {
    if (!m_loginBonusGetFlags) m_loginBonusGetFlags.emplace(GRDailyBonus::kLoginBonusDayNum, false);
}

void SDDailyBonus::Load() {
    GRDailyBonus::LoadData(this);
}

void SDDailyBonus::PostLoad() {
    GRDailyBonus::PostLoadData();
}

}  // namespace zuGame
