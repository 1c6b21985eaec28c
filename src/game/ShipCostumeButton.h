#pragma once
// The HUD's costume button: the ship's three costumes (the default and two owned ones) with an
// icon each for the two that can be chosen.
namespace engine {
class GameObject;
class SkeletonAnimation;
}  // namespace engine

namespace zuGame {

// Into the stage scene being built: the button that dresses the mothership;
// returns its canvas.
engine::GameObject& BuildShipCostumeButton(engine::SkeletonAnimation* _motherShip);

}  // namespace zuGame
