#pragma once
// The full-screen blur behind paused menus and dialogs, as a component on the camera: its
// resolution is the blur's strength as a divisor of the screen size (0: no blur). While enabled it
// sets its camera's blur, which the renderer applies to what is drawn below the camera's sharp
// canvas order (the battle world and the HUD; menus stay sharp on top) with the engine's
// GaussianBlur; disabled, the camera draws without it. Its first start switches the component off
// until the pause screen switches it on.
#include <vector>

#include "engine/core/Behaviour.h"

namespace zuSystem {

class zuGauss : public engine::Behaviour {
public:
    int Resolution() const { return m_resolution; }
    void SetResolution(int _resolution);

    // The normalised weights of a symmetric kernel of 2 count - 1 taps (see GaussianBlur::Weights).
    static std::vector<float> CalcWeight(float dispersion, int count);

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void ApplyToCamera();

    int m_resolution = 0;
};

}  // namespace zuSystem
