#pragma once
// Makes a copy of each listed widget template under its own object when created, and destroys
// the copies with itself.
#include <memory>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Resources.h"

namespace zuSystem {

class zuMenuBuilder : public engine::Behaviour {
public:
    // Editor-set.
    std::vector<std::shared_ptr<engine::ObjectTemplate>> widgetList;

    const std::vector<engine::Ref<engine::GameObject>>& instanceList() const { return m_instanceList; }

    void Awake() override;
    void OnDestroy() override;

private:
    std::vector<engine::Ref<engine::GameObject>> m_instanceList;
};

}  // namespace zuSystem
