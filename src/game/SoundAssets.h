#pragma once
// The game's sounds: placeholder clips (there are no recordings yet), each synthesised when it is
// first played, the sound table, and the stage scene's sound manager built from them.
#include <string>

namespace engine {
class GameObject;
}

namespace zuGame {

class SoundManager;

// Registers every clip as a clip resource, then imports <soundDir>/SoundSet.json
// as the table resource "SoundSet". Throws zuSystem::zuDataLoadError naming the file, row and key
// of a broken table; nothing stays registered then.
void RegisterSoundAssets(const std::string& soundDir);

// Puts the sound manager on `object`, for the stage scene's builder: the bank of 30 audio sources
// (one per channel) and the rows of the registered table. Without the table the error is logged
// and the manager has no rows, so every play is ignored.
SoundManager* BuildSoundManager(engine::GameObject& object);

}  // namespace zuGame
