#pragma once
// The stage scene's presentation: the shakes of the stage animator, the slow motion of a boss
// death, the opening on a first launch and the ending (credits) after the last stage's boss.
//
// Time bases: the slow motion runs on real time (it must end while the time scale is low); the
// opening and the ending run on scaled time, so they stand still while the game is paused, except
// the ending's wait for the main tabs, which gives up after 2 s of real time.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Sequence.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "framework/zuEaseUtility.h"
#include "framework/zuUIColorChanger.h"

namespace zuGame {

class StageEnding;
class StageIntro;

class StageEffect : public engine::Behaviour {
public:
    using EventCallBack = std::function<void()>;

    // Editor-set. The stage parent's first child is the stage art, whose own first child carries
    // the stage's main background image. Empty changer lists are skipped.
    engine::Ref<engine::Animator> m_animator;
    engine::Ref<engine::GameObject> m_stageParent;
    std::string m_introPrefab;
    std::string m_endingPrefab;
    engine::Ref<engine::Canvas> m_endingParentCanvas;
    engine::Ref<engine::Canvas> m_canvasMainTabBase;
    std::vector<engine::Ref<zuSystem::zuUIColorChanger>> m_introColorChanger;
    std::vector<engine::Ref<zuSystem::zuUIColorChanger>> m_endingColorChanger;

    // Fire the animator trigger of the same name; nothing without a stage effect or its animator.
    static void Shake_Shoot();
    static void Shake_Lv1();
    static void Shake_Lv2();
    // Time scale 0.2, held for 0.1 s of real time, then back to exactly 1 along easeInQuint over
    // 0.7 s of real time. Nothing while the game is paused; a pause ends it and leaves the time
    // scale to the pause.
    static void SlowTimeBossDead();
    // Hides the current enemy and plays the opening.
    static void RequestStageIntro();
    // Pauses the spawners, closes every menu and plays the ending, which calls `_cb` near its end.
    static void RequestStageEnding(EventCallBack _cb);

    // The scene's stage effect, or none.
    static StageEffect* instance() { return m_instance.get(); }
    bool isSlowMotion() const { return m_slowMotion != 0; }
    bool isIntro() const { return m_intro != 0; }
    bool isEnding() const { return m_ending != 0; }

protected:
    void Awake() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    static void Shake(const char* _trigger);
    // The scene's stage effect; logs when there is none (the stage scene always holds one).
    static StageEffect* Require();

    engine::Sequence SlowMotion();
    engine::Sequence Opening();
    engine::Sequence Rise(engine::Ref<engine::RectTransform> _art, engine::Vector2 _artDefaultPos,
                          engine::Vector3 _shipDefaultPos);
    engine::Sequence Ending(EventCallBack _cb);
    // Waits for the main tab panel to report hidden, at most 2 s of real time.
    engine::Sequence HideMainTabs();
    // Every frame, `_apply` gets the value eased from `_from` to `_to` over `_seconds` of scaled
    // time, starting with `_from` this frame; ends in the frame the time is up. A member, not
    // static: clang 14 cannot build a static or free coroutine with -fsanitize=function when each
    // function has its own section, as in the fuzz build.
    engine::Sequence Fade(float _seconds, zuSystem::EaseType _ease, float _from, float _to,
                          std::function<void(float)> _apply) const;

    // The stage art (the stage parent's first child), its rectangle, and its main background image.
    engine::GameObject* StageArt() const;
    engine::RectTransform* StageArtRect() const;
    engine::Image* StageBackground() const;
    engine::GameObject* Captain();

    static inline engine::Ref<StageEffect> m_instance;

    engine::Ref<engine::GameObject> m_captain;
    std::vector<bool> m_enableColorChanger;
    std::vector<bool> m_enableEndingColorChanger;
    engine::Ref<StageIntro> m_stageIntro;
    engine::Ref<StageEnding> m_stageEnding;
    std::uint64_t m_slowMotion = 0;
    std::uint64_t m_intro = 0;
    std::uint64_t m_ending = 0;
};

}  // namespace zuGame
