#pragma once
// Perks (capsules): one-shot boosts held in stock. Keeps the stock of each of the 19 perks, one
// effect slot per effect kind with its end time on the game clock and the perk that started it, and
// a countdown per slot with its "MM:SS" text, run on unscaled time. The rules that apply the effects
// only ask whether an effect kind runs.
#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "data/PerkDataAccessor.h"
#include "data/PerkEffectAccessor.h"
#include "data/PerkEffectDef.h"
#include "data/PerkEffectNameDef.h"
#include "engine/core/DateTime.h"
#include "engine/core/Ref.h"
#include "rules/PerkEffectTime.h"

namespace engine {
class Component;
}

namespace zuGame {

class SDPerk;

class GRPerk {
public:
    GRPerk() = delete;

    static constexpr int kPerkNum = 19;
    static constexpr int kPerkEffectNum = 7;
    // Slot = PerkEffectNameDef - 1.
    using PerkDataArray = std::array<std::shared_ptr<PerkDataAccessor>, kPerkNum>;
    // Slot = PerkEffectDef - 1.
    using PerkEffectArray = std::array<std::shared_ptr<PerkEffectAccessor>, kPerkEffectNum>;

    static const PerkDataArray& perkDatas() { return m_perkDatas; }
    static const PerkEffectArray& perkEffectDatas() { return m_perkEffectDatas; }
    // Set by the perk page when it starts; calls to the page are skipped while none is registered
    // or it has been destroyed.
    static void uiTabMainPerk(engine::Ref<engine::Component> _tab) { m_uiTabMainPerk = _tab; }
    // The registered perk page; none once it has been destroyed.
    static engine::Component* uiTabMainPerk();

    // Rebuilds the stock records and the effect slots from the record (a new game's without one);
    // every countdown is off until PostLoadData.
    static void LoadData(const SDPerk* _saveData);
    // Rebuilds the countdowns from the end times: a named slot runs for what is left of it (0 s when
    // its end has passed, so it ends on the first frame); a trial slot (no name) is off.
    static void PostLoadData();
    // Per-frame step with the unscaled frame time: advances the countdowns, ends the slots whose
    // time is up and lets the perk page redraw its times.
    static void Update(float _unscaledDeltaTime);
    // The per-frame step once more, with this frame's unscaled time.
    static void ForceUpdate();

    // None for Unknown and values outside the enumeration.
    static PerkDataAccessor* GetPerkData(PerkEffectNameDef _type);
    static PerkEffectAccessor* GetPerkEffect(PerkEffectDef _type);
    // 0 for Unknown.
    static int GetPerkRemain(PerkEffectNameDef _type);
    // Ignored for Unknown; the stock saturates instead of overflowing.
    static void AddPerk(PerkEffectNameDef _type, int _num);
    // Adds one perk drawn from the daily pool, tells the perk page and returns it.
    static PerkEffectNameDef AddPerkRandom_DailBbonus();
    // Adds one perk drawn from the container pool and returns it.
    static PerkEffectNameDef AddPerkRandom_ContainerBonus();
    // Draws a reward perk whose kind's slot has passed its end time (a trial stopped by a restart
    // still counts until then); Unknown when none qualifies. Adds nothing.
    static PerkEffectNameDef GetPerkRandom_RewardBonus();

    // Uses one perk from stock: the energy refill acts at once; any other perk (re)starts its
    // kind's slot for the table's minutes and shows the kind's buff indicator. Nothing without
    // stock or without a table row.
    static void UsePerk(PerkEffectNameDef _type);
    // Starts the perk's effect for `_minute` minutes without stock; the slot keeps no perk name, so
    // the effect does not survive a restart.
    static void UseTrialPerk(PerkEffectNameDef _type, int _minute);
    // Ends the running effect of a slot: hides its buff indicator, clears both kinds (the end time
    // stays) and tells the perk page. Ignored outside the slots and for a slot that does not run.
    static void EndUsePerk(int _index);
    static void EndUsePerk(PerkEffectDef _type);

    // `effectMinute` and `effectValue` of the perk's table row; 0 without a row.
    static int GetPerkEffectMinitue(PerkEffectNameDef _type);
    static int GetPerkEffectValue(PerkEffectNameDef _type);
    // The slot's end time; the smallest date-time outside the slots and for Unknown.
    static engine::DateTime GetPerkEffectEndTime(int _index);
    static engine::DateTime GetPerkEffectEndTime(PerkEffectDef _type);

    // The slot's "MM:SS" text while it runs; none when off or for Unknown.
    static const std::string* GetRemainEffectTimeText(PerkEffectDef _type);
    // Grows with every change of a remaining-time text or of whether an effect runs (never goes
    // back, not even at a reset), so a page showing the texts tells that none changed since.
    static std::uint64_t remainTimeTextVersion() { return s_remainTimeTextVersion; }
    // Slot _type runs and was started by _name.
    static bool IsUsingPerk(PerkEffectNameDef _name, PerkEffectDef _type);
    // Slot _type runs (its countdown is enabled); false for Unknown.
    static bool IsUsingPerkEffectType(PerkEffectDef _type);

    // The energy refill and every 10- and 30-minute perk.
    static const std::array<PerkEffectNameDef, 13> dailyBonusRandomPerks;
    // The energy refill and every 30- and 60-minute perk.
    static const std::array<PerkEffectNameDef, 13> containerRandomPerks;
    // The 10-minute double damage, attack speed, mineral, regeneration and cooldown perks.
    static constexpr int kRewardPerkNum = 5;
    static const std::array<PerkEffectNameDef, kRewardPerkNum> rewardRandomPerks;

private:
    static void ResetStatics();
    static void StartEffect(PerkEffectNameDef _type, double _seconds, PerkEffectNameDef _slotName);
    static void EndSlot(int _index);
    static void BuildRemainTimeText(PerkEffectTime& _time);
    static bool HasPerkTab();
    static const bool s_resetRegistered;

    static inline PerkDataArray m_perkDatas;
    static inline PerkEffectArray m_perkEffectDatas;
    static inline std::array<PerkEffectTime, kPerkEffectNum> m_perkEffectTimeDatas;
    static inline engine::Ref<engine::Component> m_uiTabMainPerk;
    static inline std::uint64_t s_remainTimeTextVersion = 1;
    // Scratch list of the reward draw, so the draw allocates nothing.
    static inline std::array<PerkEffectNameDef, kRewardPerkNum> workTriaPerks{};
};

}  // namespace zuGame
