/*
 * Gives the rules default answers in place of a stage. Commands write a debug line and have no
 * other effect, while the questions about a stage change, enemies and hit boxes return at once
 * without logging. The exception is `RequestStageEnding`, which goes on to run its callback so
 * that the game flow behind the ending continues.
 */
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

// A constant false means a caller that waits for a running change to finish is not held up.
bool StageServices::isStageChange() {
    return false;
}

void StageServices::StartGame() {
    engine::Log::Debug("stage not built: sound masters not started");
}

void StageServices::RequestStageIntro() {
    engine::Log::Debug("stage not built: intro not requested");
}

void StageServices::RequestStageEnding(std::function<void()> _onEnd) {
    engine::Log::Debug("stage not built: ending skipped");
    // Runs before the request returns, so whatever it uses must be set up before asking. An empty
    // function is skipped, since calling one throws.
    if (_onEnd) _onEnd();
}

void StageServices::Shake_Lv1() {
    engine::Log::Debug("stage not built: no light shake");
}

void StageServices::Shake_Lv2() {
    engine::Log::Debug("stage not built: no strong shake");
}

void StageServices::Shake_Shoot() {
    engine::Log::Debug("stage not built: no shot shake");
}

void StageServices::SlowTimeBossDead() {
    engine::Log::Debug("stage not built: no boss-death slow motion");
}

void StageServices::CreateEnemyMineral(const engine::Vector3&, double _mineral, int, int, bool) {
    engine::Log::Debug("stage not built: ", _mineral, " minerals not dropped");
}

// A `Battery` pays the wallet when its object is collected; as no object is made here, this amount
// is not credited.
void StageServices::CreateEnemyBattery(const engine::Vector3&, int _battery, int) {
    engine::Log::Debug("stage not built: ", _battery, " batteries not dropped");
}

void StageServices::CreateEnemySkillPoint(const engine::Vector3&, int _skillPoint) {
    engine::Log::Debug("stage not built: ", _skillPoint, " skill points not dropped");
}

void StageServices::CreateEnemyModule(const engine::Vector3&) {
    engine::Log::Debug("stage not built: module not dropped");
}

void StageServices::CreateEnemyMemory(const engine::Vector3&) {
    engine::Log::Debug("stage not built: memory not dropped");
}

void StageServices::CreateBonusMineralByWorldPos(const engine::Vector3&, float, double _mineral, int, bool) {
    engine::Log::Debug("item manager not built: ", _mineral, " bonus minerals not dropped");
}

void StageServices::CreateBonusBatteryByWorldPos(const engine::Vector3&, float, int _battery, bool) {
    engine::Log::Debug("item manager not built: ", _battery, " bonus batteries not dropped");
}

// The reference is not looked at, so a null enemy gets the same answer as a live one.
bool StageServices::IsActive(const engine::Ref<Enemy>&) {
    return false;
}

bool StageServices::mineorite(const engine::Ref<Enemy>&) {
    return false;
}

// No value, rather than a default `Bounds`, which a caller could take for a real box.
std::optional<StageServices::Bounds> StageServices::bounds(const engine::Component&) {
    return std::nullopt;
}

}  // namespace zuGame
