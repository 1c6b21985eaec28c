#pragma once
// The full-screen blur behind paused menus and dialogs, as a component on the camera: its
// resolution is the blur's strength as a divisor of the screen size (0: no blur). The blur itself
// is the engine's GaussianBlur operation; its first start switches the component off until the
// pause screen switches it on.
#include <vector>

#include "engine/core/Behaviour.h"

namespace zuSystem {

class zuGauss : public engine::Behaviour {
public:
    int Resolution() const { return m_resolution; }
    void SetResolution(int _resolution) { m_resolution = _resolution; }

    // The normalised weights of a symmetric kernel of 2 count - 1 taps (see GaussianBlur::Weights).
    static std::vector<float> CalcWeight(float dispersion, int count);

    void Start() override;

private:
    int m_resolution = 0;
};

}  // namespace zuSystem
