/*
 * Builds the review screen and the share dialog in code and registers a builder for each under its
 * controller's template name. Each builder sets up a canvas and a controller on the root, lets a
 * layout chain create the parts and bind them into the controller's fields, then connects the
 * buttons to the controller's methods. The bound references are read after the chain has run, so
 * the wiring has to follow the layout. The review screen also paints its own star pictures, one
 * per state.
 */
#include "game/GuideMenuTemplates.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <memory>
#include <numbers>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasRaycaster.h"
#include "engine/ui/Image.h"
#include "framework/zuMenuControllerBase.h"
#include "game/SceneParts.h"
#include "ui/guide/DialogShareMenuController.h"
#include "ui/guide/ReviewMenuController.h"
#include "ui/kit/Layout.h"

namespace zuGame {
namespace {

using enum kit::Anchor;
using Palette = zuSystem::zuMenuControllerBase;

// In front of the options screen, which opens the review; the share dialog in front of any menu
// it is opened over, the shared dialog in front of both.
constexpr int kReviewOrder = Palette::kMenuCanvasOrder + 10;
constexpr int kShareOrder = Palette::kMenuCanvasOrder + 20;
// Both the side of the painted picture in pixels and the side of the star in the layout, so the
// two change together.
constexpr int kStarSize = 104;
constexpr const char* kCloseMark = "\u00D7";
// The preview is the screen at this scale.
constexpr float kPreviewScale = 0.42f;

// A five-pointed star in `fill` on a clear square, with a darker rim.
std::shared_ptr<engine::Sprite> StarSprite(const char* name, engine::Color fill) {
    // `fill` is captured by value because the sprite is handed this function and may call it after
    // StarSprite has returned; a reference would dangle by then.
    auto paint = [fill] {
        const int n = kStarSize;
        std::vector<engine::Vector2> corners;
        for (int i = 0; i < 10; ++i) {
            // Ten corners, 36 degrees apart, alternate between the outer and the inner radius.
            // With n = 104 the radii are 49.92 and 20.8. Corner 0 is at 90 degrees, and since the
            // sine is subtracted it lands at (52, 2.08), so one tip points towards row 0.
            const double angle = std::numbers::pi / 2 + i * std::numbers::pi / 5;
            const double radius = (i % 2 == 0 ? 0.48 : 0.2) * n;
            corners.push_back({static_cast<float>(n / 2.0 + radius * std::cos(angle)),
                               static_cast<float>(n / 2.0 - radius * std::sin(angle))});
        }
        // Even-odd test: each outline edge crossed by a ray running from the point towards larger
        // x flips `in`, so an odd count means inside. `j` trails `i` by one and starts at the last
        // corner, which closes the outline.
        auto inside = [&](float x, float y) {
            bool in = false;
            for (std::size_t i = 0, j = corners.size() - 1; i < corners.size(); j = i++) {
                const engine::Vector2 a = corners[i], b = corners[j];
                // The first half holds only when the edge's ends lie on different sides of y, so a
                // level edge is skipped and b.y - a.y is never zero in the division.
                if ((a.y > y) != (b.y > y) && x < (b.x - a.x) * (y - a.y) / (b.y - a.y) + a.x) in = !in;
            }
            return in;
        };
        // Four bytes a pixel, all zero at first, so pixels the loop skips stay fully transparent.
        std::vector<std::uint8_t> rgba(static_cast<std::size_t>(n) * n * 4, 0);
        for (int y = 0; y < n; ++y) {
            for (int x = 0; x < n; ++x) {
                // Tests the pixel's centre rather than its corner, which keeps the star even about
                // the middle of the square.
                const float px = x + 0.5f, py = y + 0.5f;
                if (!inside(px, py)) continue;
                // The rim: a point close to the outline.
                const bool rim =
                    !inside(px - 3, py) || !inside(px + 3, py) || !inside(px, py - 3) || !inside(px, py + 3);
                const float shade = rim ? 0.6f : 1.0f;
                // Rows are stored one after another: pixel (x, y) starts at byte (y * n + x) * 4.
                // A full channel gives 255 inside and 0.6 * 255 = 153 on the rim. The casts do not
                // clamp, so the channels of `fill` must lie between 0 and 1.
                std::uint8_t* p = &rgba[(static_cast<std::size_t>(y) * n + x) * 4];
                p[0] = static_cast<std::uint8_t>(fill.r * shade * 255);
                p[1] = static_cast<std::uint8_t>(fill.g * shade * 255);
                p[2] = static_cast<std::uint8_t>(fill.b * shade * 255);
                p[3] = 255;
            }
        }
        return rgba;
    };
    return std::make_shared<engine::Sprite>(name, kStarSize, kStarSize, fill, paint);
}

// The controller is added before the layout because the chain binds straight into its fields. The
// wiring after the layout needs the panel, the stars and both buttons to exist.
void BuildReviewMenu(engine::GameObject& root) {
    FullRect(root);
    root.AddComponent<engine::Canvas>()->sortingOrder = kReviewOrder;
    root.AddComponent<engine::CanvasRaycaster>();
    auto* menu = root.AddComponent<ReviewMenuController>();
    const kit::Theme& theme = kit::Theme::Default();
    menu->m_spriteOn = StarSprite("img_review_star_on", Palette::s_yellow_FFDF2DFF);
    menu->m_spriteSelect = StarSprite("img_review_star_select", {1, 0.96f, 0.62f, 1});
    menu->m_spriteOff = StarSprite("img_review_star_off", Palette::s_gray_60616BFF);
    engine::Ref<engine::GameObject> panel;
    engine::Ref<zuSystem::zuButton2> closeButton;
    std::array<zuSystem::zuButton2*, ReviewMenuController::kStarNum> stars{};
    // clang-format off
    kit::Layout layout(root, theme);
    // The chain stops with the star row still open, so that the loop can add to it. Five stars of
    // 104 and four gaps of 14 take 576 across, inside the 596 of the text above.
    layout.Image("Backdrop", theme.backdrop).Fill()
        .Panel("ReviewPanel").Anchor(Center).Size(660, 600).Bind(panel)
            .Column().Padding(theme.padding).Spacing(theme.spacing)
                .Label("Title", "TL_REVIEW_MENU_TITLE").Style(theme.title).Size(500, 72)
                .Label("Text", "TL_REVIEW_MENU_TEXT").Size(596, 170)
                .Row("Stars").Spacing(14);
    for (int i = 0; i < ReviewMenuController::kStarNum; ++i)
        layout
                    .Image("ReviewStar" + std::to_string(i + 1), engine::Color::white()).Size(kStarSize, kStarSize)
                    .Add(stars[static_cast<std::size_t>(i)]).Bind(menu->m_imgStars[static_cast<std::size_t>(i)]);
    // The first End closes the star row, so the send button falls into the column below it. The
    // next End closes the column, which lets the close button be anchored to the panel's corner
    // instead of being stacked.
    layout
                .End()
                .Button("ReviewSendButton", "TL_REVIEW_MENU_SEND").Size(360, 100).Bind(menu->m_btnClose)
            .End()
            .Button("ReviewCloseButton", kCloseMark).Style(theme.close).Anchor(TopRight).At(-8, -8).Bind(closeButton)
        .End();
    // clang-format on
    menu->m_tfShowScaleAnimation = panel->transform();
    // The send button's text is found by its child's name, "Caption"; if no child has that name,
    // m_tlDoClose is left as it was.
    for (engine::Transform* child : menu->m_btnClose->transform()->children())
        if (child->gameObject()->name() == "Caption")
            menu->m_tlDoClose = child->gameObject()->GetComponent<zuSystem::zuGlyphTextPanel>();
    // The editor's look: no star lit; the first show draws it again from -1.
    for (const auto& star : menu->m_imgStars) star->sprite = menu->m_spriteOff;
    closeButton->On();
    // The listeners hold this reference and test it on each click, so a click that finds it empty
    // does nothing.
    const engine::Ref<ReviewMenuController> self(menu);
    using Handler = void (ReviewMenuController::*)();
    // Entry i serves star i, counted from the left, so the order here decides which rating a star
    // gives. Were kStarNum raised without adding handlers, the extra entries would be null member
    // pointers, and calling one is undefined.
    constexpr std::array<Handler, ReviewMenuController::kStarNum> kStarHandlers = {
        &ReviewMenuController::OnReview1Button, &ReviewMenuController::OnReview2Button,
        &ReviewMenuController::OnReview3Button, &ReviewMenuController::OnReview4Button,
        &ReviewMenuController::OnReview5Button};
    for (std::size_t i = 0; i < stars.size(); ++i) {
        // A star keeps its size when pressed, as its picture is what changes.
        stars[i]->m_scaleOffset = 0;
        stars[i]->On();
        stars[i]->gameObject()->GetComponent<engine::Image>()->raycastTarget = true;
        // The handler is copied into each listener, as the loop's `i` is gone by the time of a
        // click.
        stars[i]->m_OnClick.AddListener([self, handler = kStarHandlers[i]] {
            if (ReviewMenuController* m = self.get()) (m->*handler)();
        });
    }
    menu->m_btnClose->m_OnClick.AddListener([self] {
        if (ReviewMenuController* m = self.get()) m->OnDoReviewButton();
    });
    closeButton->m_OnClick.AddListener([self] {
        if (ReviewMenuController* m = self.get()) m->OnCloseButton();
    });
}

// Unlike the review's column, the parts here are placed one by one from the panel's edges. The
// preview starts 112 below the top, and the share button takes the lowest 132 (32 + 100), which
// leaves 940 - 112 - 132 = 696 for the preview's height. A larger preview scale has to stay within
// that.
void BuildDialogShareMenu(engine::GameObject& root) {
    FullRect(root);
    auto* canvas = root.AddComponent<engine::Canvas>();
    canvas->sortingOrder = kShareOrder;
    root.AddComponent<engine::CanvasRaycaster>();
    auto* menu = root.AddComponent<DialogShareMenuController>();
    menu->m_canvasRoot = canvas;
    const kit::Theme& theme = kit::Theme::Default();
    engine::Ref<engine::GameObject> panel;
    engine::Ref<zuSystem::zuButton2> closeButton;
    // Both sides use the one scale, so the preview keeps the proportions of the reference screen.
    const float previewWidth = engine::Canvas::kReferenceSize.x * kPreviewScale;
    const float previewHeight = engine::Canvas::kReferenceSize.y * kPreviewScale;
    // clang-format off
    kit::Layout(root, theme)
        .Image("Backdrop", theme.backdrop).Fill()
        .Panel("SharePanel").Anchor(Center).Size(640, 940).Bind(panel)
            .Label("Title", "TL_SHARE_MENU_TITLE").Style(theme.title).Anchor(Top).At(0, -24).Size(480, 72)
            .Image("ScreenShot", engine::Color::white()).Anchor(Top).At(0, -112).Size(previewWidth, previewHeight)
            .Bind(menu->m_imgScreenShot)
            .Button("ShareButton", "TL_SHARE_MENU_SHARE").Anchor(Bottom).At(0, 32).Size(360, 100)
            .Bind(menu->m_btnShare)
            .Button("ShareCloseButton", kCloseMark).Style(theme.close).Anchor(TopRight).At(-8, -8).Bind(closeButton)
        .End();
    // clang-format on
    menu->m_tfShowScaleAnimation = panel->transform();
    // Off until the first opening's capture is done.
    canvas->SetEnabled(false);
    closeButton->On();
    const engine::Ref<DialogShareMenuController> self(menu);
    menu->m_btnShare->m_OnClick.AddListener([self] {
        if (DialogShareMenuController* m = self.get()) m->DoShareButton();
    });
    closeButton->m_OnClick.AddListener([self] {
        if (DialogShareMenuController* m = self.get()) m->OnCloseButton();
    });
}

}  // namespace

// The name comes from the controller's own constant, so the code that looks the template up can
// share it.
void RegisterReviewMenuTemplate() {
    engine::Resources::RegisterTemplate(ReviewMenuController::kTemplateName, BuildReviewMenu);
}

void RegisterDialogShareMenuTemplate() {
    engine::Resources::RegisterTemplate(DialogShareMenuController::kTemplateName, BuildDialogShareMenu);
}

}  // namespace zuGame
