#pragma once
// The stage's full-screen colour image that flashes or fades (the white flash of an impact). It
// is hidden except while a fade runs, and hides itself at the end of every fade. Fades run on
// scaled time, so a flash holds while the game is paused. The static operations act on the
// scene's fader and do nothing without one.
#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"

namespace zuGame {

class GameFader : public engine::Behaviour {
public:
    // `FadeIn` takes the alpha towards 0, `FadeOut` towards 1.
    enum class FadeType { FadeIn = 0, FadeOut = 1 };

    static void SetColor(engine::Color _color);
    static void FadeIn(float _time);
    static void FadeOut(float _time, engine::Color _color);

    // The scene's fader, or none.
    static GameFader* instance() { return m_instance.get(); }

    void Awake() override;
    void Update() override;

private:
    void StartFade(FadeType _type, float _time);
    // The alpha the fade ends at, then hidden.
    void EndFade();

    static inline engine::Ref<GameFader> m_instance;

    engine::Ref<engine::Image> m_image;
    FadeType m_fadeType = FadeType::FadeIn;
    float m_fadeTime = 0;
    float m_elaspeadTime = 0;
    float m_startAlpha = 0;
};

}  // namespace zuGame
