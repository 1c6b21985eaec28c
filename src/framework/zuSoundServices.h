#pragma once
// What the menu layer asks of the stage's sound manager: the master-volume fades that duck the
// music and the secondary effects while a menu is open. Reached through `zuSoundServices::Get()`
// (see zuServiceSlot.h); the stand-in form fades nothing.
#include "framework/zuEaseUtility.h"
#include "framework/zuServiceSlot.h"

namespace zuSystem {

class zuSoundServices {
public:
    virtual ~zuSoundServices() = default;

    static zuSoundServices& Get() { return zuServiceSlot<zuSoundServices>::Get(); }
    static void Install(zuSoundServices* service) { zuServiceSlot<zuSoundServices>::Install(service); }

    // The sound manager's menu levels and fade times (the game's installer checks they agree):
    // music and SE-sub while a menu is open, the fade down as the first menu opens and the fade
    // back to 1 as the last one closes.
    static constexpr float s_volumeMenuBGM = 0.5f;
    static constexpr float s_volumeMenuSE = 0.3f;
    static constexpr float s_timeMenuBGMFadeIn = 0.5f;
    static constexpr float s_timeMenuBGMFadeOut = 0.6f;

    // `SoundManager::FadeMasterVolumeBGM`: fades the music master volume from its present value.
    virtual void FadeMasterVolumeBGM(float _volume, float _fadeTime, EaseType _easeType);
    // `SoundManager::FadeMasterVolumeSESUB`: the same for the secondary effects.
    virtual void FadeMasterVolumeSESUB(float _volume, float _fadeTime, EaseType _easeType);
};

}  // namespace zuSystem
