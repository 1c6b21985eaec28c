/*
 * Plays the stage's staged moments: camera shakes, the slow motion at a boss death, the opening
 * and the ending. The static requests find the scene's effect through m_instance, check that it
 * can run, and start a sequence whose handle (m_slowMotion, m_intro or m_ending) is non-zero while
 * it runs. Opening and Ending are step-by-step scripts built on Fade. Both first record which HUD
 * pieces were active, hide them, and bring back just those at the end. Objects are held through
 * Ref across waits, since they may be destroyed in between.
 */
#include "stage/StageEffect.h"

#include <algorithm>

#include "engine/core/Camera.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/Time.h"
#include "engine/ui/Image.h"
#include "framework/zuCoroutineHelper.h"
#include "framework/zuGlyphTextPanel.h"
#include "framework/zuMenuControllerBase.h"
#include "rig/RigExtensionHelper.h"
#include "rules/GRPlaylog.h"
#include "rules/GRStage.h"
#include "rules/services/CharacterServices.h"
#include "rules/services/HudServices.h"
#include "rules/services/MenuServices.h"
#include "rules/services/SpawnerServices.h"
#include "stage/Enemy.h"
#include "stage/GamePause.h"
#include "stage/SoundManager.h"
#include "stage/StageEnding.h"
#include "stage/StageIntro.h"

namespace zuGame {
namespace {

using zuSystem::EaseType;
using zuSystem::zuEaseUtility;
using Waits = zuSystem::zuCoroutineHelper;
using Spawner = SpawnerServices::Spawner;

// The boss-death slow motion drops to a fifth of normal speed, holds for 0.1 real seconds and
// climbs back over 0.7, about 0.8 seconds in all.
constexpr float kSlowTimeScale = 0.2f;
constexpr float kSlowHoldSeconds = 0.1f;
constexpr float kSlowReturnSeconds = 0.7f;
constexpr float kRiseSeconds = 7.0f;
// Bounds the wait in HideMainTabs, so tabs that do not report themselves hidden cannot hold up the
// ending.
constexpr float kTabHideLimitSeconds = 2.0f;
constexpr float kEndingVolume = 0.3f;
// Frame sums land a hair below exact multiples; a fade must end in the frame its time is up.
constexpr double kTimeTolerance = 1e-6;

// Gives the share of the time that has passed, from 0 to 1. For 0.35 of 0.7 seconds it is 0.5. It
// returns exactly 1 at the end, which the loops test for, and a length of zero or less counts as
// finished, which also avoids dividing by zero.
float Progress(double _elapsed, float _seconds) {
    if (_seconds <= 0 || _elapsed + kTimeTolerance >= _seconds) return 1;
    return std::max(0.0f, static_cast<float>(_elapsed / _seconds));
}

// Null is accepted here and in the label version, so callers can pass an opening's or ending's
// parts without checking that they are set.
void SetAlpha(engine::Image* _image, float _a) {
    if (_image) _image->color.a = _a;
}

void SetAlpha(zuSystem::zuGlyphTextPanel* _label, float _a) {
    if (!_label) return;
    engine::Color c = _label->color();
    c.a = _a;
    _label->SetColor(c);
}

// Where a UI rectangle's centre shows in the world, through the main camera.
engine::Vector3 WorldPositionOf(engine::RectTransform& _rect) {
    const engine::Camera* camera = engine::Camera::main();
    engine::Canvas* canvas = _rect.gameObject()->GetComponentInParent<engine::Canvas>();
    // Without a camera or canvas there is no screen mapping, so the plain transform position has
    // to do.
    if (!camera || !canvas) return _rect.transform()->position();
    // Opening moves the art and measures it again in the same frame. Without a layout here the
    // second reading could still be the old rectangle.
    canvas->Layout();
    const engine::Rect r = _rect.screenRect();
    engine::Vector3 world = camera->ScreenToWorldPoint({r.x + r.width * 0.5f, r.y + r.height * 0.5f, 0});
    // Depth is dropped so that the difference of two such points moves the ship in x and y alone.
    world.z = 0;
    return world;
}

// Needs a matching ResumeSpawners, which Ending calls in its last step. RequestStageEnding pauses
// after its early returns, so a skipped ending leaves the spawners running.
void PauseSpawners() {
    SpawnerServices& spawners = SpawnerServices::Get();
    spawners.OnPause(Spawner::Spot);
    spawners.OnPause(Spawner::UFO);
    spawners.OnPause(Spawner::Item);
}

void ResumeSpawners() {
    SpawnerServices& spawners = SpawnerServices::Get();
    spawners.OnResume(Spawner::Spot);
    spawners.OnResume(Spawner::UFO);
    spawners.OnResume(Spawner::Item);
}

}  // namespace

void StageEffect::Awake() {
    if (!m_instance) m_instance = this;
    // These flags pair with the changer lists by index, so both must keep the same length.
    m_enableColorChanger.assign(m_introColorChanger.size(), false);
    m_enableEndingColorChanger.assign(m_endingColorChanger.size(), false);
}

void StageEffect::OnDisable() {
    // The sequences stop with the object; a slow motion cut off must not leave the game slowed.
    if (m_slowMotion != 0 && !GamePause::IsPause()) engine::Time::SetTimeScale(1);
    // A handle left non-zero would make the next request believe its sequence still runs and
    // refuse it.
    m_slowMotion = m_intro = m_ending = 0;
}

void StageEffect::OnDestroy() {
    m_enableColorChanger.clear();
    m_enableEndingColorChanger.clear();
}

// For requests that change the scene: it returns null, with a logged error, when no effect can run
// a sequence. Callers must test the result.
StageEffect* StageEffect::Require() {
    StageEffect* effect = m_instance.get();
    if (!effect) {
        engine::Log::Error("the scene has no stage effect");
        return nullptr;
    }
    // An inactive effect could start no sequence, and would leave what it changed as it was.
    if (!effect->isActiveAndEnabled()) {
        engine::Log::Error("the stage effect is inactive");
        return nullptr;
    }
    return effect;
}

// A missing effect or animator means no shake and is not logged, unlike in Require. The trigger
// names must exist in the animator's controller.
void StageEffect::Shake(const char* _trigger) {
    StageEffect* effect = m_instance.get();
    if (!effect) return;
    if (engine::Animator* animator = effect->m_animator.get()) animator->SetTrigger(_trigger);
}

void StageEffect::Shake_Shoot() {
    Shake("Shake_Shoot");
}

void StageEffect::Shake_Lv1() {
    Shake("Shake_Lv1");
}

void StageEffect::Shake_Lv2() {
    Shake("Shake_Lv2");
}

// ---- Boss-death slow motion ----

void StageEffect::SlowTimeBossDead() {
    StageEffect* effect = Require();
    // A paused game keeps its time scale; SlowMotion and OnDisable follow the same rule.
    if (!effect || GamePause::IsPause()) return;
    // A new boss death restarts the slow motion rather than running two against each other.
    if (effect->m_slowMotion != 0) effect->StopSequence(effect->m_slowMotion);
    engine::Time::SetTimeScale(kSlowTimeScale);
    effect->m_slowMotion = effect->StartSequence(effect->SlowMotion());
}

// Timed on the real clock, because the scaled one is slowed by this very effect: at scale 0.2 a
// hold of 0.1 scaled seconds would last half a second.
engine::Sequence StageEffect::SlowMotion() {
    co_await engine::WaitForSecondsRealtime{kSlowHoldSeconds};
    const double begin = engine::Time::realtimeSinceStartup();
    // A pause during the return ends the loop without writing the time scale again, so this
    // sequence does not overwrite what the pause has set.
    while (!GamePause::IsPause()) {
        const float t = Progress(engine::Time::realtimeSinceStartup() - begin, kSlowReturnSeconds);
        if (t >= 1) {
            engine::Time::SetTimeScale(1);
            break;
        }
        // The quintic ease-in keeps the scale low for long and then lifts it fast. Halfway
        // through, the fifth power of 0.5 is about 0.031, so the scale is still only about 0.225.
        engine::Time::SetTimeScale(zuEaseUtility::Ease(kSlowTimeScale, 1.0f, t, EaseType::easeInQuint));
        co_await engine::NextFrame{};
    }
    // Reached both after a full return and after a pause cut it short, so OnDisable no longer
    // resets the scale for it.
    m_slowMotion = 0;
}

// ---- Shared fades ----

engine::Sequence StageEffect::Fade(float _seconds, EaseType _ease, float _from, float _to,
                                   std::function<void(float)> _apply) const {
    // Runs on game time, unlike SlowMotion. The first _apply comes before any wait, with the value
    // for _from, and the last one with t at exactly 1, so the end value is reached whatever the
    // frame rate. A length of zero applies the end value at once.
    const double begin = engine::Time::time();
    while (true) {
        const float t = Progress(engine::Time::time() - begin, _seconds);
        _apply(zuEaseUtility::Ease(_from, _to, t, _ease));
        if (t >= 1) co_return;
        co_await engine::NextFrame{};
    }
}

// The art is whatever child stands first under the stage parent, looked up afresh on each call.
// The order of the children therefore matters, and the result is null when there are none.
engine::GameObject* StageEffect::StageArt() const {
    engine::GameObject* parent = m_stageParent.get();
    if (!parent || parent->transform()->childCount() == 0) return nullptr;
    return parent->transform()->GetChild(0)->gameObject();
}

engine::RectTransform* StageEffect::StageArtRect() const {
    engine::GameObject* art = StageArt();
    return art ? art->GetComponent<engine::RectTransform>() : nullptr;
}

// The background is in turn the art's own first child, and must carry an Image to be found.
engine::Image* StageEffect::StageBackground() const {
    engine::GameObject* art = StageArt();
    if (!art || art->transform()->childCount() == 0) return nullptr;
    return art->transform()->GetChild(0)->gameObject()->GetComponent<engine::Image>();
}

// The captain is character 0. Once found it is kept, and while it is missing each call looks
// again, so callers must accept null.
engine::GameObject* StageEffect::Captain() {
    // The captain may join the scene after the stage effect was made.
    if (!m_captain) m_captain = CharacterServices::Get().GetCharacterObject(0);
    return m_captain.get();
}

// ---- Opening ----

void StageEffect::RequestStageIntro() {
    StageEffect* effect = Require();
    if (!effect) return;
    if (effect->m_intro != 0) {
        engine::Log::Warning("the stage opening already runs");
        return;
    }
    // Without its template no opening can play: the enemy stays and the save still asks next time.
    if (!engine::Resources::Load<engine::ObjectTemplate>(effect->m_introPrefab)) {
        engine::Log::Error("no stage opening template \"", effect->m_introPrefab, "\"; opening skipped");
        return;
    }
    // Hidden only after the checks above have passed. Opening switches the stage's enemy back on
    // in step 9.
    if (Enemy* enemy = GRStage::spawnEnemy().get()) enemy->gameObject()->SetActive(false);
    effect->m_intro = effect->StartSequence(effect->Opening());
}

engine::Sequence StageEffect::Opening() {
    // 1. Set-up: the opening over the stage, the art and the ship moved down, everything hidden.
    // The art and its background are taken first: without art the opening must not move itself.
    engine::Ref<engine::RectTransform> art = StageArtRect();
    engine::Ref<engine::Image> stageBackground = StageBackground();
    // RequestStageIntro has already checked that this template loads, so it is used without a test
    // below.
    auto prefab = engine::Resources::Load<engine::ObjectTemplate>(m_introPrefab);
    engine::GameObject* parent = m_stageParent.get();
    engine::GameObject* introObject =
        engine::Instantiate(*prefab, parent ? parent->transform() : nullptr, false);
    StageIntro* intro = introObject->GetComponent<StageIntro>();
    // Rise reads this member to find the opening's background, so it must be set before Rise
    // starts.
    m_stageIntro = intro;
    engine::Ref<engine::GameObject> introRef = introObject;
    if (engine::Canvas* tabs = m_canvasMainTabBase.get()) tabs->SetEnabled(false);

    engine::Vector2 artDefaultPos;
    engine::Vector3 artShift;
    if (engine::RectTransform* a = art.get()) {
        // The art drops by its own height, and the same move measured in world units is applied to
        // the ship, which stands in the world and not in the UI. If the art goes from y 0 to -1000
        // and that is 10 world units, a ship at y -2 starts at -12.
        artDefaultPos = a->anchoredPosition();
        const engine::Vector3 before = WorldPositionOf(*a);
        a->SetAnchoredPosition({artDefaultPos.x, artDefaultPos.y - a->rect().height});
        artShift = WorldPositionOf(*a) - before;
    }
    SetAlpha(stageBackground.get(), 0);
    engine::Vector3 shipDefaultPos;
    if (engine::GameObject* ship = Captain()) {
        shipDefaultPos = ship->transform()->position();
        ship->transform()->SetPosition(shipDefaultPos + artShift);
    }
    if (intro) {
        SetAlpha(intro->title(), 0);
        SetAlpha(intro->bg(), 0);
        SetAlpha(intro->text1(), 0);
    }
    for (std::size_t i = 0; i < m_introColorChanger.size(); ++i) {
        zuSystem::zuUIColorChanger* changer = m_introColorChanger[i].get();
        // Remembers which pieces were showing, so that steps 9 and 10 do not switch on one that
        // was already off before the opening.
        m_enableColorChanger[i] = changer && changer->gameObject()->activeSelf();
        if (!m_enableColorChanger[i]) continue;
        // Made transparent before it is switched off, so it comes back in step 9 ready for the
        // fade-in of step 10.
        changer->SetTargetColorA(0);
        changer->gameObject()->SetActive(false);
    }

    // 2. The opening's background fades in; the stage shows behind it.
    engine::Ref<StageIntro> introHandle = intro;
    // Builds a fade callback from one of StageIntro's image getters. The handle is tested on each
    // call, so if the opening is destroyed in mid-fade the remaining calls do nothing.
    auto image = [introHandle](engine::Image* (StageIntro::*part)() const) {
        return [introHandle, part](float a) {
            if (StageIntro* i = introHandle.get()) SetAlpha((i->*part)(), a);
        };
    };
    co_await Fade(1, EaseType::linear, 0, 1, image(&StageIntro::bg));
    SetAlpha(stageBackground.get(), 1);
    if (StageIntro* i = introHandle.get(); i && i->particle()) i->particle()->Play();
    co_await Waits::s_waitForSeconds_10;
    co_await Waits::s_waitForSeconds_05;

    // 3-4. The first caption in and out.
    SoundManager::Play(SoundDataID::OpeningEnv);
    auto caption = [introHandle](float a) {
        if (StageIntro* i = introHandle.get()) SetAlpha(i->text1(), a);
    };
    co_await Fade(1, EaseType::easeInQuad, 0, 1, caption);
    co_await Waits::s_waitForSeconds_10;
    co_await Waits::s_waitForSeconds_10;
    co_await Fade(1, EaseType::easeOutQuad, 1, 0, caption);
    co_await Waits::s_waitForSeconds_05;

    // 5. The story scrolls up; when it is through, the stage and the ship rise into place.
    if (StageIntro* i = introHandle.get(); i && i->rtfText2()) {
        engine::RectTransform* text = i->rtfText2();
        const float bgHeight = i->rtfBg() ? i->rtfBg()->rect().height : 0;
        // Far enough for the whole text to pass the background, plus a margin of 10. With a text
        // 1500 high and a background 800 high the target is 2310.
        const float target = text->rect().height + 10 + bgHeight;
        engine::Ref<engine::RectTransform> textRef = text;
        co_await Fade(24, EaseType::linear, text->anchoredPosition().y, target, [textRef](float y) {
            if (engine::RectTransform* t = textRef.get())
                t->SetAnchoredPosition({t->anchoredPosition().x, y});
        });
    }
    // Started but not awaited, so the title comes and goes while the stage is still rising. The
    // positions passed are those saved before step 1 moved anything.
    StartSequence(Rise(art, artDefaultPos, shipDefaultPos));
    co_await Waits::s_waitForSeconds_10;

    // 6-7. The title in and out.
    co_await Fade(1, EaseType::easeOutQuad, 0, 1, image(&StageIntro::title));
    co_await Waits::s_waitForSeconds_10;
    co_await Waits::s_waitForSeconds_10;
    co_await Waits::s_waitForSeconds_10;
    co_await Fade(1.5f, EaseType::easeOutQuad, 1, 0, image(&StageIntro::title));
    co_await Waits::s_waitForSeconds_02;

    // 8. The ship's own opening (it holds the ship's attack).
    CharacterServices::Get().PlayOpeningAnimation();
    co_await Waits::s_waitForSeconds_05;
    co_await Waits::s_waitForSeconds_02;

    // 9. Music, the enemy (still transparent) and the HUD pieces back.
    SoundManager::Play(SoundDataID::MainBGM);
    engine::Ref<Enemy> enemy = GRStage::spawnEnemy();
    if (Enemy* e = enemy.get()) {
        // Switched on and made transparent with no wait between, so the enemy is not drawn in full
        // colour before its fade.
        e->gameObject()->SetActive(true);
        if (engine::SkeletonAnimation* skeleton = e->skeletonAnimation()) {
            engine::Color c = RigExtensionHelper::GetColor(*skeleton);
            c.a = 0;
            RigExtensionHelper::SetColor(*skeleton, c);
        }
    }
    for (std::size_t i = 0; i < m_introColorChanger.size(); ++i)
        if (zuSystem::zuUIColorChanger* changer = m_introColorChanger[i].get())
            changer->gameObject()->SetActive(m_enableColorChanger[i]);
    // Gives the objects just switched on one frame before ResetColor is called on them.
    co_await engine::NextFrame{};

    // 10. Everything fades in; the opening counts as seen.
    for (std::size_t i = 0; i < m_introColorChanger.size(); ++i)
        if (zuSystem::zuUIColorChanger* changer = m_introColorChanger[i].get();
            changer && m_enableColorChanger[i])
            changer->ResetColor(1);
    // The HUD pieces were started just before and are not awaited, so they come back alongside the
    // enemy. This fade lasts its full second even when there is no enemy.
    co_await Fade(1, EaseType::easeInSine, 0, 1, [enemy](float a) {
        Enemy* e = enemy.get();
        engine::SkeletonAnimation* skeleton = e ? e->skeletonAnimation() : nullptr;
        if (!skeleton) return;
        engine::Color c = RigExtensionHelper::GetColor(*skeleton);
        c.a = a;
        RigExtensionHelper::SetColor(*skeleton, c);
    });
    // Set this late so that an opening cut off earlier does not count as seen.
    GRPlaylog::doneIntro(true);
    co_await Waits::s_waitForSeconds_02;

    // 11. Back to play.
    if (engine::GameObject* go = introRef.get()) engine::Destroy(go);
    if (engine::Canvas* tabs = m_canvasMainTabBase.get()) tabs->SetEnabled(true);
    // Releases the attack that the ship's own opening has held since step 8.
    CharacterServices::Get().SetPauseAttack(false);
    m_intro = 0;
}

// Moves the ship and the art back up to their saved places while the opening's background goes up
// by its own height, all in step on one clock. With a ship starting at y -12 and a saved y of -2,
// 3.5 of the 7 seconds put it at -7. If one object is destroyed on the way, the others carry on.
engine::Sequence StageEffect::Rise(engine::Ref<engine::RectTransform> _art, engine::Vector2 _artDefaultPos,
                                   engine::Vector3 _shipDefaultPos) {
    engine::Ref<engine::GameObject> ship = Captain();
    StageIntro* intro = m_stageIntro.get();
    engine::Ref<engine::RectTransform> bg = intro ? intro->rtfBg() : nullptr;
    const engine::Vector3 shipStart = ship ? ship->transform()->position() : engine::Vector3{};
    const engine::Vector2 artStart = _art ? _art->anchoredPosition() : engine::Vector2{};
    const engine::Vector2 bgStart = bg ? bg->anchoredPosition() : engine::Vector2{};
    const float bgHeight = bg ? bg->rect().height : 0;
    const double begin = engine::Time::time();
    while (true) {
        const float t = Progress(engine::Time::time() - begin, kRiseSeconds);
        if (engine::GameObject* s = ship.get())
            s->transform()->SetPosition(
                {shipStart.x, shipStart.y + (_shipDefaultPos.y - shipStart.y) * t, shipStart.z});
        if (engine::RectTransform* a = _art.get())
            a->SetAnchoredPosition({artStart.x, artStart.y + (_artDefaultPos.y - artStart.y) * t});
        if (engine::RectTransform* b = bg.get())
            b->SetAnchoredPosition({bgStart.x, bgStart.y + bgHeight * t});
        if (t >= 1) break;
        co_await engine::NextFrame{};
    }
    // The loop changes y alone; writing the saved positions also brings back x, and z for the
    // ship, and removes rounding.
    if (engine::RectTransform* a = _art.get()) a->SetAnchoredPosition(_artDefaultPos);
    if (engine::GameObject* s = ship.get()) s->transform()->SetPosition(_shipDefaultPos);
}

// ---- Ending ----

void StageEffect::RequestStageEnding(EventCallBack _cb) {
    // _cb carries the stage change. It is called at once when the ending has to be skipped, and
    // otherwise by Ending near its end. A request made while an ending runs is dropped together
    // with its callback.
    StageEffect* effect = Require();
    // Without the ending the stage change still has to come, or the game would stop here.
    if (!effect || !engine::Resources::Load<engine::ObjectTemplate>(effect->m_endingPrefab)) {
        if (effect)
            engine::Log::Error("no stage ending template \"", effect->m_endingPrefab, "\"; ending skipped");
        if (_cb) _cb();
        return;
    }
    if (effect->m_ending != 0) {
        engine::Log::Warning("the stage ending already runs");
        return;
    }
    PauseSpawners();
    zuSystem::zuMenuControllerBase::AllCloseMenu();
    effect->m_ending = effect->StartSequence(effect->Ending(std::move(_cb)));
}

engine::Sequence StageEffect::HideMainTabs() {
    engine::Canvas* tabs = m_canvasMainTabBase.get();
    engine::GameObject* tabsObject = tabs ? tabs->gameObject() : nullptr;
    HudServices& hud = HudServices::Get();
    // A result of -1 means no tab is open, so there is nothing to close first.
    const int selected = hud.GetMainTabSelectedID(tabsObject);
    if (selected != -1) hud.OnMainTabHiding(tabsObject, selected);
    // Real time, so a changed time scale cannot stretch the limit.
    const double begin = engine::Time::realtimeSinceStartup();
    engine::Ref<engine::GameObject> tabsRef = tabsObject;
    while (!hud.IsMainTabHide(tabsRef.get()) &&
           engine::Time::realtimeSinceStartup() - begin <= kTabHideLimitSeconds)
        co_await engine::NextFrame{};
}

engine::Sequence StageEffect::Ending(EventCallBack _cb) {
    // 1. Set-up.
    auto prefab = engine::Resources::Load<engine::ObjectTemplate>(m_endingPrefab);
    engine::Canvas* parent = m_endingParentCanvas.get();
    engine::GameObject* endingObject =
        engine::Instantiate(*prefab, parent ? parent->transform() : nullptr, false);
    engine::Ref<engine::GameObject> endingRef = endingObject;
    engine::Ref<StageEnding> ending = endingObject->GetComponent<StageEnding>();
    m_stageEnding = ending;
    if (StageEnding* e = ending.get()) SetAlpha(e->bg(), 0);
    for (std::size_t i = 0; i < m_endingColorChanger.size(); ++i) {
        zuSystem::zuUIColorChanger* changer = m_endingColorChanger[i].get();
        // Recorded for the same reason as in Opening: steps 8-9 must not switch on a piece that
        // was off before.
        m_enableEndingColorChanger[i] = changer && changer->gameObject()->activeSelf();
    }
    co_await Waits::s_waitForSeconds_10;
    co_await Waits::s_waitForSeconds_10;

    // 2-3. The main tabs away, the sound down, the HUD faded out.
    co_await HideMainTabs();
    engine::Ref<engine::Canvas> tabs = m_canvasMainTabBase;
    if (engine::Canvas* t = tabs.get()) t->gameObject()->SetActive(false);
    // Neither call is awaited, so the sound goes down while the HUD fades.
    SoundManager::FadeMasterVolumeBGM(kEndingVolume, 1, EaseType::linear);
    SoundManager::FadeMasterVolumeSE(kEndingVolume, 1, EaseType::linear);
    // Capturing this is sound because the sequence stops together with the object.
    co_await Fade(1, EaseType::easeInQuad, 1, 0, [this](float a) {
        for (std::size_t i = 0; i < m_endingColorChanger.size(); ++i)
            if (zuSystem::zuUIColorChanger* c = m_endingColorChanger[i].get();
                c && m_enableEndingColorChanger[i])
                c->SetFadeOutColorA(a);
    });
    for (std::size_t i = 0; i < m_endingColorChanger.size(); ++i)
        if (zuSystem::zuUIColorChanger* c = m_endingColorChanger[i].get(); c && m_enableEndingColorChanger[i])
            c->gameObject()->SetActive(false);
    co_await Waits::s_waitForSeconds_10;

    // 4-6. The background darkens, the credits roll, the background closes.
    auto background = [ending](float a) {
        if (StageEnding* e = ending.get()) SetAlpha(e->bg(), a);
    };
    co_await Fade(2, EaseType::easeOutQuad, 0, 0.5f, background);
    if (StageEnding* e = ending.get(); e && e->rtfText()) {
        engine::RectTransform* text = e->rtfText();
        // With a background of 800.7 and a text of 1500.6 the target is 800 + 1500 + 10 = 2310;
        // truncating the sum instead would give 2311.
        const float bgHeight = e->rtfBg() ? e->rtfBg()->rect().height : 0;
        // Whole parts taken separately.
        const float target = std::trunc(bgHeight) + std::trunc(text->rect().height) + 10;
        engine::Ref<engine::RectTransform> textRef = text;
        co_await Fade(24, EaseType::linear, text->anchoredPosition().y, target, [textRef](float y) {
            if (engine::RectTransform* t = textRef.get())
                t->SetAnchoredPosition({t->anchoredPosition().x, y});
        });
    }
    co_await Waits::s_waitForSeconds_10;
    co_await Waits::s_waitForSeconds_10;
    // Starts at 0.5, where the earlier darkening stopped. Change both values together, or the
    // background will jump.
    co_await Fade(1, EaseType::easeOutQuad, 0.5f, 1, background);
    co_await Waits::s_waitForSeconds_02;
    co_await Waits::s_waitForSeconds_01;

    // 7. The thank-you dialog, tested once a second until it is closed.
    MenuServices& menus = MenuServices::Get();
    MenuServices::DefaultData dialog = menus.ShowDefaultDialog(nullptr, MenuServices::PasuType::None, false);
    if (dialog.tlMain) dialog.tlMain->SetLabel("TL_TITLE_ROLE_TEXT_004");
    while (menus.IsShow()) co_await Waits::s_waitForSeconds_10;
    co_await Waits::s_waitForSeconds_02;

    // 8-9. The stage change, then back to play.
    if (_cb) _cb();
    // The ending object, its background now opaque, stays up for a moment after the stage change
    // and is destroyed afterwards.
    co_await Waits::s_waitForSeconds_05;
    if (engine::GameObject* go = endingRef.get()) engine::Destroy(go);
    // The whole tab object was switched off in step 2, so it is the object and not just its canvas
    // that comes back.
    if (engine::Canvas* t = tabs.get()) t->gameObject()->SetActive(true);
    for (std::size_t i = 0; i < m_endingColorChanger.size(); ++i)
        if (zuSystem::zuUIColorChanger* c = m_endingColorChanger[i].get();
            c && m_enableEndingColorChanger[i]) {
            // The colour is reset before the object is switched on, so the piece does not reappear
            // still faded out.
            c->ResetColor(0);
            c->gameObject()->SetActive(true);
        }
    SoundManager::FadeMasterVolumeSE(1, 0, EaseType::linear);
    ResumeSpawners();
    // Cleared last, so a new ending is refused until the HUD and the spawners are back.
    m_ending = 0;
}

}  // namespace zuGame
