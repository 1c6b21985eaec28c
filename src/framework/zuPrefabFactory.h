#pragma once
// Makes scene objects from named templates and keeps pools of reusable copies for the templates
// made often. A pooled copy is named exactly like its template, which is how it finds its pool
// again; plain copies carry the engine's copy name and are simply destroyed when given back.
#include <map>
#include <memory>
#include <string>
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
    CacheData _Instantiate(const engine::ObjectTemplate& _prefab, bool _alive);
    engine::GameObject* InstantiateHere(const std::string& _key, bool _cache);
    void DestroyHere(engine::GameObject* _go, bool _cache);

    std::map<std::string, Data> m_prefabTable;
    std::map<std::string, std::vector<CacheData>> m_cacheTable;
};

}  // namespace zuSystem
