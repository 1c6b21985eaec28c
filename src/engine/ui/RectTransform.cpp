#include "engine/ui/RectTransform.h"

#include <nlohmann/json.hpp>

namespace engine {

void RectTransform::WriteJson(nlohmann::ordered_json& out) const {
    Component::WriteJson(out);
    out["anchorMin"] = {anchorMin.x, anchorMin.y};
    out["anchorMax"] = {anchorMax.x, anchorMax.y};
    out["pivot"] = {pivot.x, pivot.y};
    out["anchoredPosition"] = {anchoredPosition.x, anchoredPosition.y};
    out["sizeDelta"] = {sizeDelta.x, sizeDelta.y};
}

}  // namespace engine
