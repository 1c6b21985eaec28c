/*
 * Runs a state machine in m_state that moves one panel and tells its pages when to draw and take
 * input. OnSelect turns a tap into an opening, a closing or a change of page. StartSlide records a
 * move and enters SHOWING or HIDING; Update advances it and calls OnShow or OnHide on arrival.
 * While the panel is hidden m_selectedID is -1, for which Page gives null.
 */
#include "framework/zuTab.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "framework/zuEaseUtility.h"

namespace zuSystem {

void zuTab::Awake() {
    for (std::size_t i = 0; i < m_tabParts.size(); ++i)
        if (zuTabParts* page = m_tabParts[i].get()) page->SetID(static_cast<int>(i));
}

void zuTab::Start() {
    if (engine::RectTransform* rtf = m_rtfTabMain.get()) rtf->SetAnchoredPosition(m_goalPos);
    // Hiding works on the components each page looks up in its own Awake, so it would switch
    // nothing off before that.
    for (const auto& ref : m_tabParts)
        if (zuTabParts* page = ref.get()) page->OnHide();
}

zuTabParts* zuTab::Page(int _id) const {
    if (_id < 0 || _id >= static_cast<int>(m_tabParts.size())) return nullptr;
    return m_tabParts[static_cast<std::size_t>(_id)].get();
}

void zuTab::OnSelect(zuTabParts* _selectTabParts) {
    if (!_selectTabParts) return;
    const int id = _selectTabParts->id();
    switch (m_state) {
        case STATE::SHOW:
            if (id == m_selectedID)
                OnHiding(id);
            else
                OnShowing(id, true);
            break;
        case STATE::HIDE:
            OnShowing(id, false);
            break;
        case STATE::SHOWING:
        case STATE::HIDING:
            // Tapping the page that is already sliding is ignored, so it neither restarts nor
            // reverses the slide.
            if (id != m_selectedID) OnShowOver(id);
            break;
    }
}

void zuTab::StartSlide(engine::Vector2 _from, engine::Vector2 _to, float _time, STATE _state) {
    m_startPos = _from;
    m_goalPos = _to;
    m_workPos = _from;
    m_elaspeadTime = 0;
    m_moveTime = _time;
    m_state = _state;
}

void zuTab::OnShowing(int _id, bool _immediate) {
    zuTabParts* previous = Page(m_selectedID);
    if (previous) previous->OnHide();
    m_prevSelectedID = previous ? m_selectedID : -1;
    m_selectedID = _id;
    // The panel is already in place, so no slide starts and the new page is shown within this
    // call.
    if (_immediate) {
        OnShow();
        return;
    }
    if (zuTabParts* page = Page(_id)) page->OnShowing();
    StartSlide(m_hidePos, m_showPos, m_showTime, STATE::SHOWING);
}

void zuTab::OnShow() {
    m_state = STATE::SHOW;
    if (zuTabParts* page = Page(m_selectedID)) {
        page->OnShowing();
        page->OnShow();
    }
}

void zuTab::OnShowOver(int _id) {
    if (zuTabParts* selected = Page(m_selectedID)) selected->OnHide();
    if (m_state == STATE::HIDING) {
        OnShowing(_id, false);
        return;
    }
    // The running slide keeps its clock and only the page changes: 0.2 s into a 0.5 s slide, the
    // new page arrives after the remaining 0.3 s.
    if (m_state != STATE::SHOWING) return;
    if (zuTabParts* page = Page(_id)) page->OnShowing();
    m_prevSelectedID = m_selectedID;
    m_selectedID = _id;
}

void zuTab::OnHiding(int _id) {
    if (zuTabParts* page = Page(_id)) page->OnHiding();
    StartSlide(m_showPos, m_hidePos, m_hideTime, STATE::HIDING);
}

void zuTab::OnImmediateHiding(int _id) {
    if (m_state == STATE::HIDE) return;
    if (zuTabParts* page = Page(_id)) page->OnHiding();
    // With a time of 0 the state stays HIDING until the next Update, which puts the panel at
    // m_hidePos and calls OnHide.
    StartSlide(m_showPos, m_hidePos, 0, STATE::HIDING);
}

void zuTab::OnHide() {
    m_state = STATE::HIDE;
    zuTabParts* page = Page(m_selectedID);
    if (page) {
        page->OnHiding();
        page->OnHide();
    }
    m_prevSelectedID = m_selectedID;
    m_selectedID = -1;
}

void zuTab::Update() {
    if (!IsTabMoving()) return;
    m_elaspeadTime += engine::Time::unscaledDeltaTime();
    // A slide of no time ends at once rather than dividing by zero.
    const float p = m_moveTime > 0 ? std::min(1.0f, m_elaspeadTime / m_moveTime) : 1.0f;
    engine::RectTransform* rtf = m_rtfTabMain.get();
    if (p < 1) {
        // Only y is eased; x keeps its start value until the last step sets the whole goal
        // position.
        m_workPos = {m_startPos.x, zuEaseUtility::Ease(m_startPos.y, m_goalPos.y, p, EaseType::easeOutQuart)};
        if (rtf) rtf->SetAnchoredPosition(m_workPos);
        return;
    }
    m_workPos = m_goalPos;
    if (rtf) rtf->SetAnchoredPosition(m_goalPos);
    if (m_state == STATE::HIDING)
        OnHide();
    else
        OnShow();
}

}  // namespace zuSystem
