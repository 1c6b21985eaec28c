#pragma once
// The two full-screen transitions that cover the battle while the stage loop tears the stage down
// and builds the next one: the sector card (a new sector's stage numbers, a random star-system
// name and the stage's planet) and the warp sequence (the ship's warp animation in its costume and
// the stretching warp particles). Both report through a one-shot callback called with BEGIN once
// the screen is covered and with END when the new stage may be built; the game is saved right
// after END, and the screen uncovers only after it. One menu, made from the template
// "StageChangeMenu" on first use.
//
// The back key leaves a running transition alone: the stage loop waits for its END. The card takes
// taps only while its background hides the battle; before and after, a tap goes to what it lands
// on. The warp takes them for its whole run.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/Ref.h"
#include "engine/core/Sequence.h"
#include "engine/core/StaticState.h"
#include "framework/zuMenuControllerBase.h"
#include "rules/services/MenuServices.h"

namespace engine {
class Canvas;
class GameObject;
class Image;
class ParticleSystem;
}  // namespace engine

namespace zuSystem {
class zuGlyphTextPanel;
}

namespace zuGame {

class StageChangeMenuController final : public zuSystem::zuMenuControllerBase {
public:
    static constexpr const char* kTemplateName = "StageChangeMenu";
    using EventCallBack = MenuServices::StageChangeCallBack;

    struct StageChangeInfo {
        engine::Ref<engine::Canvas> canvas;
        // 0: the sector's stage numbers, 1 and 2: the two parts of the star-system name.
        std::vector<engine::Ref<zuSystem::zuGlyphTextPanel>> tlParts;
        std::vector<engine::Ref<engine::Image>> imageParts;
        engine::Ref<engine::Image> imagePlanet;
    };
    // The particle system draws itself, so it is also the renderer whose length scale stretches.
    struct WarpInfo {
        engine::Ref<engine::Canvas> canvas;
        // The world view in front of the menu's background: the ship and the particles.
        engine::Ref<engine::GameObject> view;
        engine::Ref<engine::SkeletonAnimation> skeAnimation;
        engine::Ref<engine::ParticleSystem> vfxWarp;
        engine::Ref<engine::ParticleSystem> vfxWarpSub;
        bool doneWarpAnimation = false;
    };

    static constexpr std::array<const char*, 10> s_tlStartSystemFirstName = {
        "TL_STAR_SYSTEM_FIRST_NAME_001", "TL_STAR_SYSTEM_FIRST_NAME_002", "TL_STAR_SYSTEM_FIRST_NAME_003",
        "TL_STAR_SYSTEM_FIRST_NAME_004", "TL_STAR_SYSTEM_FIRST_NAME_005", "TL_STAR_SYSTEM_FIRST_NAME_006",
        "TL_STAR_SYSTEM_FIRST_NAME_007", "TL_STAR_SYSTEM_FIRST_NAME_008", "TL_STAR_SYSTEM_FIRST_NAME_009",
        "TL_STAR_SYSTEM_FIRST_NAME_010"};

    // Editor-set.
    StageChangeInfo m_infoStageChange;
    WarpInfo m_infoWarp;
    int m_starSystemSecondNameMinNo = 1;
    int m_starSystemSecondNameMaxNo = 9;
    float m_secFadeInBG = 0.15f;
    float m_secFadeInParts = 0.15f;
    float m_secFadeOut = 0.65f;
    float m_secDrawTime = 1;

    static StageChangeMenuController* instance() { return m_instance.get(); }
    // The card of the sector that begins at stage `_stageNo`.
    static void ShowStageChange(int _stageNo, EventCallBack _cb);
    // The warp sequence; the stage number is not used.
    static void ShowWarp(int _stageNo, EventCallBack _cb);
    // From the show until the end of the fade-out.
    static bool IsShow();
    // Stops a running card without further callbacks and without hiding it.
    static void Stop();

    void Show(int _stageNo, EventCallBack _cb, bool _isWarp);
    void ExecuteStageChange(EventCallBack _cb);
    void ExecuteWarp(EventCallBack _cb);
    void StopStageChange();
    // The base hide, then the object inactive.
    void Hide();
    // Ignored while a transition runs (the back key), so it always delivers BEGIN and END.
    void _Hide() override;

    // The card's texts and picture for stage `_stageNo`.
    void SetupStageChange(int _stageNo);
    // "D3" below 1000, "D4" from there on.
    static std::string StageNoText(int _stageNo);
    float particleLenghtScale() const { return m_particleLenghtScale; }

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    engine::Sequence DoStageChange(EventCallBack _cb);
    engine::Sequence DoWarp(EventCallBack _cb);
    engine::Sequence DoWarpParticle();
    // Fades the chosen parts from their alpha to the other end over `_seconds` of unscaled time.
    engine::Sequence Fade(float _seconds, bool _in, bool _background, bool _parts);
    void SetAlpha(float _alpha, bool _background, bool _parts);
    void TakeTaps(bool _take);
    void OnWarpAnimationEvent(const engine::TrackEntry& _entry, const engine::EventData& _event);
    void OnCompleteAnimation(const engine::TrackEntry& _entry);
    // The letter pair of a lettered name: two different letters, the first moved to the end.
    static std::string DrawLetters();

    static inline engine::Ref<StageChangeMenuController> m_instance;
    // The letters of lettered star-system names; each card's draw reorders it in place, and the
    // order persists for the whole run.
    static std::array<std::string, 26> s_workStartSystemSecondNameData;
    static void ResetStatics();
    static const bool s_resetRegistered;

    engine::Ref<engine::Image> m_imageBg;
    std::uint64_t m_doStageChange = 0;
    float m_particleLenghtScale = 1;
    // From the show to the hide that ends the sequence.
    bool m_running = false;
};

}  // namespace zuGame
