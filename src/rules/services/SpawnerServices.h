#pragma once
// The pause switches of the stage's three spawners: spots (`SpotManager::OnPause`, `OnResume`),
// UFOs (`UFOManager::...`) and pick-ups (`ItemManager::...`). Reached through
// `SpawnerServices::Get()` (see ServiceSlot.h); the bodies here are the stand-in form used while a
// spawner is not in the scene: nothing spawns there, so nothing needs pausing.
#include "rules/services/ServiceSlot.h"

namespace zuGame {

class SpawnerServices {
public:
    enum class Spawner { Spot, UFO, Item };

    virtual ~SpawnerServices() = default;

    static SpawnerServices& Get() { return ServiceSlot<SpawnerServices>::Get(); }
    static void Install(SpawnerServices* service) { ServiceSlot<SpawnerServices>::Install(service); }

    // Spots and UFOs count pauses (running spots end, a UFO in flight leaves); the item manager's
    // pause is a flag (no pick-up is made and tap items ignore taps).
    virtual void OnPause(Spawner _spawner);
    // Clears the spawner's pause.
    virtual void OnResume(Spawner _spawner);
};

}  // namespace zuGame
