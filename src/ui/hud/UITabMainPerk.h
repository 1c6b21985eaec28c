#pragma once
// The capsule page of the main tab panel: one bar per perk of the perk table. A perk is bought with
// batteries in packs of the page's multiplier, held in stock and used one at a time; a used perk
// runs its kind's effect for the perk's minutes, and every bar of that kind shows it running with
// the time left. The perk rules call the page every frame (the times) and when an effect ends.
#include <cstdint>
#include <memory>
#include <vector>

#include "data/PerkEffectDef.h"
#include "data/PerkEffectNameDef.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Resources.h"
#include "engine/render/Sprite.h"
#include "framework/zuScrollRect.h"
#include "framework/zuTabParts.h"
#include "ui/hud/PerkBarItem.h"

namespace zuGame {

class UITabMainPerk final : public zuSystem::zuTabParts {
public:
    // The bars' slots.
    enum TextSlot : int {
        TEXT_NAME = 0,
        TEXT_EFFECT = 1,
        TEXT_AMOUNT = 2,
        TEXT_ACTION = 3,
        TEXT_REMAIN = 4,
        TEXT_RUNNING = 5,
        TEXT_TIME = 6,
    };

    // Editor-set.
    std::shared_ptr<engine::ObjectTemplate> prefabCapsuleBarItem;
    engine::Ref<engine::GameObject> m_content;
    std::shared_ptr<engine::Sprite> m_spriteDisableDefault;
    std::shared_ptr<engine::Sprite> m_spriteDisableHave;
    std::shared_ptr<engine::Sprite> m_spriteOnDefault;
    std::shared_ptr<engine::Sprite> m_spriteOnHave;

    void Awake() override;
    void Start() override;
    void OnShowing() override;
    void OnEvent(int _eventID) override;

    // Writes the time left of every running effect into its bars.
    void UpdatePerkEffectTime();
    void AllUpdatePerkButton();
    // The daily bonus added one perk of `_nameType`: its bar takes the held look.
    void AddDailyBonusPerk(PerkEffectNameDef _nameType);
    // The effect `_nameType` started has ended: its bar takes the plain look again and every bar of
    // the kind is redrawn.
    void EndPerkUse(PerkEffectNameDef _nameType, PerkEffectDef _effectDef);

    // Index = PerkEffectNameDef - 1; a perk without a table row has a hidden bar.
    const std::vector<engine::Ref<PerkBarItem>>& barPerkList() const { return m_barPerkList; }
    PerkBarItem* bar(PerkEffectNameDef _nameType) const;
    int levelupNum() const { return m_levelupNum; }

private:
    void OnPerkButton(engine::GameObject* _button);
    void OnBatteryChanged(double _battery);
    void AllUpdatePerkBar();
    void UpdatePerkBar(PerkBarItem& _bar);
    void UpdatePerkButton(PerkBarItem& _bar);
    void InstanciatePerkBar(int _index);
    void SetLook(PerkBarItem& _bar, bool _have, bool _force);
    bool PageShown() const;

    engine::Ref<zuSystem::zuScrollRect> m_scrollRectObject;
    std::vector<engine::Ref<PerkBarItem>> m_barPerkList;
    int m_levelupNum = 1;
    // The rules' remaining-time text version the bars were last brought to (0: none yet).
    std::uint64_t m_walkedTimeTextVersion = 0;
};

}  // namespace zuGame
