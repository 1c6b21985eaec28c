#pragma once
// Perks (capsules): one-shot boosts held in stock. Keeps the stock of each of the 19 perks, one
// effect slot per effect kind with its end time on the game clock and the perk that started it, and
// a countdown per slot with its "MM:SS" text. The rules that apply the effects only ask whether an
// effect kind runs.
#include <array>
#include <memory>
#include <string>

#include "data/PerkDataAccessor.h"
#include "data/PerkEffectAccessor.h"
#include "data/PerkEffectDef.h"
#include "data/PerkEffectNameDef.h"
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

    // Rebuilds the stock records and the effect slots from the record; every countdown is off until
    // PostLoadData.
    static void LoadData(const SDPerk* _saveData);
    // Rebuilds the countdowns from the end times: a named slot runs for what is left of it (0 s when
    // its end has passed, so it ends on the first frame); a trial slot (no name) is off.
    static void PostLoadData();
    // Per-frame step with the unscaled frame time: advances the countdowns and ends the slots whose
    // time is up.
    static void Update(float _unscaledDeltaTime);

    // None for Unknown and values outside the enumeration.
    static PerkDataAccessor* GetPerkData(PerkEffectNameDef _type);
    static PerkEffectAccessor* GetPerkEffect(PerkEffectDef _type);
    // 0 for Unknown.
    static int GetPerkRemain(PerkEffectNameDef _type);
    // Ignored for Unknown.
    static void AddPerk(PerkEffectNameDef _type, int _num);
    // Adds one perk drawn from the daily pool, tells the perk page and returns it.
    static PerkEffectNameDef AddPerkRandom_DailBbonus();

    // Ends the effect of a slot: hides its buff indicator, clears both kinds (the end time stays)
    // and tells the perk page. Ignored outside the slots.
    static void EndUsePerk(int _index);
    static void EndUsePerk(PerkEffectDef _type);

    // The slot's "MM:SS" text while it runs; none when off or for Unknown.
    static const std::string* GetRemainEffectTimeText(PerkEffectDef _type);
    // Slot _type runs and was started by _name.
    static bool IsUsingPerk(PerkEffectNameDef _name, PerkEffectDef _type);
    // Slot _type runs (its countdown is enabled); false for Unknown.
    static bool IsUsingPerkEffectType(PerkEffectDef _type);

    // The perks the daily bonus draws from: the energy refill and every 10- and 30-minute perk.
    static const std::array<PerkEffectNameDef, 13> dailyBonusRandomPerks;

private:
    static void ResetStatics();
    static void BuildRemainTimeText(PerkEffectTime& _time);
    static bool HasPerkTab();
    static const bool s_resetRegistered;

    static inline PerkDataArray m_perkDatas;
    static inline PerkEffectArray m_perkEffectDatas;
    static inline std::array<PerkEffectTime, kPerkEffectNum> m_perkEffectTimeDatas;
    static inline engine::Ref<engine::Component> m_uiTabMainPerk;
};

}  // namespace zuGame
