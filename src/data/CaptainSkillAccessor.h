#pragma once
// Live state of one captain skill.
namespace zuGame {

class CaptainSkillAccessor {
public:
    // 0 = not learned.
    int level = 0;

    void Reset() { *this = CaptainSkillAccessor(); }
};

}  // namespace zuGame
