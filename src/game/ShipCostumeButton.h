#pragma once
// The HUD's costume button: the ship's three costumes (the default and two owned ones) with an
// icon each for the two that can be chosen.
namespace engine {
class SkeletonAnimation;
}

namespace zuGame {

// Into the stage scene being built: the button that dresses the mothership.
void BuildShipCostumeButton(engine::SkeletonAnimation* _motherShip);

}  // namespace zuGame
