#pragma once
// The stage's spawner of pick-ups: every item shown in the battle world for the player to collect
// goes through it. Coins and batteries fly to their HUD counters (Mineral, Battery); skill points,
// memories and modules wait to be tapped (TapItem). It keeps one idle list per kind so collected
// objects are reused, splits an amount into objects and scatters them along a fixed table of 36
// directions, each with its own launch speeds. The callers decide amounts and chances; this only
// turns an amount into objects.
//
// The static operations forward to the scene's one instance and do nothing without one. While
// paused (the stage ending) nothing is created and tap items refuse taps. A warp destroys every
// pick-up in the world; the coins and batteries still flying are credited first.
#include <array>
#include <deque>
#include <memory>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Resources.h"

namespace engine {
class GameObject;
}

namespace zuGame {

class Mineral;
class Battery;
class Module;

class ItemManager : public engine::Behaviour {
public:
    // One row of the scatter table: a direction (radians, counter-clockwise from +x) and the
    // bounds of the launch speed along it.
    struct Data {
        Data(float _angle, float _minPower, float _maxPower)
            : angle(_angle), maxPower(_maxPower), minPower(_minPower) {}
        float angle;
        float maxPower;
        float minPower;
    };
    static constexpr int kAngleNum = 36;
    // Coins made with the instance and again after each warp, so the first kills make none.
    static constexpr int kInitialMineralNum = 15;

    static const std::array<Data, kAngleNum>& angleDatas();
    static ItemManager* instance() { return m_instance.get(); }

    // Coins scattered around an enemy; auto coins fly to the counter at once.
    static void CreateEnemyMineral(const engine::Vector3& _pos, double _mineral, int _mineralPerCoin,
                                   int _maxCoinNum, bool _auto);
    // A cloud of reward coins within `_radius` of the position (relative to the coins' parent);
    // immediate ones fly at once, the others after a short wait. A coin count of 0 means up to 8;
    // a negative one makes none.
    static void CreateBonusMineralByWorldPos(const engine::Vector3& _pos, float _radius, double _mineral,
                                             int _coinNum, bool _immediate);
    // Batteries scattered around an enemy; an object count of 0 or less makes one per battery.
    static void CreateEnemyBattery(const engine::Vector3& _pos, int _battery, int _objectNum);
    // A cloud of up to 10 reward batteries.
    static void CreateBonusBatteryByWorldPos(const engine::Vector3& _pos, float _radius, int _battery,
                                             bool _immediate);
    // One skill-point item per point.
    static void CreateEnemySkillPoint(const engine::Vector3& _pos, int _skillPoint);
    // One module item, for the caller to fix with Module::Setup; none while paused.
    static Module* CreateEnemyModule(const engine::Vector3& _pos);
    static void CreateEnemyMemory(const engine::Vector3& _pos);

    // A collected pick-up back to the end of its kind's idle list. Refused for none, an object
    // being destroyed and one already idle.
    static void DestroyMineral(engine::GameObject* _go);
    static void DestroyBattery(engine::GameObject* _go);
    static void DestroySkillPoint(engine::GameObject* _go);
    static void DestroyMemory(engine::GameObject* _go);
    static void DestroyModule(engine::GameObject* _go);

    static void OnPause() { m_pause = true; }
    static void OnResume() { m_pause = false; }
    static bool IsPause() { return m_pause; }

    using IdleList = std::deque<engine::Ref<engine::GameObject>>;
    const IdleList& emptyMineralList() const { return m_emptyMineralList; }
    const IdleList& emptyBatteryList() const { return m_emptyBatteryList; }
    const IdleList& emptySkillPointList() const { return m_emptySkillPointList; }
    const IdleList& emptyMemoryList() const { return m_emptyMemoryList; }
    const IdleList& emptyModuleList() const { return m_emptyModuleList; }

    // Editor-set: the five pick-up templates, the HUD counters the flights aim at, and the
    // parents of coins, of batteries and of the three tap items together.
    std::shared_ptr<engine::ObjectTemplate> m_prefabMineral;
    std::shared_ptr<engine::ObjectTemplate> m_prefabBattery;
    std::shared_ptr<engine::ObjectTemplate> m_prefabSkillPoint;
    std::shared_ptr<engine::ObjectTemplate> m_prefabMemory;
    std::shared_ptr<engine::ObjectTemplate> m_prefabModule;
    engine::Ref<engine::GameObject> m_mineralTargetObject;
    engine::Ref<engine::GameObject> m_batteryTargetObject;
    engine::Ref<engine::GameObject> m_mineralParent;
    engine::Ref<engine::GameObject> m_batteryParent;
    engine::Ref<engine::GameObject> m_presentParent;

protected:
    void Awake() override;

private:
    static void ResetStatics();
    static const bool s_resetRegistered;
    static inline engine::Ref<ItemManager> m_instance;
    static inline bool m_pause = false;

    void _CreateEnemyMineral(const engine::Vector3& _pos, double _mineral, int _mineralPerCoin,
                             int _maxCoinNum, bool _auto);
    void _CreateBonusMineral(const engine::Vector3& _pos, float _radius, double _mineral, int _coinNum,
                             bool _immediate);
    void _CreateEnemyBattery(const engine::Vector3& _pos, int _battery, int _objectNum);
    void _CreateBonusBattery(const engine::Vector3& _pos, float _radius, int _battery, bool _immediate);
    void _CreateEnemySkillPoint(const engine::Vector3& _pos, int _skillPoint);
    Module* _CreateEnemyModule(const engine::Vector3& _pos);
    void _CreateEnemyMemory(const engine::Vector3& _pos);

    Mineral* InstantiateMineral();
    Battery* InstantiateBattery();
    template <class T>
    T* InstantiatePresent(IdleList& _list, const std::shared_ptr<engine::ObjectTemplate>& _prefab);
    template <class T>
    T* Take(IdleList& _list, const std::shared_ptr<engine::ObjectTemplate>& _prefab,
            const engine::Ref<engine::GameObject>& _parent);
    static void GiveBack(IdleList ItemManager::*_list, engine::GameObject* _go);

    // A random row of the scatter table; its direction goes to workPos.
    const Data& DrawEntry();
    engine::Vector3 TargetOf(const engine::Ref<engine::GameObject>& _target) const;
    void MakeInitialMinerals();
    void OnBeginWarp();

    IdleList m_emptyMineralList;
    IdleList m_emptyBatteryList;
    IdleList m_emptySkillPointList;
    IdleList m_emptyMemoryList;
    IdleList m_emptyModuleList;
    engine::Vector3 workPos{};
};

}  // namespace zuGame
