/*
 * Answers name and tag from the owning object, so both need m_gameObject set; the JSON basics are
 * just the name.
 */
#include "engine/core/Component.h"

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"

namespace engine {

const std::string& Component::name() const {
    return m_gameObject->name();
}
const std::string& Component::tag() const {
    return m_gameObject->tag();
}

void Component::WriteJson(nlohmann::ordered_json& out) const {
    out["name"] = name();
}

}  // namespace engine
