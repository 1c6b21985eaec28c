/*
 * Effects enter through the static call, which forwards to the registered manager; that instance
 * has the factory build the object, parents it and appends it to a list. The per-frame update
 * prunes the same list and disposes of what has finished, so callers need not destroy an effect
 * themselves.
 */
#include "stage/VfxPlayManager.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "framework/zuPrefabFactory.h"

namespace zuGame {

void VfxPlayManager::Awake() {
    // A second manager waking while the first is still referenced does not take its place.
    if (!m_instance) m_instance = this;
}

engine::GameObject* VfxPlayManager::InstantiateVFX(const std::string& _name) {
    VfxPlayManager* manager = m_instance.get();
    if (!manager) {
        engine::Log::Error("VfxPlayManager: no effect manager in the scene for \"", _name, "\"");
        return nullptr;
    }
    return manager->_InstantiateVFX(_name);
}

engine::GameObject* VfxPlayManager::_InstantiateVFX(const std::string& _name) {
    zuSystem::zuPrefabFactory* factory = zuSystem::zuPrefabFactory::Instance();
    engine::GameObject* go = factory ? factory->Instantiate(_name) : nullptr;
    if (!go) {
        // A template the factory does not hold it names itself.
        if (!factory || factory->SearchData(_name).prefab)
            engine::Log::Warning("VfxPlayManager: no effect made from \"", _name, "\"; skipped");
        return nullptr;
    }
    if (engine::GameObject* parent = m_vfxParent.get())
        go->transform()->SetParent(parent->transform(), false);
    m_vfxList.push_back({go, go->GetComponent<engine::ParticleSystem>()});
    return go;
}

void VfxPlayManager::Update() {
    // The predicate also disposes of the object, which works because erase_if tests each entry
    // exactly once.
    std::erase_if(m_vfxList, [](const Entry& e) {
        // Playing particles are a live object's: most entries need no other look-up.
        const engine::ParticleSystem* particles = e.particles.get();
        if (particles && particles->IsAlive(true)) return false;
        engine::GameObject* go = e.go.get();
        // The object was already destroyed elsewhere, so only its entry is dropped.
        if (!go) return true;
        // Found only for a finished effect: most frames none finishes.
        if (zuSystem::zuPrefabFactory* factory = zuSystem::zuPrefabFactory::Instance())
            factory->Destroy(go);
        else
            engine::Destroy(go);
        return true;
    });
}

}  // namespace zuGame
