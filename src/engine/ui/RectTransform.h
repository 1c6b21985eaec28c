#pragma once
// UI layout rectangle of an object on a canvas: anchors and pivot as fractions of the parent's
// rectangle, anchored position and size delta in pixels of the reference screen. These fields
// are the truth for UI objects (their transform's position is not read); the canvas layout phase
// turns them into rect(), which the renderer and the canvas raycasters read.
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class RectTransform final : public Component {
public:
    // Drawn by its canvas, so never a world placeholder.
    static constexpr bool kShowsItself = true;

    Vector2 anchorMin{0.5f, 0.5f};
    Vector2 anchorMax{0.5f, 0.5f};
    Vector2 pivot{0.5f, 0.5f};
    Vector2 anchoredPosition;
    Vector2 sizeDelta{100, 100};

    // The rectangle inside a parent rectangle (both in the same pixel space).
    Rect RectIn(Rect parent) const {
        const float x0 = parent.x + parent.width * anchorMin.x;
        const float y0 = parent.y + parent.height * anchorMin.y;
        const float x1 = parent.x + parent.width * anchorMax.x;
        const float y1 = parent.y + parent.height * anchorMax.y;
        const float w = (x1 - x0) + sizeDelta.x;
        const float h = (y1 - y0) + sizeDelta.y;
        const float px = x0 + (x1 - x0) * pivot.x + anchoredPosition.x;
        const float py = y0 + (y1 - y0) * pivot.y + anchoredPosition.y;
        return {px - w * pivot.x, py - h * pivot.y, w, h};
    }

    // The laid-out rectangle in canvas pixels (origin lower left), as of the last layout.
    Rect rect() const { return m_rect; }
    // The rectangle in engine screen pixels.
    Rect screenRect() const { return m_screenRect; }

    // Set by the canvas layout.
    void SetLaidOut(Rect canvasRect, Rect screenRect) {
        m_rect = canvasRect;
        m_screenRect = screenRect;
    }

    void WriteJson(nlohmann::ordered_json& out) const override;

private:
    Rect m_rect;
    Rect m_screenRect;
};

}  // namespace engine
