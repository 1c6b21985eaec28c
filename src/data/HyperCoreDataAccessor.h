#pragma once
// Live state of one hyper core.
namespace zuGame {

class HyperCoreDataAccessor {
public:
    // 0 = not built.
    int level = 0;
};

}  // namespace zuGame
