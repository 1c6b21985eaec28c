#pragma once
// The active members of one per-frame system (animations, particle effects, trails, canvases), in
// the order they joined. A walk covers the members as they were when it began: one that joins
// meanwhile is first stepped next frame, one that leaves is skipped at once. The set empties
// itself as its members go (each leaves when disabled or destroyed), so it needs no reset of its
// own, and it closes its holes itself once they outnumber the members, so a set that is seldom
// walked (trails in a run that draws nothing) stays as small as its members.
#include <cstddef>
#include <vector>

namespace engine {

template <class T>
class ActiveSet {
public:
    // `slot` is the member's own record of its place: -1 while it is not in the set.
    void Join(T* member, int& slot) {
        if (slot >= 0) return;
        slot = static_cast<int>(m_members.size());
        m_members.push_back({member, &slot});
    }
    void Leave(int& slot) {
        if (slot < 0) return;
        m_members[static_cast<std::size_t>(slot)] = {nullptr, nullptr};
        ++m_holes;
        slot = -1;
        if (m_holes * 2 > m_members.size()) Compact();
    }
    template <class F>
    void ForEach(F&& step) {
        ++m_walking;
        // During a walk the list only grows (leaving leaves a hole), so the first n stay in it.
        const std::size_t n = m_members.size();
        for (std::size_t i = 0; i < n; ++i)
            if (T* member = m_members[i].member) step(*member);
        --m_walking;
        Compact();
    }
    std::size_t size() const { return m_members.size() - m_holes; }

private:
    struct Member {
        T* member;
        int* slot;
    };
    void Compact() {
        if (m_walking > 0 || m_holes == 0) return;
        std::erase_if(m_members, [](const Member& m) { return m.member == nullptr; });
        m_holes = 0;
        for (std::size_t i = 0; i < m_members.size(); ++i) *m_members[i].slot = static_cast<int>(i);
    }

    std::vector<Member> m_members;
    std::size_t m_holes = 0;
    int m_walking = 0;
};

}  // namespace engine
