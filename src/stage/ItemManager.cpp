/*
 * Turns amounts of coins, batteries and other pick-ups into objects in the stage and takes
 * collected objects back for reuse. Each static create call goes to the registered manager, which
 * checks the pause flag, divides the amount, takes objects from an idle list or a template,
 * positions them and starts their motion. Collected objects come back through GiveBack to the end
 * of their list. DrawEntry leaves its direction in the shared workPos, which has to be used before
 * the next draw. A warp empties the world and the idle lists, then stocks coins again.
 */
#include "stage/ItemManager.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <utility>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/StaticState.h"
#include "framework/zuEvent.h"
#include "framework/zuPrefabFactory.h"
#include "rules/GameEvents.h"
#include "stage/Battery.h"
#include "stage/Memory.h"
#include "stage/Mineral.h"
#include "stage/Module.h"
#include "stage/SkillPoint.h"

namespace zuGame {
namespace {

// Objects leave this far along their scatter direction.
constexpr float kScatterDistance = 0.3f;
// Bounds in seconds of the random wait of reward coins and batteries that are not immediate, so a
// cloud leaves spread out.
constexpr float kMinLoopWait = 0.1f;
constexpr float kMaxLoopWait = 0.8f;
constexpr int kBonusCoinsDefault = 8;
constexpr double kBonusMineralPerCoin = 5;
constexpr int kBonusBatteryMaxObjects = 10;
// Both the threshold and the divisor: up to 20 batteries each object but the last carries 1, above
// that a twentieth of the total, rounded down.
constexpr int kBonusBatteryPerObjectDivisor = 20;
// Enemy coin drops of more coins than this burst out faster.
constexpr int kFastBurstCoins = 10;

// Not symmetric: the rows pointing right have 2.0, their mirrors on the left 3.0.
float MaxPowerOf(std::size_t k) {
    // Each row stands for 10 degrees, so rows 0 to 3 cover 0 to 30 degrees, rows 8 to 10 straight
    // up and rows 26 to 28 straight down.
    if (k <= 3) return 2.0f;
    if (k <= 7) return 3.0f;
    if (k <= 10) return 2.5f;
    if (k <= 25) return 3.0f;
    if (k <= 28) return 2.0f;
    if (k <= 34) return 3.0f;
    return 2.0f;
}

// Row k points k x 10 degrees.
template <std::size_t... K>
std::array<ItemManager::Data, ItemManager::kAngleNum> BuildAngleDatas(std::index_sequence<K...>) {
    // The pack expands to one Data per row, in order; row 9, for example, gets pi / 2, straight
    // up. The lower speed bound is 1.2 in every row.
    return {ItemManager::Data(static_cast<float>(static_cast<double>(K) * std::numbers::pi / 18.0), 1.2f,
                              MaxPowerOf(K))...};
}

// `_total` split over `_count` objects: each but the last carries `_each`, the last the rest, so
// the objects always add up to the total.
template <class Amount, class F>
void Split(Amount _total, int _count, Amount _each, F&& _hand) {
    // 23 over 3 objects with a share of 8 hands out 8, 8 and 7. Rounding in the share therefore
    // never changes the sum, but the last object can differ clearly from the others.
    for (int i = 0; i < _count; ++i) {
        if (i == _count - 1) {
            _hand(_total);
        } else {
            _hand(_each);
            _total -= _each;
        }
    }
}

// An object already being destroyed is left alone. Without a prefab factory the engine destroys
// the object directly.
void GiveToFactory(engine::GameObject* _go) {
    if (!_go || _go->IsPendingDestroy()) return;
    if (zuSystem::zuPrefabFactory* factory = zuSystem::zuPrefabFactory::Instance())
        factory->Destroy(_go);
    else
        engine::Destroy(_go);
}

}  // namespace

// The flag exists for its initialiser, which registers ResetStatics during static initialisation.
const bool ItemManager::s_resetRegistered = engine::RegisterStaticReset(&ItemManager::ResetStatics);

// Clears the pause as well as the instance, so a stage that ended paused does not block drops
// after the reset.
void ItemManager::ResetStatics() {
    m_instance = {};
    m_pause = false;
}

const std::array<ItemManager::Data, ItemManager::kAngleNum>& ItemManager::angleDatas() {
    // Built on the first call and shared from then on; callers get a reference to the same table.
    static const std::array<Data, kAngleNum> m_angleDatas =
        BuildAngleDatas(std::make_index_sequence<kAngleNum>{});
    return m_angleDatas;
}

void ItemManager::Awake() {
    // The first manager to wake serves the static calls; a later one does not replace it while
    // that reference holds.
    if (!m_instance) m_instance = this;
    // Never removed: the manager lives as long as the stage scene, and the bus holds it weakly.
    GameEvents::beginWarpEvent.AddListener(zuSystem::zuEvent<>::Callback::Of<&ItemManager::OnBeginWarp>(this),
                                           zuSystem::EventTime::Immediate);
    // Done in Awake so the idle list is stocked before the first drop asks for a coin.
    MakeInitialMinerals();
}

void ItemManager::MakeInitialMinerals() {
    if (!m_prefabMineral) {
        engine::Log::Error("ItemManager: no mineral template; coins are not made in advance");
        return;
    }
    engine::GameObject* parent = m_mineralParent.get();
    for (int i = 0; i < kInitialMineralNum; ++i) {
        // New coins go straight into the idle list: Mineral::Awake has switched off their collider
        // and sprite, so they stay unseen until played.
        engine::GameObject* go = engine::Engine::Current().Instantiate(
            *m_prefabMineral, parent ? parent->transform() : nullptr, false);
        if (go) m_emptyMineralList.push_back(go);
    }
}

// Static facade.

void ItemManager::CreateEnemyMineral(const engine::Vector3& _pos, double _mineral, int _mineralPerCoin,
                                     int _maxCoinNum, bool _auto) {
    if (ItemManager* manager = m_instance.get())
        manager->_CreateEnemyMineral(_pos, _mineral, _mineralPerCoin, _maxCoinNum, _auto);
}

void ItemManager::CreateBonusMineralByWorldPos(const engine::Vector3& _pos, float _radius, double _mineral,
                                               int _coinNum, bool _immediate) {
    if (ItemManager* manager = m_instance.get())
        manager->_CreateBonusMineral(_pos, _radius, _mineral, _coinNum, _immediate);
}

void ItemManager::CreateEnemyBattery(const engine::Vector3& _pos, int _battery, int _objectNum) {
    if (ItemManager* manager = m_instance.get()) manager->_CreateEnemyBattery(_pos, _battery, _objectNum);
}

void ItemManager::CreateBonusBatteryByWorldPos(const engine::Vector3& _pos, float _radius, int _battery,
                                               bool _immediate) {
    if (ItemManager* manager = m_instance.get())
        manager->_CreateBonusBattery(_pos, _radius, _battery, _immediate);
}

void ItemManager::CreateEnemySkillPoint(const engine::Vector3& _pos, int _skillPoint) {
    if (ItemManager* manager = m_instance.get()) manager->_CreateEnemySkillPoint(_pos, _skillPoint);
}

// Null can mean no manager, a paused stage or no usable template, so the caller has to check
// before calling Setup on the result.
Module* ItemManager::CreateEnemyModule(const engine::Vector3& _pos) {
    ItemManager* manager = m_instance.get();
    return manager ? manager->_CreateEnemyModule(_pos) : nullptr;
}

void ItemManager::CreateEnemyMemory(const engine::Vector3& _pos) {
    if (ItemManager* manager = m_instance.get()) manager->_CreateEnemyMemory(_pos);
}

// The member pointer names the list, so the checks here serve every kind of pick-up and the
// instance is looked up in one place.
void ItemManager::GiveBack(IdleList ItemManager::*_list, engine::GameObject* _go) {
    ItemManager* manager = m_instance.get();
    if (!manager || !_go || _go->IsPendingDestroy()) return;
    IdleList& list = manager->*_list;
    // One entry per object, or it would be handed out twice.
    if (std::any_of(list.begin(), list.end(), [_go](const auto& idle) { return idle.get() == _go; })) return;
    // Added at the back while Take removes from the front, so objects are reused in the order they
    // came back.
    list.push_back(_go);
}

void ItemManager::DestroyMineral(engine::GameObject* _go) {
    GiveBack(&ItemManager::m_emptyMineralList, _go);
}
void ItemManager::DestroyBattery(engine::GameObject* _go) {
    GiveBack(&ItemManager::m_emptyBatteryList, _go);
}
void ItemManager::DestroySkillPoint(engine::GameObject* _go) {
    GiveBack(&ItemManager::m_emptySkillPointList, _go);
}
void ItemManager::DestroyMemory(engine::GameObject* _go) {
    GiveBack(&ItemManager::m_emptyMemoryList, _go);
}
void ItemManager::DestroyModule(engine::GameObject* _go) {
    GiveBack(&ItemManager::m_emptyModuleList, _go);
}

// Taking objects.

template <class T>
T* ItemManager::Take(IdleList& _list, const std::shared_ptr<engine::ObjectTemplate>& _prefab,
                     const engine::Ref<engine::GameObject>& _parent) {
    // The object idle longest; entries destroyed meanwhile are dropped.
    while (!_list.empty()) {
        // The entry leaves the list before it is checked, so each pass shortens the list and the
        // loop must end.
        engine::GameObject* go = _list.front().get();
        _list.pop_front();
        if (!go || go->IsPendingDestroy()) continue;
        if (T* item = go->GetComponent<T>()) return item;
    }
    // Reached only when the idle list has run out of usable objects; from here a new one is made.
    if (!_prefab) {
        engine::Log::Error("ItemManager: a pick-up template is not set; nothing dropped");
        return nullptr;
    }
    engine::GameObject* parent = _parent.get();
    engine::GameObject* go =
        engine::Engine::Current().Instantiate(*_prefab, parent ? parent->transform() : nullptr, false);
    if (!go) return nullptr;
    T* item = go->GetComponent<T>();
    if (!item) {
        engine::Log::Error("ItemManager: template '", _prefab->name(), "' carries no pick-up of its kind");
        // The new object is of no use without the component, so it is destroyed, and the null item
        // is returned as for the other failures.
        engine::Destroy(go);
    }
    return item;
}

Mineral* ItemManager::InstantiateMineral() {
    return Take<Mineral>(m_emptyMineralList, m_prefabMineral, m_mineralParent);
}

Battery* ItemManager::InstantiateBattery() {
    return Take<Battery>(m_emptyBatteryList, m_prefabBattery, m_batteryParent);
}

template <class T>
T* ItemManager::InstantiatePresent(IdleList& _list, const std::shared_ptr<engine::ObjectTemplate>& _prefab) {
    return Take<T>(_list, _prefab, m_presentParent);
}

const ItemManager::Data& ItemManager::DrawEntry() {
    // The range includes both ends, so kAngleNum - 1 is the last valid index, 35.
    const Data& entry =
        angleDatas()[static_cast<std::size_t>(engine::Random::RangeInclusive(0, kAngleNum - 1))];
    // A unit vector in the plane; callers scale it, and the next draw overwrites it.
    workPos = {std::cos(entry.angle), std::sin(entry.angle), 0};
    return entry;
}

// Without a counter object the aim falls back to the world origin.
engine::Vector3 ItemManager::TargetOf(const engine::Ref<engine::GameObject>& _target) const {
    const engine::GameObject* target = _target.get();
    return target ? target->transform()->position() : engine::Vector3{};
}

// Creating.

void ItemManager::_CreateEnemyMineral(const engine::Vector3& _pos, double _mineral, int _mineralPerCoin,
                                      int _maxCoinNum, bool _auto) {
    if (m_pause) return;
    // The wallet must never take a non-finite amount.
    if (!std::isfinite(_mineral)) {
        engine::Log::Error("ItemManager: a drop of ", _mineral, " minerals is refused");
        return;
    }
    double a = std::nearbyint(_mineral);
    // At least one coin, each worth at least 1.
    const double perCoin = std::max(1, _mineralPerCoin);
    // 23 minerals at 10 per coin give ceil(2.3) = 3 coins. An amount that rounds to 0 still gives
    // one coin.
    const double wanted = std::max(1.0, std::ceil(a / perCoin));
    // Clamped while still a double, because converting a value beyond the int range would be
    // undefined. The inner max keeps the upper bound from falling below the lower one.
    const int n = static_cast<int>(std::clamp(wanted, 1.0, static_cast<double>(std::max(1, _maxCoinNum))));
    // Rounded to a whole number of minerals; the last coin takes up the difference, as in 8, 8 and
    // 7 for 23 over 3.
    const double each = std::nearbyint(a / n);
    const engine::Vector3 target = TargetOf(m_mineralTargetObject);
    Split(a, n, each, [&](double amount) {
        Mineral* coin = InstantiateMineral();
        // Leaves the lambda for this coin only; Split carries on with the next share.
        if (!coin) return;
        const Data& entry = DrawEntry();
        // Serves as both the starting offset and the heading. Its length of 0.3 also scales the
        // distance of the coin's burst.
        const engine::Vector3 offset = workPos * kScatterDistance;
        coin->transform()->SetPosition(_pos + offset);
        coin->mineral(amount);
        coin->Setup(target, offset);
        // Has to come after Setup, which clears the followed object.
        coin->Follow(m_mineralTargetObject);
        // The test looks at the cap, not at the number of coins made. For a row with bounds 1.2
        // and 3.0 the speed is 1.8 to 3.0 above the limit and 0.6 to 1.5 otherwise.
        const float speed = _maxCoinNum > kFastBurstCoins
                                ? engine::Random::Range(1.5f * entry.minPower, entry.maxPower)
                                : engine::Random::Range(0.5f * entry.minPower, 0.5f * entry.maxPower);
        if (_auto)
            coin->PlayAuto(speed);
        else
            coin->PlayIn(speed);
    });
}

void ItemManager::_CreateBonusMineral(const engine::Vector3& _pos, float _radius, double _mineral,
                                      int _coinNum, bool _immediate) {
    if (m_pause) return;
    if (!std::isfinite(_mineral)) {
        engine::Log::Error("ItemManager: a reward of ", _mineral, " minerals is refused");
        return;
    }
    // Zero is a valid request and selects the default maximum below; only negative counts stop
    // here.
    if (_coinNum < 0) return;
    const double a = std::nearbyint(_mineral);
    const int most = _coinNum == 0 ? kBonusCoinsDefault : _coinNum;
    // With the default maximum, 23 minerals at 5 per coin give ceil(4.6) = 5 coins: four of 5 and
    // a last one of 3.
    const double wanted = std::max(1.0, std::ceil(a / kBonusMineralPerCoin));
    const int n = static_cast<int>(std::clamp(wanted, 1.0, static_cast<double>(most)));
    const double each = std::nearbyint(a / n);
    const engine::Vector3 target = TargetOf(m_mineralTargetObject);
    Split(a, n, each, [&](double amount) {
        Mineral* coin = InstantiateMineral();
        if (!coin) return;
        // The two axes are drawn independently, so the cloud fills a square with sides of twice
        // the radius, not a disc.
        const float x = engine::Random::Range(-_radius, _radius);
        const float y = engine::Random::Range(-_radius, _radius);
        // A local position, relative to the coins' parent, whereas enemy drops are placed in world
        // space.
        coin->transform()->SetLocalPosition(_pos + engine::Vector3{x, y, 0});
        // Called for the direction it leaves in workPos; the speed bounds are not used, since
        // neither PlayOut nor PlayLoop takes a speed.
        DrawEntry();
        coin->mineral(amount);
        coin->Setup(target, workPos.Normalized());
        coin->Follow(m_mineralTargetObject);
        if (_immediate)
            coin->PlayOut();
        else
            coin->PlayLoop(engine::Random::Range(kMinLoopWait, kMaxLoopWait));
    });
}

void ItemManager::_CreateEnemyBattery(const engine::Vector3& _pos, int _battery, int _objectNum) {
    if (m_pause) return;
    // Without an explicit object count there is one object per battery, and the share below
    // becomes 1.
    const int n = _objectNum > 0 ? _objectNum : _battery;
    if (n <= 0) return;
    const engine::Vector3 target = TargetOf(m_batteryTargetObject);
    // Integer division rounds down, so 7 batteries in 3 objects become 2, 2 and 3.
    Split(_battery, n, _battery / n, [&](int amount) {
        Battery* battery = InstantiateBattery();
        if (!battery) return;
        const Data& entry = DrawEntry();
        const engine::Vector3 placed = _pos + workPos * kScatterDistance;
        battery->transform()->SetPosition(placed);
        // The difference is the scatter offset again, so the battery heads away from the enemy.
        battery->Setup(target, placed - _pos);
        battery->Follow(m_batteryTargetObject);
        // Batteries receive their amount with the play call, unlike coins, which have it set
        // beforehand.
        battery->PlayIn(engine::Random::Range(entry.minPower, entry.maxPower), amount);
    });
}

void ItemManager::_CreateBonusBattery(const engine::Vector3& _pos, float _radius, int _battery,
                                      bool _immediate) {
    if (m_pause) return;
    const int perObject =
        _battery > kBonusBatteryPerObjectDivisor ? _battery / kBonusBatteryPerObjectDivisor : 1;
    // With 47 batteries the share is 47 / 20 = 2 and the count 10, so nine objects carry 2 and the
    // last carries 29. With 5 there are five objects of 1.
    const int n = std::min(kBonusBatteryMaxObjects, _battery);
    if (n <= 0) return;
    const engine::Vector3 target = TargetOf(m_batteryTargetObject);
    Split(_battery, n, perObject, [&](int amount) {
        Battery* battery = InstantiateBattery();
        if (!battery) return;
        const float x = engine::Random::Range(-_radius, _radius);
        const float y = engine::Random::Range(-_radius, _radius);
        battery->transform()->SetLocalPosition(_pos + engine::Vector3{x, y, 0});
        DrawEntry();
        battery->Setup(target, workPos.Normalized());
        battery->Follow(m_batteryTargetObject);
        if (_immediate)
            battery->PlayOut(amount);
        else
            battery->PlayLoop(engine::Random::Range(kMinLoopWait, kMaxLoopWait), amount);
    });
}

void ItemManager::_CreateEnemySkillPoint(const engine::Vector3& _pos, int _skillPoint) {
    if (m_pause || _skillPoint <= 0) return;
    for (int i = 0; i < _skillPoint; ++i) {
        SkillPoint* item = InstantiatePresent<SkillPoint>(m_emptySkillPointList, m_prefabSkillPoint);
        // Ends the whole drop, so a missing template is logged once and not again for every
        // remaining point.
        if (!item) return;
        const Data& entry = DrawEntry();
        const engine::Vector3 offset = workPos * kScatterDistance;
        item->transform()->SetPosition(_pos + offset);
        item->dir(offset);
        item->PlayIn(engine::Random::Range(entry.minPower, entry.maxPower));
    }
}

Module* ItemManager::_CreateEnemyModule(const engine::Vector3& _pos) {
    if (m_pause) return nullptr;
    Module* item = InstantiatePresent<Module>(m_emptyModuleList, m_prefabModule);
    if (!item) return nullptr;
    // Modules and memories always sit at z 0.
    const engine::Vector3 base{_pos.x, _pos.y, 0};
    const Data& entry = DrawEntry();
    const engine::Vector3 offset = workPos * kScatterDistance;
    item->transform()->SetPosition(base + offset);
    item->dir(offset);
    item->PlayIn(engine::Random::Range(entry.minPower, entry.maxPower));
    // Already placed and moving; the caller sets which module it is afterwards, and that is read
    // only on a tap.
    return item;
}

void ItemManager::_CreateEnemyMemory(const engine::Vector3& _pos) {
    if (m_pause) return;
    Memory* item = InstantiatePresent<Memory>(m_emptyMemoryList, m_prefabMemory);
    if (!item) return;
    // Drops the enemy's depth, as for modules, so the item does not inherit its z.
    const engine::Vector3 base{_pos.x, _pos.y, 0};
    const Data& entry = DrawEntry();
    const engine::Vector3 offset = workPos * kScatterDistance;
    item->transform()->SetPosition(base + offset);
    item->dir(offset);
    item->PlayIn(engine::Random::Range(entry.minPower, entry.maxPower));
}

void ItemManager::OnBeginWarp() {
    // Coins and batteries still flying are the player's: paid before the world is cleared. Tap
    // items wait for a tap and go uncollected.
    // Copies of the child lists: the wallet's events run inside each credit.
    if (engine::GameObject* parent = m_mineralParent.get())
        for (engine::Transform* child : std::vector(parent->transform()->children()))
            if (Mineral* coin = child->gameObject()->GetComponent<Mineral>()) coin->Credit();
    // Crediting has to come before the destruction below, because a coin whose object is pending
    // destruction no longer pays. Idle coins are children here too, but their Invalid state makes
    // the credit do nothing.
    if (engine::GameObject* parent = m_batteryParent.get())
        for (engine::Transform* child : std::vector(parent->transform()->children()))
            if (Battery* battery = child->gameObject()->GetComponent<Battery>()) battery->Credit();
    for (const engine::Ref<engine::GameObject>& parent :
         {m_mineralParent, m_batteryParent, m_presentParent}) {
        engine::GameObject* go = parent.get();
        if (!go) continue;
        // A copy, so the loop does not depend on the parent's child list staying unchanged while
        // objects are being destroyed.
        const std::vector<engine::Transform*> children = go->transform()->children();
        for (engine::Transform* child : children) GiveToFactory(child->gameObject());
    }
    // The idle objects sat under the same parents and have just been given up, and the coins
    // credited above have rejoined their list, so no entry may be kept.
    m_emptyMineralList.clear();
    m_emptyBatteryList.clear();
    m_emptySkillPointList.clear();
    m_emptyMemoryList.clear();
    m_emptyModuleList.clear();
    // Comes after the clearing, which would otherwise throw the new coins out of the list.
    MakeInitialMinerals();
}

}  // namespace zuGame
