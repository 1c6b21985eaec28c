/*
 * Switches the time scale between 0 and 1 and animates the blur that may accompany a pause. The
 * pause flags are static and work without a scene object, while the blur strength lives in the
 * instance. Update measures real time, because scaled time stands still during a pause.
 */
#include "stage/GamePause.h"

#include <algorithm>

#include "engine/core/Time.h"

namespace zuGame {
namespace {

constexpr float kBlurRate = 10.0f;
constexpr int kFullResolution = 8;

}  // namespace

void GamePause::Awake() {
    // From now, not from start-up: the first frame must not jump to full blur.
    m_prevTime = engine::Time::realtimeSinceStartup();
}

void GamePause::PauseGame(bool _blur) {
    Request(_blur, 0);
}

void GamePause::QuickPauseGame(bool _blur) {
    Request(_blur, 1);
}

void GamePause::Request(bool _blur, float _startIntencity) {
    // Set ahead of the early return, so a request during a pause can still change the blur.
    m_blur = _blur;
    GamePause* pause = Instance();
    if (pause && !_blur) pause->DropBlur();
    if (m_isPause) return;
    engine::Time::SetTimeScale(0);
    m_isPause = true;
    // Without the scene's pause object the game still pauses, only without a blur.
    if (pause) pause->Pause(_startIntencity);
}

void GamePause::DropBlur() {
    m_intencity = 0;
    if (zuSystem::zuGauss* gauss = m_gauss.get()) gauss->SetResolution(0);
}

void GamePause::Pause(float _startIntencity) {
    m_intencity = _startIntencity;
    if (zuSystem::zuGauss* gauss = m_gauss.get(); gauss && m_blur) gauss->SetEnabled(true);
}

void GamePause::ResumeGame() {
    if (!m_isPause) return;
    engine::Time::SetTimeScale(1);
    m_isPause = false;
}

void GamePause::Update() {
    const double now = engine::Time::realtimeSinceStartup();
    if (m_blur) {
        const float d = static_cast<float>(now - m_prevTime) * kBlurRate;
        m_intencity = std::clamp(m_isPause ? m_intencity + d : m_intencity - d, 0.0f, 1.0f);
        zuSystem::zuGauss* gauss = m_gauss.get();
        // The cast rounds down: a strength of 0.55 gives 4.4 and so resolution 4.
        if (gauss) gauss->SetResolution(static_cast<int>(m_intencity * kFullResolution));
        // The clamp yields exactly 0, so the equality test is reliable.
        if (!m_isPause && m_intencity == 0) {
            if (gauss) gauss->SetEnabled(false);
            m_blur = false;
        }
    }
    // Updated without blur too, so that a later blur starts with a one-frame step.
    m_prevTime = now;
}

}  // namespace zuGame
