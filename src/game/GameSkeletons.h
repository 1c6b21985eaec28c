#pragma once
// The animations and events the game plays on each skeleton, checked at start so that a skeleton
// file lacking one stops the start instead of leaving, say, an enemy that can never die.
#include <string>
#include <vector>

namespace zuGame {

struct SkeletonUse {
    // The skeletons played this way.
    std::vector<std::string> skeletons;
    // Each animation played, with the events the game waits for in it.
    struct Animation {
        std::string name;
        std::vector<std::string> events;
    };
    std::vector<Animation> animations;
};

// What the enemies, the crew, the captain's ship, the mother ship, the UFO, the spots and the
// effects play (their classes in src/stage and src/characters): keep it beside any change there.
const std::vector<SkeletonUse>& GameSkeletonUses();

// Every skeleton `uses` names, each once, in the order CheckSkeletons loads them.
std::vector<std::string> SkeletonNames(const std::vector<SkeletonUse>& uses);

// Loads every skeleton of `uses` through the skeleton cache; false, with `error` naming file,
// skeleton and animation (or event), at the first that fails to load or lacks one.
bool CheckSkeletons(const std::vector<SkeletonUse>& uses, std::string& error);

}  // namespace zuGame
