#pragma once
// Makes scene objects from named templates and keeps pools of reusable copies for the templates
// made often. A pooled copy is named exactly like its template; plain copies carry the engine's
// copy name and are simply destroyed when given back. A pool keeps the indexes of its idle entries
// in a min-heap, so a request takes the first idle entry without walking the ones in use, and the
// factory maps each copy to its entry, so giving a copy back finds it without a name look-up.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/Engine.h"
#include "framework/zuGlobalBehaviour.h"

namespace zuSystem {

class zuPrefabFactory : public zuGlobalBehaviour<zuPrefabFactory> {
public:
    struct Data {
        std::shared_ptr<engine::ObjectTemplate> prefab;
        bool isCache = false;
        std::int32_t initailCacheNum = 0;
    };
    struct CacheData {
        engine::Ref<engine::GameObject> go;
        bool alive = false;
    };

    // Editor-set: the templates the factory knows, in order.
    std::vector<Data> prefabDataList;

    void Awake() override;

    // An active copy of the template named `_key` (pooled when the template is, or `_cache`), or
    // none for a name not in the list. Works on the global instance whichever instance it is
    // called on.
    engine::GameObject* Instantiate(const std::string& _key, bool _cache = false);
    // Takes an object back: idles a pooled copy (and with `_cache` drops it from its pool),
    // destroys anything else. Objects already being destroyed are left alone.
    void Destroy(engine::GameObject* _go, bool _cache = false);
    const Data& SearchData(const std::string& _key) const;

    // The empty entry returned for a name that is not in the list.
    static const Data s_errorData;
    static inline bool initialized = false;

private:
    // One pool per pooled template name, its entries in creation order.
    struct Pool {
        std::string key;
        std::vector<CacheData> entries;
        std::vector<std::uint32_t> idle;  // min-heap of the idle entries' indexes
    };
    struct Place {
        Pool* pool;
        std::uint32_t index;
    };

    CacheData _Instantiate(const engine::ObjectTemplate& _prefab, bool _alive);
    engine::GameObject* InstantiateHere(const std::string& _key, bool _cache);
    void DestroyHere(engine::GameObject* _go, bool _cache);
    Pool& PoolOf(const std::string& key);
    void Append(Pool& pool, const CacheData& entry);
    // The entry holding this live copy, or none.
    Place* Locate(const engine::GameObject* go);
    void RemoveEntry(Pool& pool, std::uint32_t index);

    struct Known {
        Data data;
        // Its pool once it has one; pools never leave the table, so the place holds.
        Pool* pool = nullptr;
    };

    std::unordered_map<std::string, Known> m_prefabTable;
    std::map<std::string, Pool> m_cacheTable;
    // Keyed by address and checked against the entry's handle, so a stale key never matches.
    std::unordered_map<const engine::GameObject*, Place> m_entryOf;
};

}  // namespace zuSystem
