// The review screen through taps: the stars drawn for a rating, the send button only with a
// rating, four or five stars open the store page and one to three the feedback form of the
// system's language with the rating, the pause it was asked for, and its close callback.
#include <gtest/gtest.h>

#include <string>

#include "GuideMenuFixture.h"
#include "rules/GRPlaylog.h"
#include "stage/GamePause.h"
#include "ui/guide/ReviewMenuController.h"

namespace {

using zuGame::GRPlaylog;
using zuGame::ReviewMenuController;

class ReviewMenuTest : public GuideMenuFixture {
protected:
    void SetUp() override {
        GuideMenuFixture::SetUp();
        env.Set("HALVORA_FEEDBACK_FORM_JA", "https://forms.example/feedback-ja");
        env.Set("HALVORA_FEEDBACK_FORM", "https://forms.example/feedback");
        Boot();
    }
    ReviewMenuController* Open(bool pause = true) {
        ReviewMenuController::Show(pause, [this] { ++closed; });
        Settle();
        return ReviewMenuController::instance();
    }
    int closed = 0;
};

TEST_F(ReviewMenuTest, ThreeStarsLightTwoAndSelectTheThird) {
    ReviewMenuController* menu = Open();
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->rank(), 0);
    EXPECT_EQ(menu->m_btnClose->state(), zuSystem::zuButton2::State::DISABLE);
    EXPECT_EQ(menu->m_tlDoClose->color(), ReviewMenuController::s_gray_444444FF);
    // Without a rating the send button takes no tap.
    Tap("ReviewSendButton");
    EXPECT_TRUE(ReviewMenuController::IsShow());
    EXPECT_TRUE(NothingOpened());

    Tap("ReviewStar3");
    EXPECT_EQ(menu->rank(), 3);
    const auto sprite = [&](int star) {
        return menu->m_imgStars[static_cast<std::size_t>(star - 1)]->sprite;
    };
    EXPECT_EQ(sprite(1), menu->m_spriteOn);
    EXPECT_EQ(sprite(2), menu->m_spriteOn);
    EXPECT_EQ(sprite(3), menu->m_spriteSelect);
    EXPECT_EQ(sprite(4), menu->m_spriteOff);
    EXPECT_EQ(sprite(5), menu->m_spriteOff);
    EXPECT_EQ(menu->m_btnClose->state(), zuSystem::zuButton2::State::ON);
    EXPECT_EQ(menu->m_tlDoClose->color(), engine::Color::white());

    // Closing leaves the review prompt as it was, and the next opening starts with no star.
    Tap("ReviewCloseButton");
    EXPECT_EQ(GRPlaylog::doneReviewCount(), 0);
    EXPECT_EQ(closed, 1);
    Open();
    EXPECT_EQ(menu->rank(), 0);
    EXPECT_EQ(sprite(3), menu->m_spriteOff);
}

TEST_F(ReviewMenuTest, WithItsOwnPauseItResumesAsItHides) {
    Open(true);
    EXPECT_TRUE(zuGame::GamePause::IsPause());
    BackKey();
    EXPECT_FALSE(ReviewMenuController::IsShow());
    EXPECT_FALSE(zuGame::GamePause::IsPause());
    EXPECT_EQ(closed, 1);
    // A later show without a callback runs none.
    ReviewMenuController::Show(false, nullptr);
    Settle();
    EXPECT_FALSE(zuGame::GamePause::IsPause());
    BackKey();
    EXPECT_EQ(closed, 1);
}

struct RatingCase {
    int stars;
    std::string systemLanguage;
    std::string opened;
};

class ReviewRatingTest : public ReviewMenuTest, public ::testing::WithParamInterface<RatingCase> {};

TEST_P(ReviewRatingTest, TheRatingDecidesWhatOpens) {
    env.Set("HALVORA_SYSTEM_LANGUAGE", GetParam().systemLanguage);
    Open();
    Tap("ReviewStar" + std::to_string(GetParam().stars));
    Tap("ReviewSendButton");
    EXPECT_FALSE(ReviewMenuController::IsShow());
    EXPECT_EQ(GRPlaylog::doneReviewCount(), -1);
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(Opened(), "1\n" + GetParam().opened + "\nend\n");
}

INSTANTIATE_TEST_SUITE_P(
    Ratings, ReviewRatingTest,
    ::testing::Values(
        RatingCase{1, "en", "https://forms.example/feedback?usp=pp_url&entry.1410745433=%E2%98%85%EF%BC%91"},
        RatingCase{2, "ja",
                   "https://forms.example/feedback-ja?usp=pp_url&entry.1410745433=%E2%98%85%EF%BC%92"},
        RatingCase{3, "de", "https://forms.example/feedback?usp=pp_url&entry.1410745433=%E2%98%85%EF%BC%93"},
        RatingCase{4, "en", "market://details?id=com.example.sample"},
        RatingCase{5, "ja", "market://details?id=com.example.sample"}),
    [](const auto& info) { return std::to_string(info.param.stars) + "Stars"; });

TEST_F(ReviewMenuTest, AnEmptyFeedbackAddressOpensNothing) {
    env.Set("HALVORA_FEEDBACK_FORM", "");
    Open();
    Tap("ReviewStar2");
    Tap("ReviewSendButton");
    EXPECT_FALSE(ReviewMenuController::IsShow());
    EXPECT_TRUE(NothingOpened());
}

}  // namespace
