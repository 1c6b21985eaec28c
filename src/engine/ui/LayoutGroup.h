#pragma once
// Base of the layout groups: a component that places the active children of its object (those with
// a rect transform, in sibling order) inside its rectangle, less its padding, each at its own size
// delta. The canvas layout asks a group before it lays out the children, so they are placed in the
// same pass. A placed child is anchored to its parent's top-left corner (its pivot stays, so it
// still scales about it). A group that fits its content along an axis sizes its own rectangle to
// what its children need there, nested fitting groups included; that axis then needs point anchors.
// Every setting is change-only and tells the layout (Transform::layoutVersion).
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Transform.h"

namespace engine {

class RectTransform;

struct Padding {
    float left = 0;
    float right = 0;
    float top = 0;
    float bottom = 0;
    static constexpr Padding All(float p) { return {p, p, p, p}; }
    bool operator==(const Padding&) const = default;
};

class LayoutGroup : public Behaviour {
public:
    static constexpr bool kLaidOut = true;

    Padding padding() const { return m_padding; }
    void SetPadding(Padding padding) { Set(m_padding, padding); }
    // Where the children's block lies in the rectangle when it is smaller: x 0 left .. 1 right,
    // y 0 bottom .. 1 top.
    Vector2 childAlignment() const { return m_childAlignment; }
    void SetChildAlignment(Vector2 alignment) { Set(m_childAlignment, alignment); }
    bool fitWidth() const { return m_fitWidth; }
    bool fitHeight() const { return m_fitHeight; }
    void SetFitContent(bool width, bool height) {
        Set(m_fitWidth, width);
        Set(m_fitHeight, height);
    }

    // The size the children need, padding included.
    virtual Vector2 PreferredSize() const = 0;
    // Sizes the group's own rectangle along the fitted axes (before the rectangle is laid out).
    void FitContent(RectTransform& own) const;
    // Places the children inside a rectangle of the size given (canvas pixels).
    virtual void Arrange(Vector2 size) const = 0;

    // The size a child takes in a group: its fitting group's preferred size where it fits, else
    // its size delta.
    static Vector2 SizeOf(const RectTransform& child);

    void OnEnable() override;
    void OnDisable() override;

protected:
    template <class T>
    void Set(T& field, T value) {
        if (field == value) return;
        field = value;
        transform()->TouchLayout();
    }
    // The active children with a rect transform, in sibling order.
    std::vector<RectTransform*> Children() const;
    // The child's rect transform if the group places the child, else none.
    static RectTransform* Placed(const Transform& child);
    // Puts a child's top-left corner at `topLeft` (x right, y down from the parent's top-left) and
    // gives it `size`.
    static void Place(RectTransform& child, Vector2 topLeft, Vector2 size);

private:
    Padding m_padding;
    Vector2 m_childAlignment{0.5f, 1};
    bool m_fitWidth = false;
    bool m_fitHeight = false;
};

}  // namespace engine
