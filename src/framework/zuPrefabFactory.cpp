#include "framework/zuPrefabFactory.h"

#include "engine/core/Log.h"
#include "engine/core/StaticState.h"
#include "framework/zuGameObjectHelper.h"

namespace zuSystem {
namespace {
const bool kResetRegistered = engine::RegisterStaticReset([] { zuPrefabFactory::initialized = false; });

bool Usable(engine::GameObject* go) { return go && !go->IsPendingDestroy(); }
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
        if (!m_prefabTable.emplace(name, data).second) {
            engine::Log::Error("zuPrefabFactory: template '", name, "' is listed twice; the repeat is skipped");
            continue;
        }
        if (!data.isCache) continue;
        auto& pool = m_cacheTable[name];
        for (std::int32_t i = 0; i < data.initailCacheNum; ++i) {
            CacheData entry = _Instantiate(*data.prefab, false);
            if (!entry.go) continue;
            zuGameObjectHelper::SetParent(entry.go.get(), gameObject(), true);
            pool.push_back(entry);
        }
    }
    initialized = true;
}

const zuPrefabFactory::Data& zuPrefabFactory::SearchData(const std::string& _key) const {
    auto it = m_prefabTable.find(_key);
    return it == m_prefabTable.end() ? s_errorData : it->second;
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
    const Data& data = SearchData(_key);
    if (!data.prefab) return nullptr;
    engine::GameObject* go = nullptr;
    // A copy that destroys itself while waking gives none.
    if (data.isCache || _cache) {
        auto& pool = m_cacheTable[_key];
        CacheData* taken = nullptr;
        for (CacheData& entry : pool)
            if (!entry.alive) {
                entry.alive = true;
                taken = &entry;
                break;
            }
        // A dead entry stays marked in use and is never handed out again.
        if (taken && Usable(taken->go.get())) {
            go = taken->go.get();
        } else {
            pool.push_back(_Instantiate(*data.prefab, true));
            go = pool.back().go.get();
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
    const std::string key = _go->name();
    auto it = m_cacheTable.find(key);
    if (it == m_cacheTable.end()) {
        engine::Destroy(_go);
        return;
    }
    // By index: the disable hooks may ask for copies and grow the pool (entries are only appended).
    std::vector<CacheData>& pool = it->second;
    for (std::size_t i = 0; i < pool.size(); ++i)
        if (pool[i].go.get() == _go) {
            zuGameObjectHelper::SafeSetActive(_go, false);
            pool[i].alive = false;
        }
    if (_cache) std::erase_if(pool, [&](const CacheData& entry) { return entry.go.get() == _go; });
}

}  // namespace zuSystem
