/*
 * Connects the rules' abstract service interfaces to the concrete stage, character, HUD, sound and
 * guide classes. Most methods forward to a static manager; the others first look up the captain, a
 * crew member, a tab panel or a page, and do nothing or return a neutral answer when it is absent.
 * InstallGameServices() creates one object per interface and hands its address to that interface,
 * after which calls made through the interface arrive here. Among the adapters defined here only
 * the stage one keeps data between calls, a one-entry cache of the last measured hit box.
 */
#include "game/GameServices.h"

#include <cstdint>
#include <cstring>
#include <functional>
#include <optional>
#include <utility>

#include "characters/CharacterManager.h"
#include "characters/buff/GameBuffManager.h"
#include "characters/combo/CrewComboAttack.h"
#include "characters/crew/Crew.h"
#include "characters/ship/Captain.h"
#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider2D.h"
#include "framework/zuGuideServices.h"
#include "framework/zuSoundServices.h"
#include "game/GameMenuServices.h"
#include "rules/GRPerk.h"
#include "rules/services/CharacterServices.h"
#include "rules/services/HudServices.h"
#include "rules/services/MenuServices.h"
#include "rules/services/SpawnerServices.h"
#include "rules/services/StageServices.h"
#include "stage/Enemy.h"
#include "stage/ItemManager.h"
#include "stage/SoundManager.h"
#include "stage/Spot.h"
#include "stage/SpotManager.h"
#include "stage/StageEffect.h"
#include "stage/StageMain.h"
#include "stage/UFOManager.h"
#include "ui/guide/DialogShareMenuController.h"
#include "ui/guide/LoadingMenuController.h"
#include "ui/hud/UIInventoryInfo.h"
#include "ui/hud/UITabMain.h"
#include "ui/hud/UITabMainPerk.h"
#include "ui/hud/UITapFeverManager.h"

namespace zuGame {
namespace {

// The stage's sounds, whether a stage change runs, its presentation (opening, ending, shakes, slow
// motion), the item manager's drops, and the facts of its enemies and hit boxes.
class SoundStageServices final : public StageServices {
public:
    void Play(SoundDataID _id) override { SoundManager::Play(_id); }
    void SetEnableMasterVolumeBGM(bool _enable) override { SoundManager::SetEnableMasterVolumeBGM(_enable); }
    void SetEnableMasterVolumeSE(bool _enable) override { SoundManager::SetEnableMasterVolumeSE(_enable); }
    void SetEnableMasterVolumeENV(bool _enable) override { SoundManager::SetEnableMasterVolumeENV(_enable); }
    void StartGame() override { SoundManager::StartGame(); }
    // The warp clears the stage-change flag as it begins, so it is asked for too: an FTL click that
    // comes at the end of a release begun just before the warp must not offer a second warp.
    bool isStageChange() override { return StageMain::isStageChange() || StageMain::isWarp(); }
    void RequestStageIntro() override { StageEffect::RequestStageIntro(); }
    // The callback is moved on to StageEffect, which alone decides when it runs; nothing of it
    // stays here.
    void RequestStageEnding(std::function<void()> _onEnd) override {
        StageEffect::RequestStageEnding(std::move(_onEnd));
    }
    void Shake_Lv1() override { StageEffect::Shake_Lv1(); }
    void Shake_Lv2() override { StageEffect::Shake_Lv2(); }
    void Shake_Shoot() override { StageEffect::Shake_Shoot(); }
    void SlowTimeBossDead() override { StageEffect::SlowTimeBossDead(); }

    void CreateEnemyMineral(const engine::Vector3& _pos, double _mineral, int _mineralPerCoin,
                            int _maxCoinNum, bool _auto) override {
        ItemManager::CreateEnemyMineral(_pos, _mineral, _mineralPerCoin, _maxCoinNum, _auto);
    }
    void CreateEnemyBattery(const engine::Vector3& _pos, int _battery, int _objectNum) override {
        ItemManager::CreateEnemyBattery(_pos, _battery, _objectNum);
    }
    void CreateEnemySkillPoint(const engine::Vector3& _pos, int _skillPoint) override {
        ItemManager::CreateEnemySkillPoint(_pos, _skillPoint);
    }
    void CreateEnemyModule(const engine::Vector3& _pos) override { ItemManager::CreateEnemyModule(_pos); }
    void CreateEnemyMemory(const engine::Vector3& _pos) override { ItemManager::CreateEnemyMemory(_pos); }
    void CreateBonusMineralByWorldPos(const engine::Vector3& _pos, float _radius, double _mineral,
                                      int _coinNum, bool _immediate) override {
        ItemManager::CreateBonusMineralByWorldPos(_pos, _radius, _mineral, _coinNum, _immediate);
    }
    void CreateBonusBatteryByWorldPos(const engine::Vector3& _pos, float _radius, int _battery,
                                      bool _immediate) override {
        ItemManager::CreateBonusBatteryByWorldPos(_pos, _radius, _battery, _immediate);
    }

    // A reference that no longer yields an enemy counts as inactive, so callers need no null check
    // of their own. The test covers the whole hierarchy: an enemy under a switched-off parent is
    // inactive too.
    bool IsActive(const engine::Ref<Enemy>& _enemy) override {
        const Enemy* enemy = _enemy.get();
        return enemy && enemy->gameObject()->activeInHierarchy();
    }
    // As with IsActive, a reference that yields no enemy answers false rather than failing.
    bool mineorite(const engine::Ref<Enemy>& _enemy) override {
        const Enemy* enemy = _enemy.get();
        return enemy && enemy->mineorite();
    }
    // Gives the box's minimum and maximum corners, or nullopt for a component that is not a
    // BoxCollider2D. The answer comes from the cached m_box unless the key built from the box
    // differs from the one stored with it.
    std::optional<Bounds> bounds(const engine::Component& _box) override {
        // The collider type is final: its exact type tells it without a failing cast.
        if (!_box.IsExactly<engine::BoxCollider2D>()) return std::nullopt;
        // The exact-type test above is what makes this unchecked cast valid; keep the two
        // together.
        const auto& box = static_cast<const engine::BoxCollider2D&>(_box);
        // Every steering projectile asks for the enemy's box each frame: it is measured again only
        // when another box is asked, or this one's placement or shape changed (compared bit for bit).
        const BoxKey key{box.handleSerial(), box.transform()->placementStamp(), box.size(), box.offset()};
        // Comparing bytes rather than floats errs towards measuring again: 0.0 and -0.0 count as a
        // change, which costs one extra measurement and gives the same box. A NaN with unchanged
        // bits counts as equal, where a float comparison would miss the cache on every call.
        if (std::memcmp(&key, &m_boxKey, sizeof key) != 0) {
            const engine::Bounds b = box.bounds();
            // The box and its key are replaced together, so m_box belongs to m_boxKey whenever a
            // later call finds them equal.
            m_box = Bounds{b.min(), b.max()};
            m_boxKey = key;
        }
        return m_box;
    }

private:
    // All that the cached bounds depend on: which box it is, where it is placed, and its shape. If
    // the bounds come to depend on another property, it has to be added here, or a change to it
    // would go on returning the old box.
    struct BoxKey {
        std::uint64_t serial = 0, placement = 0;
        engine::Vector2 size, offset;
    };
    // Two 8-byte integers and two 8-byte vectors make 16 + 16 = 32 bytes. Padding would hold
    // unspecified bytes, and memcmp could then report a difference between equal keys, so a new
    // field must keep the struct gapless and this number in step.
    static_assert(sizeof(BoxKey) == 32, "no padding in the compared key");
    // There is a single entry, shared by all callers: asking for boxes A, A, B, A measures three
    // times, since B displaces A. Many projectiles chasing one enemy is the case it serves.
    BoxKey m_boxKey;
    Bounds m_box;
};

// The pause switches of the stage's spot, UFO and pick-up spawners.
class StageSpawnerServices final : public SpawnerServices {
public:
    // Pauses just the one spawner named, leaving the other two running. The switch has no default,
    // so a value outside the three cases does nothing. A new Spawner value needs a case both here
    // and in OnResume, or it could be paused and not resumed.
    void OnPause(Spawner _spawner) override {
        switch (_spawner) {
            case Spawner::Spot:
                SpotManager::OnPause();
                break;
            case Spawner::UFO:
                UFOManager::OnPause();
                break;
            case Spawner::Item:
                ItemManager::OnPause();
                break;
        }
    }
    // The mirror of OnPause, with the same three cases. Nothing is counted here: each call is
    // forwarded as it comes, so nested pauses are not balanced by this class.
    void OnResume(Spawner _spawner) override {
        switch (_spawner) {
            case Spawner::Spot:
                SpotManager::OnResume();
                break;
            case Spawner::UFO:
                UFOManager::OnResume();
                break;
            case Spawner::Item:
                ItemManager::OnResume();
                break;
        }
    }
};

// The menus' volume ducking.
class SoundMenuServices final : public zuSystem::zuSoundServices {
public:
    void FadeMasterVolumeBGM(float _volume, float _fadeTime, zuSystem::EaseType _easeType) override {
        SoundManager::FadeMasterVolumeBGM(_volume, _fadeTime, _easeType);
    }
    void FadeMasterVolumeSESUB(float _volume, float _fadeTime, zuSystem::EaseType _easeType) override {
        SoundManager::FadeMasterVolumeSESUB(_volume, _fadeTime, _easeType);
    }
};
// The four levels and times are declared twice, once in the framework's interface and once in
// SoundManager, because menu code sees only the interface. The build stops if one copy is changed
// without the other.
static_assert(zuSystem::zuSoundServices::s_volumeMenuBGM == SoundManager::s_volumeMenuBGM &&
                  zuSystem::zuSoundServices::s_volumeMenuSE == SoundManager::s_volumeMenuSE &&
                  zuSystem::zuSoundServices::s_timeMenuBGMFadeIn == SoundManager::s_timeMenuBGMFadeIn &&
                  zuSystem::zuSoundServices::s_timeMenuBGMFadeOut == SoundManager::s_timeMenuBGMFadeOut,
              "the menu layer ducks to the sound manager's menu levels");

// The character manager, the captain's ship, the crew, the crew combo's fever value and the buff
// indicators.
class CharacterManagerServices final : public CharacterServices {
public:
    void AllSetCharacterAttackFlag(bool _enable) override {
        CharacterManager::AllSetCharacterAttackFlag(_enable);
    }
    engine::GameObject* GetCharacterObject(int id) override {
        return CharacterManager::GetCharacterObject(id);
    }
    bool IsDragCharacter(int id) override { return CharacterManager::IsDragCharacter(id); }
    // GetCaptain() may give null, for instance when no ship is present; this and the other captain
    // calls then do nothing.
    void PlayOpeningAnimation() override {
        if (Captain* captain = CharacterManager::GetCaptain()) captain->PlayOpeningAnimation();
    }
    void SetPauseAttack(bool _pause) override {
        if (Captain* captain = CharacterManager::GetCaptain()) captain->SetPauseAttack(_pause);
    }
    void CaptainTapShot() override {
        if (Captain* captain = CharacterManager::GetCaptain()) captain->TapShot();
    }
    // Turns a game object into the integer id the rules use: a crew member gives its nameType, the
    // captain gives kCaptainID, and an object with neither component gives -1. Crew is tested
    // first, so it would win on an object carrying both.
    int GetCharacterID(const engine::GameObject& _object) override {
        if (const Crew* crew = _object.GetComponent<Crew>()) return static_cast<int>(crew->nameType());
        return _object.GetComponent<Captain>() ? CharacterManager::kCaptainID : -1;
    }
    // The interface speaks of plain game objects, so the Spot component is looked up here before
    // the captain receives it.
    void CaptainOnSpotEffect(engine::GameObject& _spot) override {
        if (Captain* captain = CharacterManager::GetCaptain())
            captain->OnSpotEffect(_spot.GetComponent<Spot>());
    }
    void CaptainOffSpotEffect() override {
        if (Captain* captain = CharacterManager::GetCaptain()) captain->OffSpotEffect();
    }
    // _nameType is the integer form of CrewNameDef, the same number GetCharacterID returns for a
    // crew member, so that id can be passed straight back. If GetCrew gives null for it, the call
    // has no effect.
    void CrewOnSpotEffect(int _nameType, engine::GameObject& _spot) override {
        if (Crew* crew = CharacterManager::GetCrew(static_cast<CrewNameDef>(_nameType)))
            crew->OnSpotEffect(_spot.GetComponent<Spot>());
    }
    void CrewOffSpotEffect(int _nameType) override {
        if (Crew* crew = CharacterManager::GetCrew(static_cast<CrewNameDef>(_nameType)))
            crew->OffSpotEffect();
    }
    // The getter and the setter share one name and are told apart by the argument. The value
    // itself lives in CrewComboAttack; no copy is held here.
    int comboFeverValue() override { return CrewComboAttack::comboFeverValue(); }
    void comboFeverValue(int _value) override { CrewComboAttack::comboFeverValue(_value); }
    void EnableBuff(BuffType _type, bool _effect) override { GameBuffManager::EnableBuff(_type, _effect); }
    void DisableBuff(BuffType _type) override { GameBuffManager::DisableBuff(_type); }
};

// The main tab panel on the stage's main-tab canvas, the wallet counters' arrival animations, the
// tap fever and the capsule page the perk rules registered.
class StageHudServices final : public HudServices {
public:
    void OnMineralAnimation() override { UIInventoryInfo::OnMineralAnimation(); }
    void OnBatteryAnimation() override { UIInventoryInfo::OnBatteryAnimation(); }
    void OnTapFever(float _seconds) override { UITapFeverManager::OnTapFever(_seconds); }
    // Without a canvas, or without a panel beneath it, the answer is UITabMain::INVALID, so a
    // caller has to allow for that value as well as real tab ids.
    int GetMainTabSelectedID(engine::GameObject* _canvas) override {
        const UITabMain* panel = Panel(_canvas);
        return panel ? panel->selectedID() : UITabMain::INVALID;
    }
    // A missing panel counts as hidden, which lets callers treat "no panel yet" and "panel closed"
    // alike. Only the HIDE state counts as hidden; any other state, including a transition, gives
    // false.
    bool IsMainTabHide(engine::GameObject* _canvas) override {
        const UITabMain* panel = Panel(_canvas);
        return !panel || panel->state() == zuSystem::zuTab::STATE::HIDE;
    }
    void OnMainTabHiding(engine::GameObject* _canvas, int _id) override {
        if (UITabMain* panel = Panel(_canvas)) panel->OnHiding(_id);
    }
    // The three perk calls go through PerkPage() and are dropped when no page is registered, so
    // the rules can run without the tab.
    void UpdatePerkEffectTime() override {
        if (UITabMainPerk* page = PerkPage()) page->UpdatePerkEffectTime();
    }
    void AddDailyBonusPerk(PerkEffectNameDef _nameType) override {
        if (UITabMainPerk* page = PerkPage()) page->AddDailyBonusPerk(_nameType);
    }
    void EndPerkUse(PerkEffectNameDef _nameType, PerkEffectDef _effectDef) override {
        if (UITabMainPerk* page = PerkPage()) page->EndPerkUse(_nameType, _effectDef);
    }

private:
    // Asked every frame: the page's type is final, so its exact type tells it without a cast.
    static UITabMainPerk* PerkPage() {
        engine::Component* page = GRPerk::uiTabMainPerk();
        // The null test must come before IsExactly, which is called on the page. A registered
        // component of another type gives null, just as no page does, and the static_cast relies
        // on that exact match.
        return page && page->IsExactly<UITabMainPerk>() ? static_cast<UITabMainPerk*>(page) : nullptr;
    }
    // Looks the panel up from the canvas at each call and stores nothing, so a panel that has been
    // rebuilt or removed leaves no stale pointer here.
    static UITabMain* Panel(engine::GameObject* _canvas) {
        return _canvas ? _canvas->GetComponentInChildren<UITabMain>(true) : nullptr;
    }
};

// The loading screen's icon and the screenshot share dialog.
class ShareGuideServices final : public zuSystem::zuGuideServices {
public:
    void ShowLoadingMenu(engine::GameObject* _loadingScreen) override {
        if (LoadingMenuController* screen = Loading(_loadingScreen)) screen->Show();
    }
    void OnLoadingMenu(engine::GameObject* _loadingScreen) override {
        if (LoadingMenuController* screen = Loading(_loadingScreen)) screen->On();
    }
    void ShowDialogShareMenu() override { DialogShareMenuController::Show(); }

private:
    // Only the given object itself is searched, unlike the tab panel, which may sit on a child. A
    // null screen or one without the controller gives null, and both loading calls then do
    // nothing.
    static LoadingMenuController* Loading(engine::GameObject* _loadingScreen) {
        return _loadingScreen ? _loadingScreen->GetComponent<LoadingMenuController>() : nullptr;
    }
};

}  // namespace

// Must run before the rules need these implementations. The objects are function-local statics,
// built on the first call and alive until the program exits, so the addresses handed to Install
// stay valid for the whole run. Calling it again installs the same objects rather than new ones,
// and the stage object's cached box survives that.
void InstallGameServices() {
    static CharacterManagerServices characters;
    CharacterServices::Install(&characters);
    static SoundStageServices stage;
    StageServices::Install(&stage);
    static SoundMenuServices menuSound;
    zuSystem::zuSoundServices::Install(&menuSound);
    // This one comes from its own header; its parked callbacks are static members, so they do not
    // depend on this object.
    static GameMenuServices menus;
    MenuServices::Install(&menus);
    static StageSpawnerServices spawners;
    SpawnerServices::Install(&spawners);
    static StageHudServices hud;
    HudServices::Install(&hud);
    static ShareGuideServices guide;
    zuSystem::zuGuideServices::Install(&guide);
}

}  // namespace zuGame
