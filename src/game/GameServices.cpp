#include "game/GameServices.h"

#include "rules/services/StageServices.h"
#include "stage/SoundManager.h"

namespace zuGame {
namespace {

// The stage's sounds; the stage-change state joins when the stage loop exists.
class SoundStageServices final : public StageServices {
public:
    void Play(SoundDataID _id) override { SoundManager::Play(_id); }
    void SetEnableMasterVolumeBGM(bool _enable) override { SoundManager::SetEnableMasterVolumeBGM(_enable); }
    void SetEnableMasterVolumeSE(bool _enable) override { SoundManager::SetEnableMasterVolumeSE(_enable); }
    void SetEnableMasterVolumeENV(bool _enable) override { SoundManager::SetEnableMasterVolumeENV(_enable); }
    void StartGame() override { SoundManager::StartGame(); }
};

}  // namespace

void InstallGameServices() {
    static SoundStageServices stage;
    StageServices::Install(&stage);
}

}  // namespace zuGame
