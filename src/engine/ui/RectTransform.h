#pragma once
// UI layout rectangle of an object on a canvas: anchors and pivot as fractions of the parent's
// rectangle, anchored position and size delta in pixels of the reference screen. These fields
// are the truth for UI objects (their transform's position is not read); the canvas layout phase
// turns them into rect(), which the renderer and the canvas raycasters read. Setting a field to a
// new value tells its canvas's layout (Transform::layoutVersion); setting the value it has does nothing.
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Transform.h"

namespace engine {

class RectTransform final : public Component {
public:
    // Drawn by its canvas, so never a world placeholder.
    static constexpr bool kShowsItself = true;
    static constexpr bool kLaidOut = true;

    Vector2 anchorMin() const { return m_anchorMin; }
    Vector2 anchorMax() const { return m_anchorMax; }
    Vector2 pivot() const { return m_pivot; }
    Vector2 anchoredPosition() const { return m_anchoredPosition; }
    Vector2 sizeDelta() const { return m_sizeDelta; }
    void SetAnchorMin(Vector2 v) { Set(m_anchorMin, v); }
    void SetAnchorMax(Vector2 v) { Set(m_anchorMax, v); }
    // Both anchors at one point of the parent.
    void SetAnchors(Vector2 v) { SetAnchors(v, v); }
    void SetAnchors(Vector2 min, Vector2 max) {
        Set(m_anchorMin, min);
        Set(m_anchorMax, max);
    }
    void SetPivot(Vector2 v) { Set(m_pivot, v); }
    void SetAnchoredPosition(Vector2 v) { Set(m_anchoredPosition, v); }
    void SetSizeDelta(Vector2 v) { Set(m_sizeDelta, v); }
    // Pixels of the parent's rectangle the rectangle (and what is laid out inside it) stands moved
    // by, on top of where its fields put it: motion that composes with the layout, such as an
    // animator's. Changing it moves the rectangles the last layout made, with no new pass, so a
    // motion of every frame costs no layout of its canvas; setting it back to zero lays out anew.
    Vector2 motionOffset() const { return m_motionOffset; }
    void SetMotionOffset(Vector2 v);

    // The rectangle inside a parent rectangle (both in the same pixel space).
    Rect RectIn(Rect parent) const {
        const float x0 = parent.x + parent.width * m_anchorMin.x;
        const float y0 = parent.y + parent.height * m_anchorMin.y;
        const float x1 = parent.x + parent.width * m_anchorMax.x;
        const float y1 = parent.y + parent.height * m_anchorMax.y;
        const float w = (x1 - x0) + m_sizeDelta.x;
        const float h = (y1 - y0) + m_sizeDelta.y;
        const float px = x0 + (x1 - x0) * m_pivot.x + m_anchoredPosition.x + m_motionOffset.x;
        const float py = y0 + (y1 - y0) * m_pivot.y + m_anchoredPosition.y + m_motionOffset.y;
        return {px - w * m_pivot.x, py - h * m_pivot.y, w, h};
    }

    // The laid-out rectangle in canvas pixels (origin lower left), as of the last layout.
    Rect rect() const { return m_rect; }
    // The rectangle in engine screen pixels.
    Rect screenRect() const { return m_screenRect; }

    // Set by the canvas layout, by its pass number `pass` (0: set by other code).
    void SetLaidOut(Rect canvasRect, Rect screenRect, std::uint64_t pass = 0) {
        m_rect = canvasRect;
        m_screenRect = screenRect;
        m_laidOutBy = pass;
    }
    // The number of the layout pass that set the rectangles.
    std::uint64_t laidOutBy() const { return m_laidOutBy; }
    // Set by the canvas layout with the rectangles: canvas pixels per pixel of the parent's
    // rectangle, and screen pixels per canvas pixel.
    Vector2 canvasScale() const { return m_canvasScale; }
    Vector2 screenScale() const { return m_screenScale; }
    void SetLaidOutScales(Vector2 inCanvas, Vector2 onScreen) {
        m_canvasScale = inCanvas;
        m_screenScale = onScreen;
    }
    // Set by the canvas layout: what it laid out the objects under this one in, so that it can lay
    // out a part of the tree again alone. The rectangle in the parent's unscaled pixels, and the
    // placement of those pixels in canvas pixels (p * scale + offset).
    struct InnerFrame {
        Rect rect;
        Vector2 scale{1, 1};
        Vector2 offset;
    };
    const InnerFrame& innerFrame() const { return m_innerFrame; }
    void SetInnerFrame(const InnerFrame& frame) { m_innerFrame = frame; }

    void WriteJson(nlohmann::ordered_json& out) const override;

private:
    void Set(Vector2& field, Vector2 v) {
        if (field == v) return;
        field = v;
        transform()->TouchLayout();
    }

    Vector2 m_anchorMin{0.5f, 0.5f};
    Vector2 m_anchorMax{0.5f, 0.5f};
    Vector2 m_pivot{0.5f, 0.5f};
    Vector2 m_anchoredPosition;
    Vector2 m_sizeDelta{100, 100};
    Vector2 m_motionOffset;
    Rect m_rect;
    Rect m_screenRect;
    Vector2 m_canvasScale{1, 1};
    Vector2 m_screenScale{1, 1};
    InnerFrame m_innerFrame;
    std::uint64_t m_laidOutBy = 0;
};

}  // namespace engine
