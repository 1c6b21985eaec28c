#include "framework/zuProgressBar.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace zuSystem {
namespace {

bool Filled(const engine::Image* image) {
    return image && image->type == engine::Image::Type::Filled;
}

// The first filled image of `go` and its descendants, in hierarchy order, passing over switched-off
// descendants. Their own flags are read, not the hierarchy's, as the bar may be coming alive.
engine::Image* FirstFilled(engine::GameObject* go) {
    for (engine::Image* image : go->GetComponents<engine::Image>())
        if (Filled(image)) return image;
    for (engine::Transform* child : go->transform()->children())
        if (child->gameObject()->activeSelf())
            if (engine::Image* image = FirstFilled(child->gameObject())) return image;
    return nullptr;
}

}  // namespace

void zuProgressBar::Awake() {
    engine::Image* own = GetComponent<engine::Image>();
    m_progressImage = Filled(own) ? own : FirstFilled(gameObject());
}

float zuProgressBar::fillAmount() const {
    const engine::Image* image = m_progressImage.get();
    return image ? image->fillAmount() : 0;
}

void zuProgressBar::SetFillAmount(float _amount) {
    if (engine::Image* image = m_progressImage.get()) image->SetFillAmount(_amount);
}

bool zuProgressBar::fillClockwise() const {
    const engine::Image* image = m_progressImage.get();
    return image && image->fillClockwise;
}

void zuProgressBar::SetFillClockwise(bool _clockwise) {
    engine::Image* image = m_progressImage.get();
    if (image && image->fillClockwise != _clockwise) image->fillClockwise = _clockwise;
}

}  // namespace zuSystem
