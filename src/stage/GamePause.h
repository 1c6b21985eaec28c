#pragma once
// Pauses the game by the time scale, optionally behind the camera's animated blur (menus and
// dialogs). Pauses do not nest: the first request sets the time scale to 0, later ones change only
// whether the blur is used, and one resume ends the pause. The blur rises by 10 a real second
// while paused and falls as fast after the resume, then switches itself off.
#include "engine/core/Ref.h"
#include "engine/core/StaticState.h"
#include "framework/zuGauss.h"
#include "framework/zuSingletonBehaviour.h"

namespace zuGame {

class GamePause : public zuSystem::zuSingletonBehaviour<GamePause> {
public:
    // Editor-set: the camera's blur.
    engine::Ref<zuSystem::zuGauss> m_gauss;

    // The blur strength starts at 0 (full after 0.1 s of real time).
    static void PauseGame(bool _blur);
    // The blur strength starts at 1: full blur at once.
    static void QuickPauseGame(bool _blur);
    static void ResumeGame();
    static bool IsPause() { return m_isPause; }
    // The current pause uses the blur (true after a resume until the blur has faded).
    static bool IsBlur() { return m_blur; }

    float intencity() const { return m_intencity; }

    void Awake() override;
    void Update() override;

private:
    static void Request(bool _blur, float _startIntencity);
    void DropBlur();
    void Pause(float _startIntencity);

    float m_intencity = 0;
    // Seconds since start-up at the previous frame; double so the step stays exact in long runs.
    double m_prevTime = 0;

    static inline bool m_blur = false;
    static inline bool m_isPause = false;
    static inline const bool s_resetRegistered = engine::RegisterStaticReset([] {
        m_blur = false;
        m_isPause = false;
    });
};

}  // namespace zuGame
