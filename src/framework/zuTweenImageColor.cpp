/*
 * Blends an image from one colour to another over a set time. Play rewinds the clock, Update
 * advances it and calls Stop at the end, and Pause and Resume flip only the playing flag, so the
 * elapsed time survives them.
 */
#include "framework/zuTweenImageColor.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "framework/zuGameObjectHelper.h"

namespace zuSystem {

void zuTweenImageColor::Awake() {
    m_image = GetComponent<engine::Image>();
    // Update divides by `m_time`, hence the demand for a time above 0.
    if (!m_image || m_time <= 0) {
        engine::Log::Warning("zuTweenImageColor on \"", name(),
                             "\": needs an image and a time above 0; removed");
        engine::Destroy(this);
    }
}

void zuTweenImageColor::Play() {
    if (m_playing) return;
    zuGameObjectHelper::SafeSetActive(gameObject(), true);
    m_playing = true;
    if (engine::Image* image = m_image.get()) image->color = m_from;
    m_elaspeadTime = 0;
}

void zuTweenImageColor::Stop() {
    m_playing = false;
    if (m_to.a <= 0) zuGameObjectHelper::SafeSetActive(gameObject(), false);
}

void zuTweenImageColor::Resume() {
    m_playing = true;
}

void zuTweenImageColor::Pause() {
    m_playing = false;
}

void zuTweenImageColor::Update() {
    if (!m_playing) return;
    m_elaspeadTime += engine::Time::deltaTime();
    // Capped so that the last step eases at exactly 1 even when the frame overshoots.
    const float p = std::min(1.0f, m_elaspeadTime / m_time);
    if (engine::Image* image = m_image.get()) image->color = zuEaseUtility::Ease(m_from, m_to, p, m_ease);
    if (p >= 1) Stop();
}

}  // namespace zuSystem
