/*
 * Sends the current resolution to the camera on the same object whenever it changes or the
 * component is enabled or disabled; a disabled component sends 0, while the stored resolution is
 * kept for the next enabling.
 */
#include "framework/zuGauss.h"

#include "engine/core/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/fx/GaussianBlur.h"

namespace zuSystem {

std::vector<float> zuGauss::CalcWeight(float dispersion, int count) {
    return engine::GaussianBlur::Weights(dispersion, count);
}

void zuGauss::SetResolution(int _resolution) {
    m_resolution = _resolution;
    ApplyToCamera();
}

void zuGauss::Start() {
    SetEnabled(false);
}

void zuGauss::OnEnable() {
    ApplyToCamera();
}

void zuGauss::OnDisable() {
    ApplyToCamera();
}

void zuGauss::ApplyToCamera() {
    if (auto* camera = GetComponent<engine::Camera>())
        camera->SetBlur(&engine::GaussianBlur::Reduced, isActiveAndEnabled() ? m_resolution : 0);
}

}  // namespace zuSystem
