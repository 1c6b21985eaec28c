#pragma once
// One colour tween on the image of its own object, on scaled time (it stands still while the game
// is paused). A tween that ends fully transparent hides its object; `Play` shows it again.
#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "framework/zuEaseUtility.h"
#include "framework/zuITween.h"

namespace zuSystem {

class zuTweenImageColor : public engine::Behaviour, public zuITween {
public:
    // Editor-set; a time of 0 or less removes the component at creation.
    float m_time = 1;
    engine::Color m_from = engine::Color::white();
    engine::Color m_to = engine::Color::white();
    EaseType m_ease = EaseType::linear;

    // Nothing while playing; otherwise shows the object and starts again from `m_from`.
    void Play() override;
    // The image keeps its colour; a tween towards alpha 0 hides its object.
    void Stop() override;
    void Resume() override;
    void Pause() override;

    bool playing() const { return m_playing; }
    float elaspeadTime() const { return m_elaspeadTime; }

    void Awake() override;
    void Update() override;

private:
    engine::Ref<engine::Image> m_image;
    bool m_playing = false;
    float m_elaspeadTime = 0;
};

}  // namespace zuSystem
