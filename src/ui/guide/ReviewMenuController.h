#pragma once
// The five-star rating screen, opened by the tutorial's review prompt and by the options screen.
// The player picks one to five stars and sends: four or five open the game's store page, one to
// three the feedback form with the rating filled in. Either way the play log remembers that the
// player has gone to review, so the prompt is never asked again; closing without sending leaves it.
// Made from the template "ReviewMenu" on first show and kept. Every opening starts with no star lit
// and the send button disabled.
#include <array>
#include <functional>
#include <memory>

#include "engine/core/Ref.h"
#include "engine/core/StaticState.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "framework/zuButton2.h"
#include "framework/zuGlyphTextPanel.h"
#include "framework/zuMenuControllerBase.h"

namespace zuGame {

class ReviewMenuController final : public zuSystem::zuMenuControllerBase {
public:
    static constexpr const char* kTemplateName = "ReviewMenu";
    static constexpr int kStarNum = 5;
    // The feedback form's query for ratings 1 to 3; the value is a black star and the full-width
    // digit.
    static constexpr const char* kFeedbackQuery = "?usp=pp_url&entry.1410745433={0}";
    using OnCloseEvent = std::function<void()>;

    // Editor-set.
    std::array<engine::Ref<engine::Image>, kStarNum> m_imgStars;
    std::shared_ptr<engine::Sprite> m_spriteOn;
    std::shared_ptr<engine::Sprite> m_spriteOff;
    std::shared_ptr<engine::Sprite> m_spriteSelect;
    // The send button.
    engine::Ref<zuSystem::zuButton2> m_btnClose;
    engine::Ref<zuSystem::zuGlyphTextPanel> m_tlDoClose;

    static ReviewMenuController* instance() { return m_instance.get(); }
    // `_pause`: the screen pauses the game (without blur) until it hides. `_cb` runs once as the
    // screen hides.
    static void Show(bool _pause, OnCloseEvent _cb);
    // Nothing when there is no screen.
    static void Hide();
    static bool IsShow();

    // The rating's feedback value: "★" and the full-width digit ("★１" for 1).
    static std::string RatingText(int _rank);

    int rank() const { return m_rank; }

    // Button handlers.
    void OnReview1Button() { OnReviewButton(1); }
    void OnReview2Button() { OnReviewButton(2); }
    void OnReview3Button() { OnReviewButton(3); }
    void OnReview4Button() { OnReviewButton(4); }
    void OnReview5Button() { OnReviewButton(5); }
    void OnDoReviewButton();
    void OnCloseButton();

    void UpdateMenu(int _rank);

    void _Show() override;
    void _Hide() override;

private:
    void OnReviewButton(int _stars);

    OnCloseEvent m_cbExit;
    int m_rank = -1;
    bool m_pause = false;

    static inline engine::Ref<ReviewMenuController> m_instance;
    static inline const bool s_resetRegistered =
        engine::RegisterStaticReset([] { m_instance = engine::Ref<ReviewMenuController>(); });
};

}  // namespace zuGame
