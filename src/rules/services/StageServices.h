#pragma once
// What the rules ask of the stage subsystem: sounds, the option switches of the sound masters and
// whether a stage change is running. Reached through `StageServices::Get()` (see ServiceSlot.h); the
// bodies here are the stand-in form: silent, and no stage change runs.
#include "data/SoundDataID.h"
#include "rules/services/ServiceSlot.h"

namespace zuGame {

class StageServices {
public:
    virtual ~StageServices() = default;

    static StageServices& Get() { return ServiceSlot<StageServices>::Get(); }
    static void Install(StageServices* service) { ServiceSlot<StageServices>::Install(service); }

    // `SoundManager::Play`.
    virtual void Play(SoundDataID _id);
    // `SoundManager::SetEnableMasterVolumeBGM`, `...SE`, `...ENV`.
    virtual void SetEnableMasterVolumeBGM(bool _enable);
    virtual void SetEnableMasterVolumeSE(bool _enable);
    virtual void SetEnableMasterVolumeENV(bool _enable);
    // `StageMain::isStageChange`: a stage change or warp transition is running.
    virtual bool isStageChange();
    // `SoundManager::StartGame`: raises the sound master volumes at the start of play.
    virtual void StartGame();
    // `StageEffect::RequestStageIntro`: asks for the first-launch intro.
    virtual void RequestStageIntro();
};

}  // namespace zuGame
