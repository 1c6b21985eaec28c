/*
 * Pins down a set of container and callback helpers: emptiness checks, key and value lists,
 * moving, removing, resizing, swapping, shuffling and optional calls. Most tests work on small
 * literal lists whose full result is compared, so a wrong shift shows at once. The shuffle tests
 * instead predict the outcome by replaying the shared random generator from the same seed, which
 * makes the number and range of draws part of the contract.
 */
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <stdexcept>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/core/Random.h"
#include "framework/zuSyntaxHelper.h"

namespace {
using zuSystem::zuSyntaxHelper;
using Letters = std::vector<std::string>;

TEST(zuSyntaxHelper, IsNullOrEmptyOfNullEmptyAndFilled) {
    const std::string empty, filled = "a";
    // The cast selects the pointer overload, for which null counts as empty.
    EXPECT_TRUE(zuSyntaxHelper::IsNullOrEmpty(static_cast<const std::string*>(nullptr)));
    EXPECT_TRUE(zuSyntaxHelper::IsNullOrEmpty(&empty));
    EXPECT_FALSE(zuSyntaxHelper::IsNullOrEmpty(&filled));
    EXPECT_TRUE(zuSyntaxHelper::IsNullOrEmpty(empty));
    EXPECT_FALSE(zuSyntaxHelper::IsNullOrEmpty(filled));

    const std::vector<int> none, one{7};
    EXPECT_TRUE(zuSyntaxHelper::IsNullOrEmpty(static_cast<const std::vector<int>*>(nullptr)));
    EXPECT_TRUE(zuSyntaxHelper::IsNullOrEmpty(&none));
    EXPECT_FALSE(zuSyntaxHelper::IsNullOrEmpty(&one));
    EXPECT_FALSE(zuSyntaxHelper::IsNullOrEmpty(one));

    const std::map<int, int> noEntries;
    const std::unordered_map<std::string, int> oneEntry{{"k", 1}};
    EXPECT_TRUE(zuSyntaxHelper::IsNullOrEmpty(static_cast<const std::map<int, int>*>(nullptr)));
    EXPECT_TRUE(zuSyntaxHelper::IsNullOrEmpty(&noEntries));
    EXPECT_TRUE(zuSyntaxHelper::IsNullOrEmpty(noEntries));
    EXPECT_FALSE(zuSyntaxHelper::IsNullOrEmpty(&oneEntry));
}

TEST(zuSyntaxHelper, KeyAndValueListsFollowEnumerationOrder) {
    // Entered as 3, 1, 2 but enumerated by ascending key, so both lists come out in key order and
    // the same position in each belongs to the same entry.
    const std::map<int, std::string> byLevel{{3, "c"}, {1, "a"}, {2, "b"}};
    EXPECT_EQ(zuSyntaxHelper::KeyList(byLevel), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(zuSyntaxHelper::ValueList(byLevel), (Letters{"a", "b", "c"}));
    EXPECT_TRUE(zuSyntaxHelper::KeyList(std::map<int, int>{}).empty());
}

struct MoveCase {
    int from, to;
    Letters expected;
};

// The second index is the element's place in the finished list. For 0 to 2, "a" is taken out, "b"
// and "c" move down one, and "a" lands at index 2, giving b, c, a, d. For 3 to 1, "d" lands at
// index 1 while "b" and "c" move up. Equal indices change nothing.
TEST(zuSyntaxHelper, MoveAtItemShiftsTheElementsBetween) {
    const MoveCase cases[] = {
        {0, 2, {"b", "c", "a", "d"}}, {3, 1, {"a", "d", "b", "c"}}, {0, 3, {"b", "c", "d", "a"}},
        {3, 0, {"d", "a", "b", "c"}}, {2, 2, {"a", "b", "c", "d"}},
    };
    for (const MoveCase& c : cases) {
        Letters list{"a", "b", "c", "d"};
        zuSyntaxHelper::MoveAtItem(list, c.from, c.to);
        EXPECT_EQ(list, c.expected) << c.from << " -> " << c.to;
        Letters array{"a", "b", "c", "d"};
        zuSyntaxHelper::MoveAt(array, c.from, c.to);
        EXPECT_EQ(array, c.expected) << c.from << " -> " << c.to;
    }
}

TEST(zuSyntaxHelper, MoveAtHeadAndTail) {
    const Letters start{"a", "b", "c", "d"};
    Letters list = start;
    // The first element is already at the head and the last already at the tail, so neither call
    // changes the order.
    zuSyntaxHelper::MoveAtHead(list, 0);
    EXPECT_EQ(list, start);
    zuSyntaxHelper::MoveAtTail(list, 3);
    EXPECT_EQ(list, start);
    zuSyntaxHelper::MoveAtHead(list, 2);
    EXPECT_EQ(list, (Letters{"c", "a", "b", "d"}));
    // Works on the result of the previous move: "c", now at index 0, goes to the end and the
    // others close up.
    zuSyntaxHelper::MoveAtTail(list, 0);
    EXPECT_EQ(list, (Letters{"a", "b", "d", "c"}));
}

TEST(zuSyntaxHelper, RemoveAtShiftsDownAndNullsTheLastSlot) {
    int a = 1, b = 2, c = 3;
    std::vector<int*> array{&a, &b, &c};
    // The size stays at three: later elements move down one and the freed last slot becomes null.
    zuSyntaxHelper::RemoveAt(array, 0);
    EXPECT_EQ(array, (std::vector<int*>{&b, &c, nullptr}));
    // Nothing follows the last index, so the call only nulls a slot that is already null.
    zuSyntaxHelper::RemoveAt(array, 2);
    EXPECT_EQ(array, (std::vector<int*>{&b, &c, nullptr}));
    // Drops c; the null behind it moves down, leaving two null slots.
    zuSyntaxHelper::RemoveAt(array, 1);
    EXPECT_EQ(array, (std::vector<int*>{&b, nullptr, nullptr}));
}

struct Record {
    // A default other than zero shows that added records are built by default construction and not
    // merely zeroed.
    int level = 7;
    std::vector<int> parts;
};

TEST(zuSyntaxHelper, ResizeAppendsNewRecordsOrDropsTheLast) {
    std::vector<Record> list{{1, {}}, {2, {}}};
    zuSyntaxHelper::Resize(list, 5);
    ASSERT_EQ(list.size(), 5u);
    EXPECT_EQ(list[0].level, 1);
    EXPECT_EQ(list[1].level, 2);
    for (std::size_t i = 2; i < 5; ++i) EXPECT_EQ(list[i].level, 7);

    list[4].level = 9;
    zuSyntaxHelper::Resize(list, 2);
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[1].level, 2);
}

TEST(zuSyntaxHelper, BadIndexOrCountThrowsAndLeavesTheContainerUnchanged) {
    const Letters start{"a", "b", "c"};
    Letters list = start;
    // With three elements the valid indices are 0 to 2, so 3 is the first one past the end. The
    // single comparison after all five calls holds only if each call checks its arguments before
    // it writes.
    EXPECT_THROW(zuSyntaxHelper::MoveAtItem(list, 0, 3), std::out_of_range);
    EXPECT_THROW(zuSyntaxHelper::MoveAtItem(list, -1, 1), std::out_of_range);
    EXPECT_THROW(zuSyntaxHelper::RemoveAt(list, 3), std::out_of_range);
    EXPECT_THROW(zuSyntaxHelper::Swap(list, 1, 5), std::out_of_range);
    EXPECT_THROW(zuSyntaxHelper::Resize(list, -1), std::out_of_range);
    EXPECT_EQ(list, start);
}

TEST(zuSyntaxHelper, SwapExchangesTwoElements) {
    Letters array{"a", "b", "c"};
    zuSyntaxHelper::Swap(array, 0, 2);
    EXPECT_EQ(array, (Letters{"c", "b", "a"}));
    zuSyntaxHelper::Swap(array, 1, 1);
    EXPECT_EQ(array, (Letters{"c", "b", "a"}));
}

// Draws the same numbers Shuffle would, from the same seed, one range for all of them.
std::vector<int> DrawSequence(std::uint32_t seed, int bound, int count) {
    // Reseeds the shared generator and leaves it advanced, so a caller must seed again before
    // running the code it compares.
    engine::Random::InitState(seed);
    std::vector<int> draws;
    for (int i = 0; i < count; ++i) draws.push_back(engine::Random::RangeExclusive(0, bound));
    return draws;
}

TEST(zuSyntaxHelper, ShuffleSwapsEachIndexWithADrawFromTheWholeArray) {
    constexpr std::uint32_t kSeed = 1234;
    const Letters start{"a", "b", "c", "d", "e", "f"};
    const int n = static_cast<int>(start.size());
    // One draw for each element plus one more, which serves as the number expected right after the
    // shuffle.
    const std::vector<int> draws = DrawSequence(kSeed, n, n + 1);
    Letters expected = start;
    // The partner comes from the whole array, including indices already visited. Narrowing the
    // range as the loop advances would give another order for the same seed.
    for (int i = 0; i < n; ++i) std::swap(expected[i], expected[draws[i]]);

    engine::Random::InitState(kSeed);
    Letters array = start;
    Letters& returned = zuSyntaxHelper::Shuffle(array);
    EXPECT_EQ(&returned, &array);
    EXPECT_EQ(array, expected);
    // An extra or missing draw inside Shuffle would shift the sequence, and this value would no
    // longer match.
    EXPECT_EQ(engine::Random::RangeExclusive(0, n), draws[n]) << "exactly n draws";
}

TEST(zuSyntaxHelper, ShuffleOfOneElementDrawsOnceAndOfNoneNever) {
    constexpr std::uint32_t kSeed = 99;
    const std::vector<int> draws = DrawSequence(kSeed, 10, 2);

    engine::Random::InitState(kSeed);
    std::vector<int> one{5};
    zuSyntaxHelper::Shuffle(one);
    EXPECT_EQ(one, std::vector<int>{5});
    // The shuffle consumed draws[0], even though a single element can only swap with itself.
    EXPECT_EQ(engine::Random::RangeExclusive(0, 10), draws[1]);

    engine::Random::InitState(kSeed);
    std::vector<int> none;
    zuSyntaxHelper::Shuffle(none);
    EXPECT_TRUE(none.empty());
    // No draw was made, so the sequence still stands at its first number.
    EXPECT_EQ(engine::Random::RangeExclusive(0, 10), draws[0]);
}

TEST(zuSyntaxHelper, CallInvokesOnlyASetCallback) {
    std::vector<std::string> log;
    zuSyntaxHelper::Call(std::function<void()>{});
    zuSyntaxHelper::Call(std::function<void(int, float, std::string, bool)>{}, 1, 2.5f, "x", true);
    EXPECT_TRUE(log.empty());

    zuSyntaxHelper::Call(std::function<void()>([&] { log.push_back("none"); }));
    zuSyntaxHelper::Call(std::function<void(int)>([&](int a) { log.push_back(std::to_string(a)); }), 1);
    zuSyntaxHelper::Call(
        std::function<void(int, float, std::string, bool)>([&](int a, float b, std::string c, bool d) {
            log.push_back(std::to_string(a) + std::to_string(b) + c + (d ? "t" : "f"));
        }),
        1, 2.5f, "x", true);
    // std::to_string writes 2.5 with six decimals, so 1, 2.5, "x" and true join to "12.500000xt".
    EXPECT_EQ(log, (std::vector<std::string>{"none", "1", "12.500000xt"}));
}

TEST(zuSyntaxHelper, CallWithAResultFallsBackWhenTheFunctionIsNotSet) {
    EXPECT_EQ(zuSyntaxHelper::Call(std::function<int()>{}, 42), 42);
    EXPECT_EQ(zuSyntaxHelper::Call(std::function<int()>([] { return 3; }), 42), 3);
    // The last argument is the fallback and those before it belong to the function: here 2 and 3
    // are its arguments and -1 is returned.
    EXPECT_EQ(zuSyntaxHelper::Call(std::function<float(int, int)>{}, 2, 3, -1.0f), -1.0f);
    const std::function<int(int, int, int, int)> sum = [](int a, int b, int c, int d) {
        return a + b + c + d;
    };
    // The function is set, so the result is 1 + 2 + 3 + 4 = 10 and the fallback 0 is ignored.
    EXPECT_EQ(zuSyntaxHelper::Call(sum, 1, 2, 3, 4, 0), 10);
    EXPECT_EQ(zuSyntaxHelper::Call(std::function<std::string(std::string)>{}, "arg", "fallback"), "fallback");
}

}  // namespace
