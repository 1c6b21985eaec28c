#pragma once
// A gauge over the filled image on its own object; without one it is inert.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"

namespace zuSystem {

class zuProgress : public engine::Behaviour {
public:
    engine::Ref<engine::Image> foregroundImage;

    float progress() const { return m_progress; }
    void UpdateSequence(float _progress) {
        engine::Image* image = foregroundImage.get();
        if (!image) return;
        m_progress = _progress;
        image->SetFillAmount(_progress);
    }
    // The image keeps what it shows.
    void Clear() { m_progress = 0; }

    void Awake() override {
        foregroundImage = GetComponent<engine::Image>();
        m_progress = 0;
    }

private:
    float m_progress = 0;
};

}  // namespace zuSystem
