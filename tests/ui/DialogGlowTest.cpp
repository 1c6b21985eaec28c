// The item reveal's glow as drawn: it stands centred behind the item's picture in the item-get and
// present layouts, and never shows in a text or image dialog, not even in one opened after an item
// dialog has closed.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>

#include "DialogFixture.h"
#include "ScreenPixels.h"
#include "engine/render/SdlRenderer.h"
#include "engine/ui/RectTransform.h"
#include "ui/menus/DialogHelper.h"

namespace {

using zuGame::DialogHelper;

class DialogGlowTest : public DialogFixture {
protected:
    // Pixels of the glow's pale yellow in the next frame, drawn alone (the frames between run
    // headless), inside the square the glow covers when shown, less those in the image layout's
    // picture while it shows.
    int GlowPixels() {
        auto renderer = engine::SdlRenderer::CreateOffscreen(engine->screenWidth(), engine->screenHeight());
        EXPECT_NE(renderer, nullptr);
        if (!renderer) return 0;
        offscreen = renderer.get();
        engine->SetRenderer(std::move(renderer));
        Step();
        const int n = GlowPixelsDrawn();
        engine->SetRenderer(nullptr);
        offscreen = nullptr;
        return n;
    }
    int GlowPixelsDrawn() const {
        const auto count = [this](const engine::Rect& r) {
            int n = 0;
            for (const engine::Color& c : screen_pixels::Inside(*offscreen, r))
                n += c.r > 0.55f && c.g > 0.5f && c.b > 0.25f && c.b < 0.6f && c.r - c.b > 0.25f;
            return n;
        };
        const engine::Rect area = GlowArea();
        const engine::Image* picture = Dialog::instance()->m_imageData.imgMain.get();
        if (!picture->gameObject()->activeInHierarchy() || !Dialog::instance()->m_imageData.canvas->enabled())
            return count(area);
        const engine::Rect p = picture->GetComponent<engine::RectTransform>()->screenRect();
        const float x0 = std::max(area.x, p.x), y0 = std::max(area.y, p.y);
        const float x1 = std::min(area.x + area.width, p.x + p.width);
        const float y1 = std::min(area.y + area.height, p.y + p.height);
        return count(area) - (x1 > x0 && y1 > y0 ? count({x0, y0, x1 - x0, y1 - y0}) : 0);
    }
    engine::Rect GlowArea() const {
        const Dialog* d = Dialog::instance();
        const engine::Rect r = d->m_getData.skeAnimation->GetComponent<engine::RectTransform>()->screenRect();
        const float grow = r.width * 0.4f;
        return {r.x - grow, r.y - grow, r.width + 2 * grow, r.height + 2 * grow};
    }
    static engine::Vector2 Centre(const engine::Component& c) {
        const engine::Rect r = c.GetComponent<engine::RectTransform>()->screenRect();
        return {r.x + r.width / 2, r.y + r.height / 2};
    }
    void Close() {
        Dialog::Hide(false);
        Seconds(0.3f);
        ASSERT_FALSE(Dialog::IsShow());
    }

    engine::SdlRenderer* offscreen = nullptr;
};

TEST_F(DialogGlowTest, TheGlowStandsBehindTheItemsPictureAndNeverInATextOrImageDialog) {
    Dialog::ShowGetBatteryDialog(nullptr, PasuType::Pause, "10");
    Seconds(1.0f);
    const Dialog* d = Dialog::instance();
    ASSERT_NE(d, nullptr);
    EXPECT_TRUE(d->m_getData.skeAnimation->gameObject()->activeInHierarchy());
    const engine::Vector2 glow = Centre(*d->m_getData.skeAnimation);
    const engine::Vector2 picture = Centre(*d->m_getData.imgMain);
    EXPECT_NEAR(glow.x, picture.x, 1);
    EXPECT_NEAR(glow.y, picture.y, 1);
    const int shown = GlowPixels();
    EXPECT_GT(shown, 1000) << "the item dialog shows its glow";
    Close();

    const struct {
        const char* name;
        std::function<void()> show;
    } after[] = {
        {"the combo fever's text dialog", [] { DialogHelper::ShowFeverRewardDialog(nullptr, "30"); }},
        {"the comeback's image dialog", [] { DialogHelper::ShowComebackRewardDialog(nullptr, "12.3K"); }},
        {"the trial capsule's image dialog",
         [] { DialogHelper::ShowPerkRewardDialog(nullptr, "x", "img_capsule_002"); }},
    };
    for (const auto& c : after) {
        SCOPED_TRACE(c.name);
        c.show();
        Seconds(0.3f);
        EXPECT_FALSE(d->m_getData.skeAnimation->gameObject()->activeInHierarchy());
        EXPECT_LT(GlowPixels(), shown / 20) << "no glow in a dialog without the item reveal";
        Close();
    }

    // The next item dialog shows its glow again.
    Dialog::ShowGetCapsuleDialog(zuGame::PerkEffectNameDef::Perk_DoubleDamage_10, nullptr, PasuType::Pause);
    Seconds(1.0f);
    EXPECT_GT(GlowPixels(), shown / 2);
}

}  // namespace
