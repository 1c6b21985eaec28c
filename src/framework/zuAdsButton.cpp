#include "framework/zuAdsButton.h"

#include <algorithm>
#include <limits>

#include "engine/core/Engine.h"
#include "engine/core/NumberFormat.h"
#include "engine/core/Time.h"
#include "framework/zuAdService.h"
#include "framework/zuGameTime.h"

namespace zuSystem {
namespace {

// Whole seconds of a count that may be anything a stored time gives.
int WholeSeconds(double seconds) {
    return static_cast<int>(std::clamp(seconds, 0.0, static_cast<double>(std::numeric_limits<int>::max())));
}

}  // namespace

void zuAdsButton::Awake() {
    zuButton2::Awake();
    m_strRemainRewardTime.reserve(10);
    if (!zuAdService::isSupported()) engine::Destroy(gameObject());
}

void zuAdsButton::ShowLabel(bool show) {
    if (zuGlyphTextPanel* label = m_tlRemainTime.get()) label->SetEnable(show);
}

int zuAdsButton::SetupCoolDown() {
    // A cooldown of 0 (or less) ends at the next frame rather than never.
    const int seconds = std::max(0, m_rewardCooldown - 1);
    m_coolDownSecs = seconds;
    m_coolDownDrawSecs = seconds;
    if (m_tlRemainTime) {
        ShowLabel(true);
        UpdateText();
    }
    Disable();
    return seconds;
}

void zuAdsButton::SetupTick(engine::DateTime _time) {
    const engine::DateTime now = zuGameTime::GameTime();
    if (!m_tlRemainTime) return;
    if (now >= _time) {
        ShowLabel(false);
        return;
    }
    ShowLabel(true);
    m_coolDownSecs = (_time - now).TotalSeconds();
    m_coolDownDrawSecs = WholeSeconds(m_coolDownSecs);
    UpdateText();
}

void zuAdsButton::UpdateText() {
    zuGlyphTextPanel* label = m_tlRemainTime.get();
    if (!label) return;
    const int minutes = (m_coolDownDrawSecs / 60) % 60;
    const int seconds = m_coolDownDrawSecs % 60;
    m_strRemainRewardTime.clear();
    m_strRemainRewardTime += engine::FormatNumber(minutes, "D2");
    m_strRemainRewardTime += ':';
    m_strRemainRewardTime += engine::FormatNumber(seconds, "D2");
    // No text table holds such a key, so the label shows the text itself.
    label->SetLabel(m_strRemainRewardTime);
}

void zuAdsButton::CountDown() {
    m_coolDownSecs = std::max(0.0, m_coolDownSecs - engine::Time::unscaledDeltaTime());
    if (m_coolDownSecs == 0) {
        ShowLabel(false);
        m_coolDownSecs = -1;
        m_coolDownDrawSecs = -1;
        return;
    }
    const int whole = WholeSeconds(m_coolDownSecs);
    if (whole != m_coolDownDrawSecs) {
        // The label shows the time left counted up to the next whole second.
        UpdateText();
        m_coolDownDrawSecs = whole;
    }
}

}  // namespace zuSystem
