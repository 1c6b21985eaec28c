/*
 * Logs each pause or resume with the spawner's number (Spot 0, UFO 1, Item 2) and keeps no pause
 * count.
 */
#include "rules/services/SpawnerServices.h"

#include "engine/core/Log.h"

namespace zuGame {

void SpawnerServices::OnPause(Spawner _spawner) {
    engine::Log::Debug("spawner ", static_cast<int>(_spawner), " not built: pause ignored");
}

void SpawnerServices::OnResume(Spawner _spawner) {
    engine::Log::Debug("spawner ", static_cast<int>(_spawner), " not built: resume ignored");
}

}  // namespace zuGame
