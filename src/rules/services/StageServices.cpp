#include "rules/services/StageServices.h"

#include "engine/core/Log.h"

namespace zuGame {

void StageServices::Play(SoundDataID _id) {
    engine::Log::Debug("stage not built: sound ", static_cast<int>(_id), " not played");
}

void StageServices::SetEnableMasterVolumeBGM(bool _enable) {
    engine::Log::Debug("stage not built: music switch ", _enable, " ignored");
}

void StageServices::SetEnableMasterVolumeSE(bool _enable) {
    engine::Log::Debug("stage not built: effects switch ", _enable, " ignored");
}

void StageServices::SetEnableMasterVolumeENV(bool _enable) {
    engine::Log::Debug("stage not built: ambience switch ", _enable, " ignored");
}

bool StageServices::isStageChange() {
    return false;
}

void StageServices::StartGame() {
    engine::Log::Debug("stage not built: sound masters not started");
}

void StageServices::RequestStageIntro() {
    engine::Log::Debug("stage not built: intro not requested");
}

}  // namespace zuGame
