/*
 * Fades asked for while no sound service is installed end here as debug log lines.
 */
#include "framework/zuSoundServices.h"

#include "engine/core/Log.h"

namespace zuSystem {

// Returns at once, ignoring fade time and easing, so callers need no installed-check first.
void zuSoundServices::FadeMasterVolumeBGM(float _volume, float, EaseType) {
    engine::Log::Debug("no sound manager: the music master volume stays (asked for ", _volume, ")");
}

void zuSoundServices::FadeMasterVolumeSESUB(float _volume, float, EaseType) {
    engine::Log::Debug("no sound manager: the SE-sub master volume stays (asked for ", _volume, ")");
}

}  // namespace zuSystem
