#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/ActiveSet.h"

namespace {

struct Member {
    explicit Member(std::string n) : name(std::move(n)) {}
    std::string name;
    int slot = -1;
    std::function<void()> onStep;
};

using Set = engine::ActiveSet<Member>;

std::vector<std::string> Walk(Set& set) {
    std::vector<std::string> stepped;
    set.ForEach([&](Member& m) {
        stepped.push_back(m.name);
        if (m.onStep) m.onStep();
    });
    return stepped;
}

// Members leave and join from inside the walk: one that left before its turn is skipped, one that
// joined waits for the next walk, and the holes close once the walk is over.
TEST(ActiveSetTest, AWalkSeesTheMembersItBeganWithThatHaveNotLeft) {
    Set set;
    Member a{"a"}, b{"b"}, c{"c"}, d{"d"}, late{"late"};
    for (Member* m : {&a, &b, &c, &d}) set.Join(m, m->slot);
    a.onStep = [&] {
        set.Leave(c.slot);
        set.Join(&late, late.slot);
        set.Join(&c, c.slot);
    };
    b.onStep = [&] { set.Leave(b.slot); };
    EXPECT_EQ(Walk(set), (std::vector<std::string>{"a", "b", "d"}));
    EXPECT_EQ(set.size(), 4u);
    a.onStep = nullptr;
    EXPECT_EQ(Walk(set), (std::vector<std::string>{"a", "d", "late", "c"}));
    EXPECT_EQ((std::vector<int>{a.slot, b.slot, c.slot, d.slot, late.slot}),
              (std::vector<int>{0, -1, 3, 1, 2}));
}

// A walk inside a walk leaves its holes for the outer one to close, which goes on from its place.
TEST(ActiveSetTest, ANestedWalkKeepsTheOuterWalksPlaces) {
    Set set;
    Member a{"a"}, b{"b"}, c{"c"};
    for (Member* m : {&a, &b, &c}) set.Join(m, m->slot);
    std::vector<std::string> inner;
    bool nested = false;
    b.onStep = [&] {
        if (nested) return;
        nested = true;
        set.Leave(a.slot);
        inner = Walk(set);
    };
    EXPECT_EQ(Walk(set), (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_EQ(inner, (std::vector<std::string>{"b", "c"}));
    EXPECT_EQ((std::vector<int>{a.slot, b.slot, c.slot}), (std::vector<int>{-1, 0, 1}));
    EXPECT_EQ(Walk(set), (std::vector<std::string>{"b", "c"}));
}

}  // namespace
