/*
 * Awake fills m_instanceList with one copy per non-null template, and OnDestroy walks that list,
 * skipping handles that resolve to nothing, before emptying it.
 */
#include "framework/zuMenuBuilder.h"

#include "engine/core/Engine.h"

namespace zuSystem {

void zuMenuBuilder::Awake() {
    for (const auto& widget : widgetList)
        if (widget) m_instanceList.emplace_back(engine::Instantiate(*widget, transform(), false));
}

void zuMenuBuilder::OnDestroy() {
    for (const auto& copy : m_instanceList)
        if (engine::GameObject* go = copy.get()) engine::Destroy(go);
    m_instanceList.clear();
}

}  // namespace zuSystem
