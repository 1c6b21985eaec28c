// The spare slots: a new game's type maxima come back bit for bit through a save and a load, and
// saved arrays of another length are copied only as far as both reach.
#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>

#include "RulesFixture.h"
#include "rules/GRExpands.h"
#include "rules/save/SDExpands.h"

namespace {

using namespace zuGame;

class GRExpandsTest : public rulestest::RulesFixture {
protected:
    // Floats and doubles are compared by their bits, so a value that merely prints or rounds alike
    // does not pass. A failed ASSERT leaves only this helper; the calling test goes on.
    static void ExpectNewGameSlots() {
        for (int v : GRExpands::intExpands()) ASSERT_EQ(v, std::numeric_limits<int>::max());
        for (float v : GRExpands::floatExpands())
            ASSERT_EQ(std::bit_cast<std::uint32_t>(v), std::bit_cast<std::uint32_t>(3.4028234663852886e38f));
        for (double v : GRExpands::doubleExpands())
            ASSERT_EQ(std::bit_cast<std::uint64_t>(v), std::bit_cast<std::uint64_t>(1.7976931348623157e308));
        for (bool v : GRExpands::boolExpands()) ASSERT_FALSE(v);
    }
};

TEST_F(GRExpandsTest, NewGameMaximaSurviveSaveAndLoadBitForBit) {
    SDExpands record;
    ASSERT_EQ(record.intExpands()->size(), 100u);
    ASSERT_EQ(record.floatExpands()->size(), 100u);
    ASSERT_EQ(record.doubleExpands()->size(), 100u);
    ASSERT_EQ(record.boolExpands()->size(), 300u);
    record.Reset();
    ExpectNewGameSlots();

    // A fresh record filled from the rules, to be compared with the one that Reset filled
    // directly.
    SDExpands saved;
    saved.Save();
    EXPECT_EQ(*saved.intExpands(), *record.intExpands());
    EXPECT_EQ(*saved.boolExpands(), *record.boolExpands());
    // Comparing with numeric_limits ties the decimal literals used in the helper to the real type
    // maxima.
    for (std::size_t i = 0; i < 100; ++i) {
        EXPECT_EQ(std::bit_cast<std::uint32_t>((*saved.floatExpands())[i]),
                  std::bit_cast<std::uint32_t>(std::numeric_limits<float>::max()));
        EXPECT_EQ(std::bit_cast<std::uint64_t>((*saved.doubleExpands())[i]),
                  std::bit_cast<std::uint64_t>(std::numeric_limits<double>::max()));
    }

    // A record that was neither reset nor saved holds zeros. Loading it wipes the maxima from the
    // rules, so the loads below have to bring them back and cannot pass on leftovers.
    SDExpands zeros;
    zeros.Load();
    EXPECT_EQ(GRExpands::intExpands()[0], 0);
    for (int pass = 0; pass < 2; ++pass) {
        saved.CheckLoadData();
        saved.Load();
        saved.PostLoad();
        ExpectNewGameSlots();
    }
}

TEST_F(GRExpandsTest, SavedArraysOfAnotherLengthOrMissingCopyOnlyWhatBothHold) {
    SDExpands record;
    // Covers a short array (2 of 100), a missing one, one that is too long (150 for 100 slots) and
    // one of the exact length.
    record.m_intExpands = std::vector<int>{7, 8};
    record.m_floatExpands.reset();
    record.m_doubleExpands = std::vector<double>(150, -0.0);
    record.m_boolExpands = std::vector<bool>(300, true);
    record.Load();
    EXPECT_EQ(GRExpands::intExpands()[0], 7);
    EXPECT_EQ(GRExpands::intExpands()[1], 8);
    // Slot 2 has no saved counterpart, since the record holds only two ints.
    EXPECT_EQ(GRExpands::intExpands()[2], 0);
    for (float v : GRExpands::floatExpands()) EXPECT_EQ(v, 0);
    // Negative zero equals zero in a plain comparison, so only the sign bit shows that the last
    // slot was really copied. Saved entries 100 to 149 have no slot to go to.
    EXPECT_TRUE(std::signbit(GRExpands::doubleExpands()[99]));
    EXPECT_TRUE(GRExpands::boolExpands()[299]);

    // A save writes every slot, whatever the record held before.
    record.Save();
    EXPECT_EQ(record.intExpands()->size(), 100u);
    EXPECT_EQ(record.floatExpands()->size(), 100u);
    EXPECT_EQ(record.doubleExpands()->size(), 100u);
}

}  // namespace
