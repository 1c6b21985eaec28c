#pragma once
// A button carrying an integer id: list menus store the row index or key and read it back when
// it is clicked.
#include <cstdint>

#include "framework/zuButton2.h"

namespace zuSystem {

class zuIntButton final : public zuButton2 {
public:
    zuIntButton() { RestOffTheWalkAsAButton<zuIntButton>(); }

    std::int32_t id() const { return m_id; }
    void SetId(std::int32_t id) { m_id = id; }

private:
    std::int32_t m_id = 0;
};

}  // namespace zuSystem
