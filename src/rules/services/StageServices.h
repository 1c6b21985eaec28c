#pragma once
// What the rules ask of the stage subsystem: sounds, the option switches of the sound masters,
// whether a stage change is running, the pick-ups of the item manager and the facts of the enemy on
// stage and its hit boxes. Reached through `StageServices::Get()` (see ServiceSlot.h); the bodies
// here are the stand-in form: silent, no stage change runs, the ending ends at once, nothing shakes, no
// pick-up is made, no enemy is active and no hit box has bounds.
#include <functional>
#include <optional>

#include "data/SoundDataID.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "rules/services/ServiceSlot.h"

namespace engine {
class Component;
}

namespace zuGame {

class Enemy;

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
    // `StageEffect::RequestStageEnding`: plays the ending, then calls `_onEnd`.
    virtual void RequestStageEnding(std::function<void()> _onEnd);

    // `StageEffect::Shake_Lv1`, `Shake_Lv2`: the light and the strong shake of the stage.
    virtual void Shake_Lv1();
    virtual void Shake_Lv2();
    // `StageEffect::Shake_Shoot`: the shake of a shot from the mothership.
    virtual void Shake_Shoot();
    // `StageEffect::SlowTimeBossDead`: the boss-death slow motion.
    virtual void SlowTimeBossDead();

    // `ItemManager::CreateEnemyMineral`: coins scattered around an enemy.
    virtual void CreateEnemyMineral(const engine::Vector3& _pos, double _mineral, int _mineralPerCoin,
                                    int _maxCoinNum, bool _auto);
    // `ItemManager::CreateEnemyBattery`: an object count of 0 or less makes one object per battery.
    virtual void CreateEnemyBattery(const engine::Vector3& _pos, int _battery, int _objectNum);
    // `ItemManager::CreateEnemySkillPoint`, `CreateEnemyModule`, `CreateEnemyMemory`.
    virtual void CreateEnemySkillPoint(const engine::Vector3& _pos, int _skillPoint);
    virtual void CreateEnemyModule(const engine::Vector3& _pos);
    virtual void CreateEnemyMemory(const engine::Vector3& _pos);

    // `ItemManager::CreateBonusMineralByWorldPos`: a cloud of `_coinNum` reward coins worth `_mineral`
    // within `_radius` of a world position; immediate ones fly to the counter at once.
    virtual void CreateBonusMineralByWorldPos(const engine::Vector3& _pos, float _radius, double _mineral,
                                              int _coinNum, bool _immediate);
    // `ItemManager::CreateBonusBatteryByWorldPos`: a cloud of reward batteries.
    virtual void CreateBonusBatteryByWorldPos(const engine::Vector3& _pos, float _radius, int _battery,
                                              bool _immediate);

    // The enemy exists and its object is active; false for none.
    virtual bool IsActive(const engine::Ref<Enemy>& _enemy);
    // `Enemy::mineorite`: the enemy is the mineral rock; false for none.
    virtual bool mineorite(const engine::Ref<Enemy>& _enemy);

    // World-space bounds of a 2D box collider.
    struct Bounds {
        engine::Vector3 min;
        engine::Vector3 max;
        engine::Vector3 center() const {
            return {(min.x + max.x) * 0.5f, (min.y + max.y) * 0.5f, (min.z + max.z) * 0.5f};
        }
    };
    // The bounds of a hit box (a 2D box collider of the stage); none when it is no box collider.
    virtual std::optional<Bounds> bounds(const engine::Component& _box);
};

}  // namespace zuGame
