/*
 * Multiplies the object's x and y scale by an aspect correction, then moves the listed objects,
 * once in Awake.
 */
#include "framework/zuDynamicTransformByAspect.h"

#include "engine/core/Engine.h"
#include "framework/zuSafeAreaScreen.h"

namespace zuSystem {

void zuDynamicTransformByAspect::Awake() {
    const float screenAspect = static_cast<float>(engine::Screen::height()) / static_cast<float>(engine::Screen::width());
    // Taller screens than the reference shrink the object: 750 by 1334 against 750 by 1500 gives
    // 1.779 / 2, about 0.889.
    const float k = (m_defaultHeight / m_defaultWidth) / screenAspect;
    engine::Vector3 scale = transform()->localScale();
    scale.x *= k;
    scale.y *= k;
    transform()->SetLocalScale(scale);

    engine::Vector3 work;
    for (const TranslateData& data : m_translateDatas) {
        zuSafeAreaScreen::ViewportToWorldPoint(data.viewport, work);
        if (engine::GameObject* go = data.go.get()) go->transform()->SetPosition(work);
    }
}

}  // namespace zuSystem
