/*
 * Slides a panel between its closed and open positions. Opening or closing first stops the running
 * sequence; the new one adds frame time to the shared elapsed time, places the panel on the curve
 * and, at its end, clears the elapsed time and its own handle. Stopping leaves the elapsed time
 * alone, so the next slide starts from it unless a caller sets it first through the progress
 * methods.
 */
#include "framework/zuMenuBase.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/ui/RectTransform.h"
#include "framework/zuEaseUtility.h"
#include "framework/zuGameObjectHelper.h"

namespace zuSystem {

void zuMenuBase::Awake() {
    // The panel must stand at its open position when it wakes, as both ends of the slide derive
    // from it: (120, -300) closes to (120, 0).
    m_openPos = Position();
    m_closePos = {m_openPos.x, 0};
}

engine::Vector2 zuMenuBase::Position() const {
    const auto* rect = GetComponent<engine::RectTransform>();
    return rect ? rect->anchoredPosition() : engine::Vector2{};
}

void zuMenuBase::Place(engine::Vector2 _pos) {
    if (auto* rect = GetComponent<engine::RectTransform>()) rect->SetAnchoredPosition(_pos);
}

float zuMenuBase::Progress(float _duration) const {
    // A duration of 0 or less counts as finished, which also avoids dividing by zero. Otherwise
    // 0.25 of 0.5 seconds gives 0.5, and the result is capped at 1.
    return _duration > 0 ? std::min(1.0f, m_elaspedTime / _duration) : 1.0f;
}

void zuMenuBase::OnOpen(bool _quick) {
    StopCoroutine();
    zuGameObjectHelper::SafeSetActive(gameObject(), true);
    m_openCoroutine = StartSequence(Open(_quick));
}

void zuMenuBase::OnClose(bool _quick) {
    StopCoroutine();
    if (gameObject()->activeSelf()) m_closeCoroutine = StartSequence(Close(_quick));
}

engine::Sequence zuMenuBase::Open(bool _quick) {
    while (!_quick) {
        m_elaspedTime += engine::Time::deltaTime();
        const float t = Progress(inTime);
        Place(zuEaseUtility::Ease(m_closePos, m_openPos, t, EaseType::easeOutQuart));
        if (t >= 1) break;
        co_await engine::NextFrame{};
    }
    Place(m_openPos);
    m_elaspedTime = 0;
    m_openCoroutine = 0;
}

engine::Sequence zuMenuBase::Close(bool _quick) {
    while (!_quick) {
        m_elaspedTime += engine::Time::deltaTime();
        const float t = Progress(outTime);
        Place(zuEaseUtility::Ease(m_openPos, m_closePos, t, EaseType::easeOutQuart));
        if (t >= 1) break;
        co_await engine::NextFrame{};
    }
    Place(m_closePos);
    m_elaspedTime = 0;
    m_closeCoroutine = 0;
    gameObject()->SetActive(false);
}

void zuMenuBase::StopCoroutine() {
    if (m_openCoroutine) StopSequence(m_openCoroutine);
    if (m_closeCoroutine) StopSequence(m_closeCoroutine);
    m_openCoroutine = m_closeCoroutine = 0;
}

void zuMenuBase::CopyProgress(const zuMenuBase& _src) {
    Place(_src.Position());
    m_elaspedTime = _src.m_elaspedTime;
}

void zuMenuBase::CalcProgress(bool open) {
    const engine::Vector2 from = open ? m_closePos : m_openPos;
    const engine::Vector2 to = open ? m_openPos : m_closePos;
    const float duration = open ? inTime : outTime;
    const float step = engine::Time::deltaTime();
    const engine::Vector2 d = to - from;
    const engine::Vector2 here = Position();
    m_elaspedTime = 0;
    // Bounded: a zero step never moves along the curve, and a panel beyond the end is never met.
    if (step <= 0 || duration <= 0) return;
    while (m_elaspedTime < duration) {
        const engine::Vector2 point =
            zuEaseUtility::Ease(from, to, m_elaspedTime / duration, EaseType::easeOutQuart);
        const engine::Vector2 left = here - point;
        // The dot product tells whether the panel still lies ahead of the curve point. Sliding
        // from y = 0 to 100 with the panel at 40, a point at 30 gives 10 * 100, so the search goes
        // on; a point at 45 gives -5 * 100, so it stops with the elapsed time of that point.
        if (left.x * d.x + left.y * d.y <= 0) return;
        m_elaspedTime += step;
    }
    m_elaspedTime = duration;
}

}  // namespace zuSystem
