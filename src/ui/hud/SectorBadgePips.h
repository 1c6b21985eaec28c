#pragma once
// Draws the sector badge's five stage positions from the badge animation playing on track 0:
// resting at position n ("idle_stage00n") lights positions 1 to n; during a move into position n
// ("move_<n-1>to<n>") position n fades in over the move.
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace engine {
class Image;
class SkeletonAnimation;
}  // namespace engine

namespace zuGame {

class SectorBadgePips final : public engine::Behaviour {
public:
    // Editor-set.
    engine::Ref<engine::SkeletonAnimation> m_skeleton;
    std::vector<engine::Ref<engine::Image>> m_pips;
    engine::Color m_litColor = engine::Color::white();
    engine::Color m_dimColor = engine::Color::black();

    // The position the badge shows now, 0 before any animation.
    int shownPosition() const { return m_shown; }

protected:
    void LateUpdate() override;

private:
    int m_shown = 0;
};

}  // namespace zuGame
