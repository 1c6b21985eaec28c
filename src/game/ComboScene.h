#pragma once
// The stage scene's crew combo: its manager with the tap bubbles of each attack kind.
namespace zuGame {

inline constexpr const char* kComboBubbleSkeleton = "combo_bubble";

// Into the stage scene being built, after its characters.
void BuildCrewCombo();

}  // namespace zuGame
