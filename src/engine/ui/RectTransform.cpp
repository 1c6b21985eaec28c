#include "engine/ui/RectTransform.h"

#include <nlohmann/json.hpp>

namespace engine {

void RectTransform::WriteJson(nlohmann::ordered_json& out) const {
    Component::WriteJson(out);
    out["anchorMin"] = {m_anchorMin.x, m_anchorMin.y};
    out["anchorMax"] = {m_anchorMax.x, m_anchorMax.y};
    out["pivot"] = {m_pivot.x, m_pivot.y};
    out["anchoredPosition"] = {m_anchoredPosition.x, m_anchoredPosition.y};
    out["sizeDelta"] = {m_sizeDelta.x, m_sizeDelta.y};
}

}  // namespace engine
