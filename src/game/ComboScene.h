#pragma once
// The stage scene's crew combo: its manager with the tap bubbles of each attack kind, the combo
// fever gauge on the HUD, and the tap fever's manager with its effect around the enemy.
namespace zuGame {

inline constexpr const char* kComboBubbleSkeleton = "combo_bubble";

class CrewComboAttack;

// Into the stage scene being built, after its characters.
CrewComboAttack& BuildCrewCombo();
// The gauge's canvas, clear of the top band, the costume button, the crew and the command bar.
void BuildComboFeverGauge();

}  // namespace zuGame
