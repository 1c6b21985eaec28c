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
    // The pips are this behaviour's alone, so once coloured for a position, a growth and the two
    // colours they keep their colours until one of those changes.
    bool SameAsColoured(float _grown) const;

    int m_shown = 0;
    bool m_coloured = false;
    float m_colouredGrown = 0;
    engine::Color m_colouredLit;
    engine::Color m_colouredDim;
};

}  // namespace zuGame
