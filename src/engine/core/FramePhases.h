#pragma once
// Named phases of the frame. The platform's own systems (skeletal animation, trigger contacts, UI
// layout, draw submission, end-of-frame read-back) register here instead of being written into
// Engine::Step. Guarantees:
// - A slot's phases run once a frame at that slot's fixed place in the frame order (Engine.h),
//   in the order they were added; the slots themselves never move.
// - A name is unique across all slots; adding a taken name is refused (false, logged).
// - A phase added while its slot runs first runs next frame; a phase removed (even by itself)
//   while its slot runs is skipped from then on and freed after the walk, never during its call.
// - Phases run inside the frame, so scene loads and destruction they ask for are deferred as from
//   any other frame step.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class FrameSlot : std::uint8_t {
    Animation,        // after step sequences: skeletal animation, particles (scaled time)
    TriggerContacts,  // after animation: trigger enter/exit
    Layout,           // after the after-frame steps: UI rectangles
    Draw,             // draw submission; the list is sorted and rendered right after
    EndOfFrame,       // after rendering, before end-of-frame destruction: screen read-back
};
inline constexpr std::size_t kFrameSlotCount = 5;

class FramePhases {
public:
    using Step = std::function<void()>;

    bool Add(FrameSlot slot, std::string name, Step step);
    // False when no phase has that name.
    bool Remove(std::string_view name);
    bool Has(std::string_view name) const;
    // The live phases of a slot, in running order.
    std::vector<std::string> Names(FrameSlot slot) const;

    void Run(FrameSlot slot);

private:
    struct Phase {
        std::string name;
        Step step;
        bool removed = false;
    };
    std::vector<std::unique_ptr<Phase>>& PhasesOf(FrameSlot slot) {
        return m_slots[static_cast<std::size_t>(slot)];
    }

    // Boxed, so a phase that adds another is not moved while it runs.
    std::vector<std::unique_ptr<Phase>> m_slots[kFrameSlotCount];
    int m_running = 0;
    bool m_holes = false;
};

}  // namespace engine
