#pragma once
// The UI event system's keyboard side: the selected control, moved by the arrow keys along
// explicit navigation links, and the Return key that submits it. The last enabled event system is
// the current one.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/Selectable.h"

namespace engine {

class EventSystem : public Behaviour {
public:
    static EventSystem* current();

    Selectable* currentSelected() const { return m_selected.get(); }
    // Selects the control (none clears the selection).
    void SetSelected(Selectable* selectable);

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    Ref<Selectable> m_selected;
};

}  // namespace engine
