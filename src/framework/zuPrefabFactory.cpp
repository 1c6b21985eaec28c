#include "framework/zuPrefabFactory.h"

#include <algorithm>
#include <functional>
#include <set>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/StaticState.h"
#include "framework/zuGameObjectHelper.h"

namespace zuSystem {
namespace {
// The names asked for that no entry holds, each logged once for the process.
std::set<std::string, std::less<>>& Unknown() {
    static std::set<std::string, std::less<>> names;
    return names;
}
const bool kResetRegistered = engine::RegisterStaticReset([] {
    zuPrefabFactory::initialized = false;
    Unknown().clear();
});

// A missing template makes nothing where the game expects a picture or an effect: named once, so a
// run's log finds it.
void ReportUnknown(const std::string& key) {
    if (Unknown().insert(key).second) engine::Log::Warning("no template for '", key, "'");
}

bool Usable(engine::GameObject* go) { return go && !go->IsPendingDestroy(); }

void PushIdle(std::vector<std::uint32_t>& heap, std::uint32_t index) {
    heap.push_back(index);
    std::push_heap(heap.begin(), heap.end(), std::greater<>());
}

std::uint32_t PopIdle(std::vector<std::uint32_t>& heap) {
    std::pop_heap(heap.begin(), heap.end(), std::greater<>());
    const std::uint32_t index = heap.back();
    heap.pop_back();
    return index;
}
}  // namespace

const zuPrefabFactory::Data zuPrefabFactory::s_errorData{};

void zuPrefabFactory::Awake() {
    if (initialized) return;
    for (const Data& data : prefabDataList) {
        // A broken entry is skipped; the entries after it still count.
        if (!data.prefab) {
            engine::Log::Error("zuPrefabFactory: an entry of the template list has no template; skipped");
            continue;
        }
        const std::string& name = data.prefab->name();
        if (!m_prefabTable.emplace(name, Known{data}).second) {
            engine::Log::Error("zuPrefabFactory: template '", name, "' is listed twice; the repeat is skipped");
            continue;
        }
        if (!data.isCache) continue;
        Pool& pool = PoolOf(name);
        for (std::int32_t i = 0; i < data.initailCacheNum; ++i) {
            CacheData entry = _Instantiate(*data.prefab, false);
            if (!entry.go) continue;
            zuGameObjectHelper::SetParent(entry.go.get(), gameObject(), true);
            Append(pool, entry);
        }
    }
    initialized = true;
}

const zuPrefabFactory::Data& zuPrefabFactory::SearchData(const std::string& _key) const {
    auto it = m_prefabTable.find(_key);
    return it == m_prefabTable.end() ? s_errorData : it->second.data;
}

zuPrefabFactory::CacheData zuPrefabFactory::_Instantiate(const engine::ObjectTemplate& _prefab, bool _alive) {
    engine::GameObject* go = engine::Engine::Current().Instantiate(_prefab, nullptr, false, &_prefab.name());
    if (go) go->SetActive(_alive);
    return {go, _alive};
}

engine::GameObject* zuPrefabFactory::Instantiate(const std::string& _key, bool _cache) {
    zuPrefabFactory* global = Instance();
    return global ? global->InstantiateHere(_key, _cache) : nullptr;
}

engine::GameObject* zuPrefabFactory::InstantiateHere(const std::string& _key, bool _cache) {
    auto known = m_prefabTable.find(_key);
    if (known == m_prefabTable.end() || !known->second.data.prefab) {
        ReportUnknown(_key);
        return nullptr;
    }
    const Data& data = known->second.data;
    engine::GameObject* go = nullptr;
    // A copy that destroys itself while waking gives none.
    if (data.isCache || _cache) {
        // Every shot asks: the template's entry keeps its pool instead of a second lookup by name.
        Pool*& kept = known->second.pool;
        if (!kept) kept = &PoolOf(_key);
        Pool& pool = *kept;
        if (!pool.idle.empty()) {
            CacheData& taken = pool.entries[PopIdle(pool.idle)];
            taken.alive = true;
            // A dead entry stays marked in use and is never handed out again.
            if (Usable(taken.go.get())) go = taken.go.get();
        }
        if (!go) {
            // Its hooks may already use the pool, so the entry is appended once it is made.
            const CacheData made = _Instantiate(*data.prefab, true);
            Append(pool, made);
            go = made.go.get();
        }
    } else {
        go = engine::Instantiate(*data.prefab);
    }
    if (!go) return nullptr;
    zuGameObjectHelper::SafeSetActive(go, true);
    return go;
}

void zuPrefabFactory::Destroy(engine::GameObject* _go, bool _cache) {
    if (zuPrefabFactory* global = Instance())
        global->DestroyHere(_go, _cache);
    else if (Usable(_go))
        engine::Destroy(_go);
}

void zuPrefabFactory::DestroyHere(engine::GameObject* _go, bool _cache) {
    if (!Usable(_go)) return;
    // A copy its user renamed no longer matches its pool and counts as an object of its new name.
    const Place* place = Locate(_go);
    if (!place || _go->name() != place->pool->key) {
        // An object named like a pool but not in it is left alone; anything else is destroyed.
        if (!m_cacheTable.contains(_go->name())) engine::Destroy(_go);
        return;
    }
    zuGameObjectHelper::SafeSetActive(_go, false);
    // The disable hooks may have grown the pool, given this copy back or destroyed it meanwhile.
    Place* now = Locate(_go);
    if (!now) return;
    Pool& pool = *now->pool;
    const std::uint32_t index = now->index;
    if (pool.entries[index].alive) {
        pool.entries[index].alive = false;
        PushIdle(pool.idle, index);
    }
    if (_cache) RemoveEntry(pool, index);
}

zuPrefabFactory::Pool& zuPrefabFactory::PoolOf(const std::string& key) {
    auto [it, made] = m_cacheTable.try_emplace(key);
    if (made) it->second.key = key;
    return it->second;
}

void zuPrefabFactory::Append(Pool& pool, const CacheData& entry) {
    const auto index = static_cast<std::uint32_t>(pool.entries.size());
    pool.entries.push_back(entry);
    if (engine::GameObject* go = entry.go.get()) m_entryOf[go] = {&pool, index};
    if (!entry.alive) PushIdle(pool.idle, index);
}

zuPrefabFactory::Place* zuPrefabFactory::Locate(const engine::GameObject* go) {
    auto it = m_entryOf.find(go);
    if (it == m_entryOf.end()) return nullptr;
    const Place& place = it->second;
    const bool holds =
        place.index < place.pool->entries.size() && place.pool->entries[place.index].go.get() == go;
    return holds ? &it->second : nullptr;
}

void zuPrefabFactory::RemoveEntry(Pool& pool, std::uint32_t index) {
    if (engine::GameObject* go = pool.entries[index].go.get()) m_entryOf.erase(go);
    pool.entries.erase(pool.entries.begin() + index);
    for (auto i = index; i < pool.entries.size(); ++i)
        if (engine::GameObject* go = pool.entries[i].go.get()) m_entryOf[go].index = i;
    std::erase(pool.idle, index);
    for (std::uint32_t& idle : pool.idle)
        if (idle > index) --idle;
    std::make_heap(pool.idle.begin(), pool.idle.end(), std::greater<>());
}

}  // namespace zuSystem
