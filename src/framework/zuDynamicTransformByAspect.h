#pragma once
// Rescales its object by the screen's aspect ratio against the reference layout and puts listed
// objects at fractions of the safe area.
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace zuSystem {

class zuDynamicTransformByAspect : public engine::Behaviour {
public:
    struct TranslateData {
        engine::Ref<engine::GameObject> go;
        engine::Vector3 viewport;
    };

    float m_defaultWidth = 750;
    float m_defaultHeight = 1334;
    std::vector<TranslateData> m_translateDatas;

    void Awake() override;
};

}  // namespace zuSystem
