#include "engine/core/ObjectStore.h"

#include <algorithm>
#include <utility>

#include "engine/core/Behaviour.h"
#include "engine/core/CallbackGuard.h"

namespace engine {

GameObject& ObjectStore::Adopt(std::unique_ptr<GameObject> go) {
    go->m_storeIndex = m_objects.size();
    m_objects.push_back(std::move(go));
    return *m_objects.back();
}

void ObjectStore::Free(GameObject& go) {
    const std::size_t index = go.m_storeIndex;
    std::swap(m_objects[index], m_objects.back());
    m_objects[index]->m_storeIndex = index;
    m_objects.pop_back();
}

void ObjectStore::Register(Behaviour& b) {
    if (b.m_hasUpdate) {
        b.m_updateSlot = static_cast<std::int32_t>(m_updateList.size());
        m_updateList.push_back({&b, b.m_runnable && !b.m_updateIdle});
    }
    if (b.m_hasLateUpdate) {
        b.m_lateUpdateSlot = static_cast<std::int32_t>(m_lateUpdateList.size());
        m_lateUpdateList.push_back({&b, b.m_runnable});
    }
}

void ObjectStore::QueueStart(Behaviour& b) {
    if (b.m_startQueued) return;
    b.m_startQueued = true;
    m_startQueue.emplace_back(&b);
}

void ObjectStore::RunnableChanged(Behaviour& b) {
    if (b.m_updateSlot >= 0)
        m_updateList[static_cast<std::size_t>(b.m_updateSlot)].runnable = b.m_runnable && !b.m_updateIdle;
    if (b.m_lateUpdateSlot >= 0)
        m_lateUpdateList[static_cast<std::size_t>(b.m_lateUpdateSlot)].runnable = b.m_runnable;
}

void ObjectStore::Forget(Behaviour& b) {
    if (b.m_updateSlot >= 0) m_updateList[static_cast<std::size_t>(b.m_updateSlot)] = {nullptr, false};
    if (b.m_lateUpdateSlot >= 0)
        m_lateUpdateList[static_cast<std::size_t>(b.m_lateUpdateSlot)] = {nullptr, false};
    b.m_updateSlot = b.m_lateUpdateSlot = -1;
    ++m_holes;
}

void ObjectStore::RunStartHooks() {
    auto queue = std::move(m_startQueue);
    m_startQueue.clear();
    for (auto& ref : queue) {
        Behaviour* b = ref.get();
        if (!b) continue;
        b->m_startQueued = false;
        if (b->m_started || !b->m_activeAndEnabled || b->IsPendingDestroy()) continue;
        b->m_started = true;
        b->RefreshRunnable();
        CallbackGuard::Run(b, "Start", [b] { b->Start(); });
    }
}

void ObjectStore::RunUpdates() {
    const std::size_t n = m_updateList.size();
    WalkGuard walking(m_walkDepth);
    for (std::size_t i = 0;; ++i) {
        // The list stands still between calls: the resting behaviours are passed over in one run.
        const std::size_t end = std::min(n, m_updateList.size());
        const Step* steps = m_updateList.data();
        while (i < end && !steps[i].runnable) ++i;
        if (i >= end) break;
        Behaviour* b = steps[i].behaviour;
        CallbackGuard::Run(b, "Update", [b] { b->Update(); });
    }
}

void ObjectStore::RunLateUpdates() {
    const std::size_t n = m_lateUpdateList.size();
    WalkGuard walking(m_walkDepth);
    for (std::size_t i = 0;; ++i) {
        // The list stands still between calls: the resting behaviours are passed over in one run.
        const std::size_t end = std::min(n, m_lateUpdateList.size());
        const Step* steps = m_lateUpdateList.data();
        while (i < end && !steps[i].runnable) ++i;
        if (i >= end) break;
        Behaviour* b = steps[i].behaviour;
        CallbackGuard::Run(b, "LateUpdate", [b] { b->LateUpdate(); });
    }
}

void ObjectStore::Compact() {
    if (m_holes == 0 || m_walkDepth > 0) return;
    auto compact = [](std::vector<Step>& list, std::int32_t Behaviour::*slot) {
        std::size_t out = 0;
        for (const Step& step : list)
            if (step.behaviour) {
                step.behaviour->*slot = static_cast<std::int32_t>(out);
                list[out++] = step;
            }
        list.resize(out);
    };
    compact(m_updateList, &Behaviour::m_updateSlot);
    compact(m_lateUpdateList, &Behaviour::m_lateUpdateSlot);
    m_holes = 0;
}

}  // namespace engine
