// The mouse wheel over the game's scroll lists, booted headless from a prepared save and played
// through the pointer input: over each list, opened by taps, a notch towards the user brings the
// next row up to where the first one stood, and a notch back returns it.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "MainTabFixture.h"
#include "NoGuideLessons.h"
#include "data/CaptainModuleNameDef.h"
#include "engine/core/PointerInput.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "rules/GRCaptainModule.h"
#include "rules/GRCrew.h"
#include "rules/GRInventory.h"

namespace {
using zuGame::CaptainModuleNameDef;
using zuGame::GRCaptainModule;

class WheelScrollGameTest : public MainTabFixture {
protected:
    void InstallDoubles() override { RemoveGuideLessons(); }
    static engine::ScrollRect* List(const std::string& name) {
        engine::GameObject* go = Find(name);
        return go && go->activeInHierarchy() ? go->GetComponent<engine::ScrollRect>() : nullptr;
    }
    // The top edges, on the screen, of the list's first row and of the row under it.
    static std::pair<float, float> FirstRows(const engine::ScrollRect& list) {
        std::optional<engine::Rect> first;
        const engine::Transform* rows = list.content->transform();
        // The module grid lies in the list as one group.
        if (rows->children().size() == 1) rows = rows->children().front();
        for (engine::Transform* child : rows->children()) {
            if (!child->gameObject()->activeInHierarchy()) continue;
            const engine::Rect r = child->gameObject()->GetComponent<engine::RectTransform>()->screenRect();
            if (!first) {
                first = r;
            } else if (r.y < first->y && std::abs(r.x - first->x) < 1) {
                return {first->y + first->height, r.y + r.height};
            }
        }
        ADD_FAILURE() << "the list shows fewer than two rows";
        return {};
    }
    void Wheel(const engine::ScrollRect& list, float notches) {
        const engine::Rect view = list.GetComponent<engine::RectTransform>()->screenRect();
        engine->pointerInput().Scroll({view.x + view.width / 2, view.y + view.height / 2}, {0, notches});
        RunFrames(2);
    }
    void OpenShop() {
        TapShopFigure();
        RunSeconds(0.5f);
    }
    void CloseMenus() {
        for (int i = 0; i < 4; ++i) {
            engine->pointerInput().KeyDown(engine::KeyCode::Escape);
            RunSeconds(0.5f);
        }
    }
};

TEST_F(WheelScrollGameTest, ANotchScrollsEveryListByOneRow) {
    Start([] {
        zuGame::GRInventory::SetMineral(1e300);
        for (int i = 0; i < 25; ++i) zuGame::GRCrew::BuildCrew();
        for (int i = 0; i < 30; ++i) GRCaptainModule::AddModuleBlaster(CaptainModuleNameDef::Blaster_005, 10);
    });
    struct Case {
        const char* list;
        std::function<void()> open;
    };
    const std::vector<Case> cases = {
        {"PageCaptainList", [&] { Open("FooterCaptain"); }},
        {"PageCrewList", [&] { Open("FooterCrew"); }},
        {"MissionList", [&] { Tap("MissionButton"); }},
        {"RecordList", [&] { Tap("RecordButton"); }},
        {"ShopItemList", [&] { OpenShop(); }},
        {"ModuleList",
         [&] {
             Open("FooterModule");
             Tap("SlotBlaster");
             RunSeconds(0.4f);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.list);
        c.open();
        RunSeconds(0.5f);
        engine::ScrollRect* list = List(c.list);
        ASSERT_NE(list, nullptr);
        const auto [first, second] = FirstRows(*list);
        const float start = list->content->anchoredPosition().y;
        Wheel(*list, -1);
        EXPECT_NEAR(FirstRows(*list).second, first, 2) << "the next row stands where the first stood";
        Wheel(*list, 1);
        EXPECT_NEAR(list->content->anchoredPosition().y, start, 1e-3f);
        EXPECT_NEAR(FirstRows(*list).first, first, 2);
        EXPECT_LT(second, first);
        CloseMenus();
    }
}

}  // namespace
