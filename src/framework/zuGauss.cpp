#include "framework/zuGauss.h"

#include "engine/fx/GaussianBlur.h"

namespace zuSystem {

std::vector<float> zuGauss::CalcWeight(float dispersion, int count) {
    return engine::GaussianBlur::Weights(dispersion, count);
}

void zuGauss::Start() {
    SetEnabled(false);
}

}  // namespace zuSystem
