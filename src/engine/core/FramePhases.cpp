/*
 * Keeps a list of named steps for each frame slot and runs a slot's list in the order of
 * registration. Names are unique across all slots. While any Run is in progress, Remove only marks
 * a phase, and the outermost Run erases the marked ones as it ends.
 */
#include "engine/core/FramePhases.h"

#include <algorithm>
#include <exception>

#include "engine/core/CallbackGuard.h"
#include "engine/core/Log.h"

namespace engine {

bool FramePhases::Add(FrameSlot slot, std::string name, Step step) {
    ENGINE_FAIL_RETURN(name.empty() || !step, false, "a frame phase needs a name and a step");
    // Has ignores marked phases, so a name can be registered again as soon as it is removed.
    ENGINE_FAIL_RETURN(Has(name), false, "a frame phase named '", name, "' is already registered");
    // Held by pointer, so the Phase that Run is executing stays put when the list grows.
    PhasesOf(slot).push_back(std::make_unique<Phase>(Phase{std::move(name), std::move(step)}));
    return true;
}

bool FramePhases::Remove(std::string_view name) {
    for (auto& phases : m_slots)
        for (auto& phase : phases)
            if (!phase->removed && phase->name == name) {
                phase->removed = true;
                m_holes = true;
                if (m_running == 0) {
                    std::erase_if(phases, [](const auto& p) { return p->removed; });
                    m_holes = false;
                }
                // Returning at once matters: the erase has invalidated the loop's iterators.
                return true;
            }
    return false;
}

bool FramePhases::Has(std::string_view name) const {
    for (const auto& phases : m_slots)
        for (const auto& phase : phases)
            if (!phase->removed && phase->name == name) return true;
    return false;
}

std::vector<std::string> FramePhases::Names(FrameSlot slot) const {
    std::vector<std::string> names;
    for (const auto& phase : m_slots[static_cast<std::size_t>(slot)])
        if (!phase->removed) names.push_back(phase->name);
    return names;
}

void FramePhases::Run(FrameSlot slot) {
    auto& phases = PhasesOf(slot);
    // Phases added during the run wait for the slot's next one: with n = 3, a fourth is not
    // reached.
    const std::size_t n = phases.size();
    ++m_running;
    // By index: a phase may add phases, which moves the list.
    for (std::size_t i = 0; i < n; ++i)
        if (Phase& phase = *phases[i]; !phase.removed) {
            // Catching here lets later phases run and m_running come back down.
            try {
                phase.step();
            } catch (...) {
                CallbackGuard::Report(nullptr, "frame phase " + phase.name, std::current_exception());
            }
        }
    --m_running;
    if (m_holes && m_running == 0) {
        for (auto& list : m_slots) std::erase_if(list, [](const auto& p) { return p->removed; });
        m_holes = false;
    }
}

}  // namespace engine
