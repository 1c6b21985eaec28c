#pragma once
// One page of a sliding tab panel (zuTab). The page switches its own canvas, pointer raycaster and
// scroll view: drawn but untappable while it slides, tappable once shown, off when hidden.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasRaycaster.h"

namespace zuSystem {

class zuTabParts : public engine::Behaviour {
public:
    // Editor-set, optional: the page's scroll view (any behaviour that scrolls while enabled).
    engine::Ref<engine::Behaviour> m_scrollRect;

    int id() const { return m_id; }
    void SetID(int _id) { m_id = _id; }

    void Awake() override;
    virtual void OnShow();
    virtual void OnShowing();
    virtual void OnHide();
    virtual void OnHiding();
    // Numbered events (wallet changes and the like) the owning screen forwards to its page.
    virtual void OnEvent(int eventID) {}

    engine::Canvas* canvasMain() const { return m_canvasMain.get(); }
    engine::CanvasRaycaster* raycasterMain() const { return m_raycasterMain.get(); }

private:
    engine::Ref<engine::Canvas> m_canvasMain;
    engine::Ref<engine::CanvasRaycaster> m_raycasterMain;
    int m_id = -1;
};

}  // namespace zuSystem
