#pragma once
// A panel that slides up from the bottom of the screen with one of several pages (zuTabParts):
// choosing a page while hidden slides the panel in, choosing the shown page again slides it out,
// choosing another page while shown switches at once, and a page chosen while the panel moves
// takes over the slide (turning a slide-out back). Slides run on unscaled time, so the panel
// moves while the game is paused; a slide time of 0 ends at the next frame.
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/ui/RectTransform.h"
#include "framework/zuTabParts.h"

namespace zuSystem {

class zuTab : public engine::Behaviour {
public:
    enum class STATE { SHOW = 0, HIDE = 1, SHOWING = 2, HIDING = 3 };

    // Editor-set. A page's index in `m_tabParts` is its id.
    engine::Vector2 m_showPos;
    engine::Vector2 m_hidePos;
    float m_showTime = 0.5f;
    float m_hideTime = 0.5f;
    std::vector<engine::Ref<zuTabParts>> m_tabParts;
    engine::Ref<engine::RectTransform> m_rtfTabMain;

    void Awake() override;
    void Start() override;
    void Update() override;

    // The tab buttons' handler.
    void OnSelect(zuTabParts* _selectTabParts);

    virtual void OnShowing(int _id, bool _immediate);
    virtual void OnShow();
    virtual void OnShowOver(int _id);
    virtual void OnHiding(int _id);
    virtual void OnImmediateHiding(int _id);
    virtual void OnHide();

    STATE state() const { return m_state; }
    bool IsTabMoving() const { return m_state == STATE::SHOWING || m_state == STATE::HIDING; }
    bool IsTabMoving(int _id) const { return _id == m_selectedID && IsTabMoving(); }
    bool IsTabShowed(int _id) const { return _id == m_selectedID && m_state == STATE::SHOW; }
    bool IsTabHiding() const { return m_state == STATE::HIDING; }
    int selectedID() const { return m_selectedID; }
    int prevSelectedID() const { return m_prevSelectedID; }

protected:
    // The page of that id, or none.
    zuTabParts* Page(int _id) const;
    void StartSlide(engine::Vector2 _from, engine::Vector2 _to, float _time, STATE _state);

    STATE m_state = STATE::HIDE;
    engine::Vector2 m_startPos;
    engine::Vector2 m_goalPos;
    engine::Vector2 m_workPos;
    float m_elaspeadTime = 0;
    float m_moveTime = 0;
    int m_selectedID = -1;
    int m_prevSelectedID = -1;
};

}  // namespace zuSystem
