#pragma once
// The HUD's counters along the top of the screen: the captain's energy with its regeneration, the
// mineral and battery counters the flying pick-ups land on, and the damage per second.
namespace engine {
class GameObject;
}

namespace zuGame {

class ItemManager;

// Into the stage scene being built; the item manager's coins and batteries fly to the counters;
// returns their canvas.
engine::GameObject& BuildHudCounters(ItemManager& _items);

}  // namespace zuGame
