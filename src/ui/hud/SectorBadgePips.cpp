/*
 * Colours the badge's pips after the animation has been read for the frame. LateUpdate turns the
 * animation's name into a position and its track time into a growth, then recolours the pips only
 * if these or the two colours differ from the last time.
 */
#include "ui/hud/SectorBadgePips.h"

#include <algorithm>
#include <cstring>

#include "engine/anim/SkeletonAnimation.h"
#include "engine/ui/Image.h"

namespace zuGame {
namespace {

// The position an animation name ends at, and whether it is a move; 0 for any other name.
int PositionOf(const std::string& _name, bool& _move) {
    _move = false;
    // The last character is the position: "idle_stage003" gives 3, and "move_2to3" gives 3 with
    // the move flag set. It is not checked to be a digit; LateUpdate rejects results outside the
    // pips.
    if (_name.size() == 13 && _name.compare(0, 12, "idle_stage00") == 0) return _name[12] - '0';
    if (_name.size() == 9 && _name.compare(0, 5, "move_") == 0 && _name.compare(6, 2, "to") == 0) {
        _move = true;
        return _name[8] - '0';
    }
    return 0;
}

engine::Color Mix(engine::Color _a, engine::Color _b, float _t) {
    return {_a.r + (_b.r - _a.r) * _t, _a.g + (_b.g - _a.g) * _t, _a.b + (_b.b - _a.b) * _t,
            _a.a + (_b.a - _a.a) * _t};
}

template <class T>
bool SameBits(const T& _a, const T& _b) {
    return std::memcmp(&_a, &_b, sizeof(T)) == 0;
}

}  // namespace

bool SectorBadgePips::SameAsColoured(float _grown) const {
    return m_coloured && SameBits(m_colouredGrown, _grown) && SameBits(m_colouredLit, m_litColor) &&
           SameBits(m_colouredDim, m_dimColor);
}

void SectorBadgePips::LateUpdate() {
    const engine::SkeletonAnimation* skeleton = m_skeleton.get();
    const engine::TrackEntry* entry = skeleton ? skeleton->state().GetCurrent(0) : nullptr;
    if (!entry || !entry->animation) return;
    bool move = false;
    const int position = PositionOf(entry->name(), move);
    // An unrecognised name leaves the pips as they were.
    if (position < 1 || position > static_cast<int>(m_pips.size())) return;
    const float duration = entry->duration();
    // A move of 0.5 seconds at 0.25 gives 0.5. A resting pose or a zero duration counts as fully
    // grown, which also avoids dividing by zero.
    const float grown = move && duration > 0 ? std::clamp(entry->trackTime / duration, 0.0f, 1.0f) : 1.0f;
    if (position == m_shown && SameAsColoured(grown)) return;
    m_shown = position;
    m_coloured = true;
    m_colouredGrown = grown;
    m_colouredLit = m_litColor;
    m_colouredDim = m_dimColor;
    for (std::size_t i = 0; i < m_pips.size(); ++i) {
        engine::Image* pip = m_pips[i].get();
        if (!pip) continue;
        const int at = static_cast<int>(i) + 1;
        pip->color = at < position    ? m_litColor
                     : at == position ? Mix(m_dimColor, m_litColor, grown)
                                      : m_dimColor;
    }
}

}  // namespace zuGame
