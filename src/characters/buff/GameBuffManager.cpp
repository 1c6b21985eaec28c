/*
 * Counts the running sources of each boost kind and shows that kind's indicator while its count is
 * above zero. Awake hides the indicators and zeroes the counts, then Start counts what already
 * runs. Later changes come through the static calls, which check the kind and pass its index to
 * Enable or Disable. Each start must be matched by one end, or an indicator stays lit or goes out
 * early.
 */
#include "characters/buff/GameBuffManager.h"

#include "data/CaptainCommandDef.h"
#include "data/PerkEffectDef.h"
#include "engine/core/Camera.h"
#include "engine/core/Log.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "framework/zuGameObjectHelper.h"
#include "rules/GRCaptain.h"
#include "rules/GRPerk.h"
#include "stage/VfxPlayManager.h"

namespace zuGame {
namespace {

using zuSystem::zuGameObjectHelper;

// Gives -1 for anything outside 0 to kBuffNum - 1, MAX included, so the result must be checked
// before it indexes an array.
int IndexOf(GameBuffManager::BuffType _type) {
    const int index = static_cast<int>(_type);
    return index >= 0 && index < GameBuffManager::kBuffNum ? index : -1;
}

}  // namespace

void GameBuffManager::Awake() {
    if (!m_instance) m_instance = this;
    // Indicators may be active in the scene as laid out, so they are hidden before Start shows
    // those in use.
    for (const auto& buff : m_goBuffs) zuGameObjectHelper::SafeSetActive(buff.get(), false);
    m_cntBuffs.fill(0);
}

void GameBuffManager::Start() {
    // What the loaded save left running. A kind that both a command and a perk hold counts both, so
    // its indicator stays until the second of them ends.
    const auto command = [](CaptainCommandDef _type) { return GRCaptain::IsExecuteCaptainCommand(_type); };
    const auto perk = [](PerkEffectDef _type) { return GRPerk::IsUsingPerkEffectType(_type); };
    const auto enableIf = [this](bool _running, BuffType _type) {
        // No appear effect here: these boosts were already running and did not just begin.
        if (_running) Enable(IndexOf(_type), false);
    };
    enableIf(command(CaptainCommandDef::CaptainCmd_Inspiration), BuffType::CAPTAIN_CRITICAL);
    enableIf(command(CaptainCommandDef::CaptainCmd_MineralDrop), BuffType::MINERAL_UP);
    enableIf(perk(PerkEffectDef::MineralDrop), BuffType::MINERAL_UP);
    enableIf(command(CaptainCommandDef::CaptainCmd_BlasterSafetyRelease), BuffType::CAPTAIN_ATK);
    enableIf(perk(PerkEffectDef::DoubleDamage), BuffType::CAPTAIN_ATK);
    enableIf(command(CaptainCommandDef::CaptainCmd_BusterCall), BuffType::CREW_ATK);
    enableIf(command(CaptainCommandDef::CaptainCmd_Jamming), BuffType::ENEMY_HP);
    enableIf(perk(PerkEffectDef::AttackSpeed), BuffType::CAPTAIN_ATKSPEED);
    enableIf(perk(PerkEffectDef::CaptainCommandCoolDown), BuffType::SHIP_COOLDOWN);
    enableIf(perk(PerkEffectDef::HalfEnemyNum), BuffType::ENEMY_NUM);
    enableIf(perk(PerkEffectDef::RegenEnergy), BuffType::REGEN_ENERGY);
}

void GameBuffManager::EnableBuff(BuffType _type, bool _effect) {
    GameBuffManager* manager = m_instance.get();
    const int index = IndexOf(_type);
    if (!manager || index < 0) {
        engine::Log::Debug("no buff indicator for ", static_cast<int>(_type), ": EnableBuff ignored");
        return;
    }
    manager->Enable(index, _effect);
}

void GameBuffManager::DisableBuff(BuffType _type) {
    GameBuffManager* manager = m_instance.get();
    const int index = IndexOf(_type);
    if (!manager || index < 0) {
        engine::Log::Debug("no buff indicator for ", static_cast<int>(_type), ": DisableBuff ignored");
        return;
    }
    manager->Disable(index);
}

// The count rises even when the kind has no indicator object, so it keeps matching the later
// Disable calls.
void GameBuffManager::Enable(int _index, bool _effect) {
    engine::GameObject* buff = indicator(static_cast<BuffType>(_index));
    // Comes before the effect is placed, because the layout has to include the indicator that was
    // just shown.
    zuGameObjectHelper::SafeSetActive(buff, true);
    ++m_cntBuffs[static_cast<std::size_t>(_index)];
    if (!_effect || !buff) return;
    // Shown without the effect when the factory makes none.
    if (engine::GameObject* vfx = VfxPlayManager::InstantiateVFX(kBuffInEffect)) {
        // Parented first and positioned afterwards, so the position set last is the one that
        // holds.
        vfx->transform()->SetParent(buff->transform(), false);
        PlaceOnIndicator(*vfx, *buff);
    }
}

void GameBuffManager::PlaceOnIndicator(engine::GameObject& _vfx, engine::GameObject& _buff) {
    // The effect is a world effect and the indicator a screen one: it stands where the indicator is
    // seen, once the indicator just shown has its place in the row, and draws in front of its canvas.
    auto* canvas = _buff.GetComponentInParent<engine::Canvas>();
    const auto* rect = _buff.GetComponent<engine::RectTransform>();
    const engine::Camera* camera = engine::Camera::main();
    if (!canvas || !rect || !camera) return;
    // Brings the row up to date before the rectangle is read; otherwise the effect could land
    // where the indicator stood before.
    canvas->Layout();
    const engine::Rect at = rect->screenRect();
    // Aims at the rectangle's centre: x 100 with width 40 gives 120. The z of the result is then
    // replaced by 0.
    const engine::Vector3 world = camera->ScreenToWorldPoint({at.x + at.width / 2, at.y + at.height / 2, 0});
    _vfx.transform()->SetPosition({world.x, world.y, 0});
    if (auto* particles = _vfx.GetComponent<engine::ParticleSystem>())
        particles->SetDrawCanvasOrder(canvas->rootCanvas()->sortingOrder + 1);
}

// Two sources need two calls: the first takes 2 to 1 and the indicator stays, the second takes 1
// to 0 and hides it. A surplus call would reach -1 and is put back to 0, so the next Enable counts
// 1 again.
void GameBuffManager::Disable(int _index) {
    int& count = m_cntBuffs[static_cast<std::size_t>(_index)];
    --count;
    if (count < 1) {
        zuGameObjectHelper::SafeSetActive(indicator(static_cast<BuffType>(_index)), false);
        count = 0;
    }
}

// An unknown kind reads as 0, the same as one with nothing running.
int GameBuffManager::count(BuffType _type) const {
    const int index = IndexOf(_type);
    return index >= 0 ? m_cntBuffs[static_cast<std::size_t>(index)] : 0;
}

engine::GameObject* GameBuffManager::indicator(BuffType _type) const {
    const int index = IndexOf(_type);
    // The list is filled in the editor and may be shorter than the number of kinds, so its own
    // size is checked as well. A kind beyond its end has no indicator.
    return index >= 0 && static_cast<std::size_t>(index) < m_goBuffs.size()
               ? m_goBuffs[static_cast<std::size_t>(index)].get()
               : nullptr;
}

}  // namespace zuGame
