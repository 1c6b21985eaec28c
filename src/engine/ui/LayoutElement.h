#pragma once
// A child's own wish in a linear layout group: to be stretched across the line (a label or a list
// row filling a column's width) while its siblings keep their size.
#include "engine/core/Component.h"
#include "engine/core/Transform.h"

namespace engine {

class LayoutElement final : public Component {
public:
    static constexpr bool kLaidOut = true;

    bool stretchAcross() const { return m_stretchAcross; }
    void SetStretchAcross(bool stretch) {
        if (stretch == m_stretchAcross) return;
        m_stretchAcross = stretch;
        transform()->TouchLayout();
    }

private:
    bool m_stretchAcross = true;
};

}  // namespace engine
