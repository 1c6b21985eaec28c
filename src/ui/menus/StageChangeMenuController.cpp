/*
 * Plays the passage between stages as a card or a warp, and tells the caller through a callback
 * when to swap. ShowStageChange and ShowWarp find the menu and enter Show, which picks the canvas
 * and starts a sequence; the sequence covers the screen, raises BEGIN, waits, raises END, saves,
 * uncovers and hides. BEGIN has to come when the cover is opaque, and the save after END.
 * m_running holds off outside closing while a sequence runs, and m_doStageChange keeps the card's
 * handle so that it can be stopped.
 */
#include "ui/menus/StageChangeMenuController.h"

#include <algorithm>
#include <utility>

#include "data/SoundDataID.h"
#include "engine/core/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/NumberFormat.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "framework/zuCoroutineHelper.h"
#include "framework/zuEaseUtility.h"
#include "framework/zuGameObjectHelper.h"
#include "framework/zuGlyphTextPanel.h"
#include "framework/zuMenuDatabaseManager.h"
#include "rules/GRStage.h"
#include "rules/save/SaveDataManager.h"
#include "rules/services/SpawnerServices.h"
#include "stage/SoundManager.h"
#include "ui/hud/ShipCostumeManager.h"

namespace zuGame {
namespace {

constexpr const char* kWarpAnimation = "warp";
constexpr const char* kEventWarpSE = "ev_warp_se";
constexpr const char* kEventWarpEngine = "ev_warp_engine";
// The warp goes on without its animation's end after this long.
constexpr float kWarpAnimationTimeout = 5;
constexpr float kWarpSoundFade = 1;
constexpr float kWarpBgFadeIn = 1;
constexpr float kWarpBgFadeOut = 1.5f;
constexpr float kWarpSoundBack = 1.5f;
constexpr float kWarpLengthScaleEnd = 24;

std::array<std::string, 26> Alphabet() {
    std::array<std::string, 26> letters;
    for (std::size_t i = 0; i < letters.size(); ++i) letters[i] = std::string(1, static_cast<char>('A' + i));
    return letters;
}

// The save right after END: it holds the new stage. Serialised now, written off the frame.
void SaveGame() {
    if (SaveDataManager* save = SaveDataManager::Instance()) save->SaveInBackground();
}

}  // namespace

std::array<std::string, 26> StageChangeMenuController::s_workStartSystemSecondNameData = Alphabet();
const bool StageChangeMenuController::s_resetRegistered = engine::RegisterStaticReset(&ResetStatics);

// Drops the menu and restores the alphabet, which draws leave reordered, so a reset begins from
// the same table as a fresh start.
void StageChangeMenuController::ResetStatics() {
    m_instance = engine::Ref<StageChangeMenuController>();
    s_workStartSystemSecondNameData = Alphabet();
}

// ---- static operations ----

void StageChangeMenuController::ShowStageChange(int _stageNo, EventCallBack _cb) {
    // The returned object is ignored: Awake stores the new menu in m_instance, and the next line
    // reads it from there.
    if (!m_instance) zuSystem::zuMenuDatabaseManager::InstanceMenu(kTemplateName);
    StageChangeMenuController* menu = m_instance.get();
    if (!menu) {
        // Without its screen the transition still keeps its promise to the stage loop.
        engine::Log::Error("StageChangeMenuController: no \"", kTemplateName,
                           "\" menu; the card runs unseen");
        MenuServices().ShowStageChange(_stageNo, std::move(_cb));
        return;
    }
    menu->Show(_stageNo, std::move(_cb), false);
}

void StageChangeMenuController::ShowWarp(int _stageNo, EventCallBack _cb) {
    if (!m_instance) zuSystem::zuMenuDatabaseManager::InstanceMenu(kTemplateName);
    StageChangeMenuController* menu = m_instance.get();
    if (!menu) {
        engine::Log::Error("StageChangeMenuController: no \"", kTemplateName,
                           "\" menu; the warp runs unseen");
        MenuServices().ShowWarp(_stageNo, std::move(_cb));
        return;
    }
    menu->Show(_stageNo, std::move(_cb), true);
}

bool StageChangeMenuController::IsShow() {
    const StageChangeMenuController* menu = m_instance.get();
    return menu && menu->isShow();
}

void StageChangeMenuController::Stop() {
    if (StageChangeMenuController* menu = m_instance.get()) menu->StopStageChange();
}

// ---- life cycle ----

void StageChangeMenuController::Awake() {
    if (!m_instance) m_instance = this;
    transform()->SetLocalScale(engine::Vector3::one());
    m_imageBg = GetComponent<engine::Image>();
    SetAlpha(0, true, true);
    gameObject()->SetActive(false);
}

void StageChangeMenuController::Start() {
    if (engine::SkeletonAnimation* ship = m_infoWarp.skeAnimation.get()) {
        ship->state().events().Add<&StageChangeMenuController::OnWarpAnimationEvent>(this);
        ship->state().completions().Add<&StageChangeMenuController::OnCompleteAnimation>(this);
    }
    // The effect's own length scale is kept as the base value, since a warp stretches it and the
    // next one must begin from here again.
    if (const engine::ParticleSystem* vfx = m_infoWarp.vfxWarp.get())
        m_particleLenghtScale = vfx->lengthScale();
}

void StageChangeMenuController::OnDestroy() {
    if (engine::SkeletonAnimation* ship = m_infoWarp.skeAnimation.get()) {
        ship->state().events().Remove<&StageChangeMenuController::OnWarpAnimationEvent>(this);
        ship->state().completions().Remove<&StageChangeMenuController::OnCompleteAnimation>(this);
    }
    zuMenuControllerBase::OnDestroy();
}

// ---- showing ----

void StageChangeMenuController::Show(int _stageNo, EventCallBack _cb, bool _isWarp) {
    zuMenuControllerBase::_Show();
    m_running = true;
    engine::Canvas* card = m_infoStageChange.canvas.get();
    engine::Canvas* warp = m_infoWarp.canvas.get();
    if (card) card->SetEnabled(!_isWarp);
    if (warp) warp->SetEnabled(_isWarp);
    // The world view is not drawn by the canvas, so it goes with it by hand.
    zuSystem::zuGameObjectHelper::SafeSetActive(m_infoWarp.view.get(), _isWarp);
    // A warp takes taps from the start, while the card lets them through until its background is
    // opaque.
    TakeTaps(_isWarp);
    if (_isWarp) {
        m_infoWarp.doneWarpAnimation = false;
        ExecuteWarp(std::move(_cb));
        return;
    }
    SetupStageChange(_stageNo);
    ExecuteStageChange(std::move(_cb));
}

// Pads to three digits below 1000 and to four from there: 7 gives "007", 1000 gives "1000".
std::string StageChangeMenuController::StageNoText(int _stageNo) {
    return engine::FormatNumber(_stageNo, _stageNo < 1000 ? "D3" : "D4");
}

// Draws two different letters without retrying. If d is 2 on a fresh table, "C" is taken and
// swapped with "Z" at index 25; e then ranges over 0 to 24, so "C" cannot come again. The swap
// stays in the table, which remains a permutation of the alphabet, so later draws work the same
// way.
std::string StageChangeMenuController::DrawLetters() {
    auto& table = s_workStartSystemSecondNameData;
    const int length = static_cast<int>(table.size());
    const int d = engine::Random::RangeExclusive(0, length);
    std::string letters = table[static_cast<std::size_t>(d)];
    std::swap(table[static_cast<std::size_t>(d)], table[table.size() - 1]);
    // The first letter now sits in the last place, which this draw cannot reach.
    const int e = engine::Random::RangeExclusive(0, length - 1);
    return letters + table[static_cast<std::size_t>(e)];
}

void StageChangeMenuController::SetupStageChange(int _stageNo) {
    // Slots 0, 1 and 2 hold the sector range, the first name and the second name; a short list or
    // an empty reference gives null, and that label is skipped.
    auto part = [this](std::size_t i) -> zuSystem::zuGlyphTextPanel* {
        return i < m_infoStageChange.tlParts.size() ? m_infoStageChange.tlParts[i].get() : nullptr;
    };
    // The range covers five stages from the given one: stage 1 shows "001" and "005", stage 996
    // shows "996" and "1000".
    if (auto* sector = part(0))
        sector->SetLabel("TL_SECTOR_INFO", {StageNoText(_stageNo), StageNoText(_stageNo + 4)});
    const int first = engine::Random::RangeExclusive(0, static_cast<int>(s_tlStartSystemFirstName.size()));
    if (auto* name = part(1)) name->SetLabel(s_tlStartSystemFirstName[static_cast<std::size_t>(first)]);
    // The stage's data picks the form of the second name: a number from the inclusive configured
    // range when tlUsePlanet is set, otherwise two letters.
    if (GRStage::GetStageNameData(_stageNo).tlUsePlanet) {
        const int number =
            engine::Random::RangeInclusive(m_starSystemSecondNameMinNo, m_starSystemSecondNameMaxNo);
        if (auto* name = part(2)) name->SetLabel("TL_STAR_SYSTEM_SECOND_NAME_001", {std::to_string(number)});
    } else {
        const std::string letters = DrawLetters();
        if (auto* name = part(2)) name->SetLabel("TL_STAR_SYSTEM_SECOND_NAME_002", {letters});
    }
    if (engine::Image* planet = m_infoStageChange.imagePlanet.get()) {
        planet->sprite = GRStage::GetStageIcon(_stageNo);
        planet->SetNativeSize();
    }
}

void StageChangeMenuController::ExecuteStageChange(EventCallBack _cb) {
    // The running card's remaining callbacks never come.
    StopStageChange();
    // Set again because StopStageChange clears the flag when it ends a running card, and without
    // it _Hide could close the menu mid-card.
    m_running = true;
    m_doStageChange = StartSequence(DoStageChange(std::move(_cb)));
}

void StageChangeMenuController::ExecuteWarp(EventCallBack _cb) {
    StopStageChange();
    m_running = true;
    SpawnerServices& spawners = SpawnerServices::Get();
    // Both spawners stay paused through the warp; DoWarp resumes the same two just before it
    // hides.
    spawners.OnPause(SpawnerServices::Spawner::Spot);
    spawners.OnPause(SpawnerServices::Spawner::UFO);
    // The ship warps in the middle of the view.
    if (engine::GameObject* view = m_infoWarp.view.get()) {
        // Takes x and y from the main camera and puts z at 0: a camera at (3, 2, -10) gives (3, 2,
        // 0). With no camera the view goes to the origin.
        const engine::Camera* camera = engine::Camera::main();
        const engine::Vector3 centre = camera ? camera->transform()->position() : engine::Vector3{};
        view->transform()->SetPosition({centre.x, centre.y, 0});
    }
    StartSequence(DoWarp(std::move(_cb)));
}

// Applies to the card alone: a zero handle means none is running and leaves m_running untouched,
// so a warp in progress is not affected. The menu stays shown after a stop, but clearing m_running
// lets _Hide close it.
void StageChangeMenuController::StopStageChange() {
    if (m_doStageChange == 0) return;
    StopSequence(m_doStageChange);
    m_doStageChange = 0;
    m_running = false;
}

void StageChangeMenuController::Hide() {
    m_running = false;
    zuMenuControllerBase::_Hide();
    gameObject()->SetActive(false);
}

// Closing from outside is ignored while a card or warp runs, so the cover stays and the callbacks
// still come. The sequences end with Hide, which skips this test.
void StageChangeMenuController::_Hide() {
    if (m_running) return;
    Hide();
}

// ---- fades ----

void StageChangeMenuController::SetAlpha(float _alpha, bool _background, bool _parts) {
    auto image = [_alpha](engine::Image* i) {
        if (i) i->color.a = _alpha;
    };
    if (_background) image(m_imageBg.get());
    if (!_parts) return;
    for (const auto& part : m_infoStageChange.imageParts) image(part.get());
    for (const auto& part : m_infoStageChange.tlParts)
        if (zuSystem::zuGlyphTextPanel* label = part.get()) {
            engine::Color c = label->color();
            c.a = _alpha;
            label->SetColor(c);
        }
}

void StageChangeMenuController::TakeTaps(bool _take) {
    if (engine::Image* bg = m_imageBg.get()) bg->raycastTarget = _take;
}

// Ramps alpha by unscaled time, so it also runs while game time stands still. Time is added before
// the first wait: with 0.5 seconds and 0.1 second frames, a fade in steps through 0.2, 0.4 and so
// on up to 1. A duration of zero or less gives t = 1 and finishes without waiting a frame.
engine::Sequence StageChangeMenuController::Fade(float _seconds, bool _in, bool _background, bool _parts) {
    float elapsed = 0;
    for (;;) {
        elapsed += engine::Time::unscaledDeltaTime();
        const float t = _seconds > 0 ? std::min(1.0f, elapsed / _seconds) : 1.0f;
        SetAlpha(_in ? t : 1 - t, _background, _parts);
        if (t >= 1) co_return;
        co_await engine::NextFrame{};
    }
}

// ---- the card ----

engine::Sequence StageChangeMenuController::DoStageChange(EventCallBack _cb) {
    co_await zuSystem::zuCoroutineHelper::s_waitForSeconds_02;
    co_await Fade(m_secFadeInBG, true, true, false);
    // Until now the battle showed through, and its footer and buttons took their taps.
    TakeTaps(true);
    co_await engine::WaitForSecondsRealtime{0.2f};
    co_await Fade(m_secFadeInParts, true, false, true);
    if (_cb) _cb(StageChangeTiming::BEGIN);
    co_await engine::NextFrame{};
    // The old stage went at BEGIN; what nothing references any more is freed with its last user,
    // and the unload completes on a later frame.
    co_await engine::NextFrame{};
    co_await engine::WaitForSecondsRealtime{m_secDrawTime};
    if (_cb) _cb(StageChangeTiming::END);
    co_await engine::NextFrame{};
    SaveGame();
    co_await engine::NextFrame{};
    // The card's parts go first while the background still covers what lies under it (a menu's
    // texts would mix with the card's through a half-faded cover), and takes its taps; then the
    // background, with the battle taking its taps again as it shows through.
    co_await Fade(m_secFadeOut / 2, false, false, true);
    TakeTaps(false);
    co_await Fade(m_secFadeOut / 2, false, true, false);
    // Cleared before Hide because the sequence is ending by itself; a later StopStageChange would
    // otherwise act on a finished handle.
    m_doStageChange = 0;
    Hide();
}

// ---- the warp ----

engine::Sequence StageChangeMenuController::DoWarp(EventCallBack _cb) {
    // Music and sub effects fade out first, so that MainBGM can be stopped unheard and restarted
    // later under a volume that rises from 0.
    SoundManager::FadeMasterVolumeBGM(0, kWarpSoundFade, zuSystem::EaseType::linear);
    SoundManager::FadeMasterVolumeSESUB(0, kWarpSoundFade, zuSystem::EaseType::linear);
    co_await Fade(kWarpBgFadeIn, true, true, false);
    if (_cb) _cb(StageChangeTiming::BEGIN);
    co_await engine::NextFrame{};
    // The unload of what the old stage left completes on a later frame.
    co_await engine::NextFrame{};
    co_await engine::NextFrame{};
    StartSequence(DoWarpParticle());
    co_await engine::WaitForSecondsRealtime{0.3f};
    SoundManager::Stop(SoundDataID::MainBGM);
    const std::string skin = ShipCostumeManager::GetShipSkinName();
    engine::SkeletonAnimation* ship = m_infoWarp.skeAnimation.get();
    if (ship && !skin.empty()) ship->SetSkin(skin);
    co_await engine::NextFrame{};
    if (ship) ship->state().SetAnimation(0, kWarpAnimation, false);
    // Cleared after the animation is set, so a completion raised before this point cannot end the
    // wait below.
    m_infoWarp.doneWarpAnimation = false;
    const double since = engine::Time::unscaledTime();
    // Ends on the completion handler's flag or after 5 unscaled seconds, so a missing ship or an
    // animation that does not complete cannot hold END back.
    while (!m_infoWarp.doneWarpAnimation && engine::Time::unscaledTime() - since <= kWarpAnimationTimeout)
        co_await engine::NextFrame{};
    co_await engine::WaitForSecondsRealtime{2.4f};
    if (_cb) _cb(StageChangeTiming::END);
    SaveGame();
    co_await engine::NextFrame{};
    SoundManager::Play(SoundDataID::MainBGM);
    SoundManager::FadeMasterVolumeBGM(1, kWarpSoundBack, zuSystem::EaseType::linear);
    SoundManager::FadeMasterVolumeSESUB(1, kWarpSoundBack, zuSystem::EaseType::linear);
    co_await Fade(kWarpBgFadeOut, false, true, false);
    SpawnerServices& spawners = SpawnerServices::Get();
    spawners.OnResume(SpawnerServices::Spawner::Spot);
    spawners.OnResume(SpawnerServices::Spawner::UFO);
    Hide();
}

// Runs beside DoWarp on its own unscaled timing: about 2 seconds at the base length, a pause of 1
// second, a 1 second ramp to 24, then 1.8 seconds before the stop, near 5.8 seconds in all.
engine::Sequence StageChangeMenuController::DoWarpParticle() {
    engine::ParticleSystem* vfx = m_infoWarp.vfxWarp.get();
    if (vfx) {
        vfx->SetLengthScale(m_particleLenghtScale);
        vfx->Play();
    }
    float t = 0;
    while (std::min(1.0f, t * 0.5f) < 1) {
        co_await engine::NextFrame{};
        t += engine::Time::unscaledDeltaTime();
    }
    co_await engine::WaitForSecondsRealtime{1};
    t = 0;
    for (;;) {
        co_await engine::NextFrame{};
        t += engine::Time::unscaledDeltaTime();
        // The ramp is linear from the base length: with a base of 4, p = 0.5 gives 4 + 20 * 0.5 =
        // 14.
        const float p = std::min(1.0f, t);
        if ((vfx = m_infoWarp.vfxWarp.get()))
            vfx->SetLengthScale(m_particleLenghtScale + (kWarpLengthScaleEnd - m_particleLenghtScale) * p);
        if (p >= 1) break;
    }
    co_await engine::WaitForSecondsRealtime{1.8f};
    // Looked up again after the wait, since the effect may have been destroyed in the meantime.
    if ((vfx = m_infoWarp.vfxWarp.get())) vfx->Stop();
}

// Events inside the animation time the sound and the second effect, so these follow the ship's
// motion rather than the waits in DoWarp.
void StageChangeMenuController::OnWarpAnimationEvent(const engine::TrackEntry&,
                                                     const engine::EventData& _event) {
    if (_event.name == kEventWarpSE) {
        SoundManager::Play(SoundDataID::CaptainCommandEffect005SE);
    } else if (_event.name == kEventWarpEngine) {
        if (engine::ParticleSystem* sub = m_infoWarp.vfxWarpSub.get()) sub->Play();
    }
}

// The name is checked so that another animation completing on this ship does not end the warp's
// wait.
void StageChangeMenuController::OnCompleteAnimation(const engine::TrackEntry& _entry) {
    if (_entry.name() == kWarpAnimation) m_infoWarp.doneWarpAnimation = true;
}

}  // namespace zuGame
