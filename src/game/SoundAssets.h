#pragma once
// The game's sounds: the sample clips, each synthesised when it is first played, the sound table, and
// the stage scene's sound manager built from them. A clip file in the sound folder named after a clip
// (<name>.wav or <name>.ogg, decoded by SDL2_mixer, played in mono) replaces that clip, so recorded
// sounds need no code; a file that cannot be decoded is logged by its path and the sample clip plays.
#include <string>

namespace engine {
class GameObject;
}

namespace zuGame {

class SoundManager;

// Registers every clip as a clip resource (a clip file of <soundDir> in place of its sample clip),
// then imports <soundDir>/SoundSet.json
// as the table resource "SoundSet". Throws zuSystem::zuDataLoadError naming the file, row and key
// of a broken table; nothing stays registered then.
void RegisterSoundAssets(const std::string& soundDir);

// Puts the sound manager on `object`, for the stage scene's builder: the bank of 30 audio sources
// (one per channel) and the rows of the registered table. Without the table the error is logged
// and the manager has no rows, so every play is ignored.
SoundManager* BuildSoundManager(engine::GameObject& object);

}  // namespace zuGame
