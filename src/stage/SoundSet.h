#pragma once
// One row of the sound table: how the sound of one id is played.
#include <memory>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "stage/SoundChannel.h"
#include "data/SoundDataID.h"
#include "stage/SoundType.h"

namespace zuGame {

struct SoundSet {
    SoundDataID id = SoundDataID::Invalid;
    SoundType type = SoundType::Invalid;
    // The main channel; the sub-channels are used in turn after it.
    SoundChannel channel = SoundChannel::BGM;
    std::vector<SoundChannel> channelSub;
    // `clip` and `clips` are the variants one play picks from.
    std::shared_ptr<const engine::AudioClip> clip;
    std::vector<std::shared_ptr<const engine::AudioClip>> clips;
    int priority = 128;
    float volume = 1;
    float pitchMin = 1;
    float pitchMax = 1;
    bool loop = false;
    // A play request is refused while the sound still plays.
    bool notOverwrite = false;
};

}  // namespace zuGame
