#pragma once
// The frame's draw list: what every visible component wants drawn, as plain items with sort keys.
// New visuals submit items here and never touch SDL. Guarantees:
// - Items are drawn in the order of (canvas order, sorting layer, order in layer, submission);
//   the sort is stable, so equal keys keep the order they were submitted in.
// - World items (canvas order kWorldCanvasOrder) are behind every canvas; their rectangles are in
//   world units, seen through the main camera. Screen items are in pixels of the engine screen
//   (the 750 x 1334 reference, origin lower left), as laid out by the canvases.
// - The list is rebuilt from empty every frame in the Draw slot; pointers and names an item holds
//   need only live until the list is rendered at the end of that slot.
// - Sprites and skeletons without art draw as placeholder shapes in their colour, with their label;
//   a skeleton whose file carries shapes draws those instead.
#include <climits>
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

class ShapeMesh;
class Sprite;
class TextSource;

enum class DrawKind : std::uint8_t {
    Rect,      // a filled rectangle (or its outline)
    Sprite,    // a sprite's pixels, or a placeholder in its colour when it has none
    Skeleton,  // a skeleton's shapes, or without them its bounds with a cross and its label
    Text,      // a text's image, drawn into the rectangle
};

enum class DrawSpace : std::uint8_t { World, Screen };

// How much of an item shows: a horizontal or vertical wipe from an edge, or a radial sweep.
enum class FillMethod : std::uint8_t { Horizontal, Vertical, Radial90, Radial180, Radial360 };

struct DrawFill {
    FillMethod method = FillMethod::Horizontal;
    // Horizontal: 0 left, 1 right. Vertical: 0 bottom, 1 top. Radial: 0 bottom, 1 right, 2 top,
    // 3 left (the start edge of the sweep).
    int origin = 0;
    float amount = 1;
    bool clockwise = true;
};

inline constexpr int kWorldCanvasOrder = INT_MIN;

struct DrawItem {
    DrawKind kind = DrawKind::Rect;
    DrawSpace space = DrawSpace::World;
    int canvasOrder = kWorldCanvasOrder;
    int sortingLayer = 0;
    int orderInLayer = 0;
    // Lower-left corner and size, in world units or screen pixels by `space`.
    Rect rect;
    Color color = Color::white();
    bool outline = false;
    DrawFill fill;
    // Screen-space clip rectangle (a mask), when clipped.
    bool clipped = false;
    Rect clip;
    const Sprite* sprite = nullptr;
    const TextSource* text = nullptr;
    // Printed on placeholders.
    std::string_view label;
    // A skeleton's shapes in its own space, coloured by the skin row `shapeSkin` times `color`,
    // placed by world = shapeOrigin + x * shapeAxisX + y * shapeAxisY.
    const ShapeMesh* shapes = nullptr;
    int shapeSkin = 0;
    Vector2 shapeOrigin, shapeAxisX{1, 0}, shapeAxisY{0, 1};
};

class DrawList {
public:
    void Clear() {
        m_items.clear();
        m_sorted = true;
    }
    void Add(const DrawItem& item) {
        m_sorted = m_sorted && (m_items.empty() || !Before(item, m_items.back()));
        m_items.push_back(item);
    }
    // Stable: equal keys stay in submission order.
    void Sort();
    const std::vector<DrawItem>& items() const { return m_items; }
    std::size_t size() const { return m_items.size(); }
    bool empty() const { return m_items.empty(); }

    static bool Before(const DrawItem& a, const DrawItem& b) {
        if (a.canvasOrder != b.canvasOrder) return a.canvasOrder < b.canvasOrder;
        if (a.sortingLayer != b.sortingLayer) return a.sortingLayer < b.sortingLayer;
        return a.orderInLayer < b.orderInLayer;
    }

private:
    std::vector<DrawItem> m_items;
    bool m_sorted = true;
};

}  // namespace engine
