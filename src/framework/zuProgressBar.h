#pragma once
// A gauge over a filled image: its own when that is filled, else the first filled one among its
// object and active descendants. Without one every operation is inert.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"

namespace zuSystem {

class zuProgressBar : public engine::Behaviour {
public:
    float fillAmount() const;
    void SetFillAmount(float _amount);
    bool fillClockwise() const;
    // Change-only.
    void SetFillClockwise(bool _clockwise);
    engine::Image* progressImage() const { return m_progressImage.get(); }

    void Awake() override;

private:
    engine::Ref<engine::Image> m_progressImage;
};

}  // namespace zuSystem
