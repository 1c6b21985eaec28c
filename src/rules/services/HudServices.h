#pragma once
// What the rules and the stage ask of the HUD-and-main-tabs subsystem: the counter animations of the
// inventory panel, the tap fever, the main tab panel and its perk page. Reached through
// `HudServices::Get()` (see ServiceSlot.h); the bodies here are the stand-in form, which acts as
// the HUD does while none of its managers is in the scene: no counter animates, no tap fever
// starts (so none can be left running without the HUD's countdown to end it), the main tab panel
// reads as hidden with no page selected, and no page shows anything.
#include "data/PerkEffectDef.h"
#include "data/PerkEffectNameDef.h"
#include "rules/services/ServiceSlot.h"

namespace engine {
class GameObject;
}

namespace zuGame {

class HudServices {
public:
    virtual ~HudServices() = default;

    static HudServices& Get() { return ServiceSlot<HudServices>::Get(); }
    static void Install(HudServices* service) { ServiceSlot<HudServices>::Install(service); }

    // `UIInventoryInfo::OnMineralAnimation`: fires "OnGet" on the mineral counter's animator, when
    // it exists.
    virtual void OnMineralAnimation();
    // `UIInventoryInfo::OnBatteryAnimation`: the same on the battery counter.
    virtual void OnBatteryAnimation();

    // `UITapFeverManager::OnTapFever`: starts a tap fever of `_seconds` (a running one is replaced):
    // sets `GRStage::tapFever`, re-rolls the tap-drop countdown and clears the fever when its time
    // has run out.
    virtual void OnTapFever(float _seconds);

    // `UITabMain` on the main-tab canvas `_canvas`: its selected page (`zuTab::m_selectedID`), -1
    // when none is selected or there is no panel.
    virtual int GetMainTabSelectedID(engine::GameObject* _canvas);
    // Its `zuTab::state` is `HIDE`; a missing panel counts as hidden, so a wait for it ends.
    virtual bool IsMainTabHide(engine::GameObject* _canvas);
    // `UITabMain::OnHiding`(_id): plays the close sound, turns off the footer button of page `_id`
    // and slides the panel out.
    virtual void OnMainTabHiding(engine::GameObject* _canvas, int _id);

    // `UITabMainPerk::UpdatePerkEffectTime`: writes each running effect's remaining-time text into
    // its bar.
    virtual void UpdatePerkEffectTime();
    // `UITabMainPerk::AddDailyBonusPerk`: shows the perk's bar as held; values outside the bars are
    // ignored.
    virtual void AddDailyBonusPerk(PerkEffectNameDef _nameType);
    // `UITabMainPerk::EndPerkUse`: puts the perk's bar back to its default look and refreshes the
    // buttons of every bar of that effect kind.
    virtual void EndPerkUse(PerkEffectNameDef _nameType, PerkEffectDef _effectDef);
};

}  // namespace zuGame
