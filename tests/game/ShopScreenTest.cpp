// The shop as a player sees it over a game in progress: the battery page, the detail panel of a
// container, a granted item's dialog and the VIP page each pass the screen check in all nine
// languages, and the lists scroll. With HALVORA_SCREENSHOT_DIR set, each is kept there as
// shop-<screen>-<language>.png.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "MainTabFixture.h"
#include "ScratchDir.h"
#include "engine/core/PointerInput.h"
#include "engine/render/SdlRenderer.h"
#include "engine/ui/RectTransform.h"
#include "rules/GRInventory.h"
#include "rules/GROption.h"
#include "rules/GRPlaylog.h"
#include "ui/kit/ScreenCheck.h"
#include "ui/menus/DialogMenuController.h"
#include "ui/menus/ShopMenuController.h"
#include "ui/menus/UITabShopShop.h"
#include "ui/menus/UITabShopVIP.h"

namespace {
using zuGame::ShopMenuController;
using zuGame::kit::ScreenCheck;

class ShopScreenTest : public MainTabFixture {
protected:
    // Draws only for the pictures: the dialog chains in between run many frames, which drawn would
    // take minutes under the sanitizers.
    void Keep(const std::string& screen) {
        auto made = engine::SdlRenderer::CreateOffscreen(750, 1334);
        ASSERT_NE(made, nullptr);
        engine::SdlRenderer* offscreen = made.get();
        engine->SetRenderer(std::move(made));
        const std::filesystem::path dir = PictureFolder(scratch.path());
        KeepPictures(*offscreen, dir, "shop-" + screen, 1);
        engine->SetRenderer(nullptr);
    }
    static std::vector<ScreenCheck::Reference> References(const ShopMenuController& m) {
        const zuGame::UITabShopShop& s = *m.shopPage();
        const zuGame::UITabShopVIP& v = *m.vipPage();
        const zuGame::UITabShopShop::DefaultData& d = s.m_defaultData;
        std::vector<ScreenCheck::Reference> refs = {
            {"m_canvasShop", bool(m.m_canvasShop)},
            {"m_canvasVIP", bool(m.m_canvasVIP)},
            {"m_btnShop", bool(m.m_btnShop)},
            {"m_btnVIP", bool(m.m_btnVIP)},
            {"m_tlBtnShopTitle", bool(m.m_tlBtnShopTitle)},
            {"m_tlBtnVIPTitle", bool(m.m_tlBtnVIPTitle)},
            {"m_tfShowScaleAnimation", bool(m.m_tfShowScaleAnimation)},
            {"shop.m_headerInfo.tlTitle", bool(s.m_headerInfo.tlTitle)},
            {"shop.m_headerInfo.tlInfo", bool(s.m_headerInfo.tlInfo)},
            {"shop.m_headerInfo.imgIcon", bool(s.m_headerInfo.imgIcon)},
            {"shop.m_rtfContent", bool(s.m_rtfContent)},
            {"vip.m_headerInfo.tlTitle", bool(v.m_headerInfo.tlTitle)},
            {"vip.m_headerInfo.tlInfo", bool(v.m_headerInfo.tlInfo)},
            {"vip.m_headerInfo.imgIcon", bool(v.m_headerInfo.imgIcon)},
            {"vip.m_rtfContent", bool(v.m_rtfContent)},
            {"d.canvas", bool(d.canvas)},
            {"d.raycaster", bool(d.raycaster)},
            {"d.imgItem", bool(d.imgItem)},
            {"d.rtfSubBG", bool(d.rtfSubBG)},
            {"d.btnOk", bool(d.btnOk)},
            {"d.layoutGroup", bool(d.layoutGroup)},
            {"d.tlTitle", bool(d.tlTitle)},
            {"d.tlInfo", bool(d.tlInfo)},
            {"d.tlTotalInfo", bool(d.tlTotalInfo)},
            {"d.tlCost", bool(d.tlCost)},
            {"d.tlDoOk", bool(d.tlDoOk)},
            {"d.tlAttention", bool(d.tlAttention)},
            {"d.itemModuleCommon", bool(d.itemModuleCommon)},
            {"d.itemModuleRare", bool(d.itemModuleRare)},
            {"d.itemModuleLegend", bool(d.itemModuleLegend)},
            {"d.itemSkillPoint", bool(d.itemSkillPoint)},
            {"d.itemMemory", bool(d.itemMemory)},
            {"d.itemCapsule", bool(d.itemCapsule)},
            {"d.itemMineral", bool(d.itemMineral)},
        };
        refs.push_back({"shop rows", s.m_defaultItems.size() == 8});
        refs.push_back({"vip rows", v.m_barItems.size() == 8});
        return refs;
    }
    void Check() {
        ShopMenuController* menu = ShopMenuController::instance();
        const auto faults = ScreenCheck::Run(*menu->gameObject(), References(*menu));
        EXPECT_TRUE(faults.empty()) << ScreenCheck::Describe(faults);
    }
    void Drag(const std::string& list, float dy) { MainTabFixture::Drag(list, dy); }

    ScratchDir scratch;
};

TEST_F(ShopScreenTest, TheShopItsPanelADialogAndTheVIPPagePassTheCheckInEveryLanguage) {
    // A late player, so the containers hold every kind; a few batteries short of the dearest.
    Start([] {
        zuGame::GRPlaylog::maxStageNo(1600);
        zuGame::GRInventory::SetBattery(1500);
    });
    Keep("stage");
    TapShopFigure();
    RunSeconds(0.6f);
    ASSERT_TRUE(ShopMenuController::IsShow());
    Check();
    Keep("shop");
    // The list scrolls to the packs at its foot and back.
    auto* content = ShopMenuController::instance()->shopPage()->m_rtfContent.get();
    Drag("ShopItemList", 1200);
    EXPECT_GT(content->anchoredPosition().y, 0);
    Keep("shop-scrolled");
    Drag("ShopItemList", -1200);

    // Every item's panel fits; the platinum one, refused, is kept.
    for (const char* row : {"ShopItemBronze", "ShopItemSilver", "ShopItemGold", "ShopItemPlatinum",
                            "ShopItemSkillPoint", "ShopItemMemory"}) {
        SCOPED_TRACE(row);
        Tap(row);
        Check();
        if (std::string(row) == "ShopItemPlatinum") Keep("detail-refused");
        if (std::string(row) == "ShopItemGold") Keep("detail");
        Tap("ShopDetailCloseButton");
    }
    Tap("ShopItemGold");
    Tap("ShopBuyButton");
    RunSeconds(1.5f);
    ASSERT_TRUE(zuGame::DialogMenuController::IsShow());
    Keep("granted");
    while (ShopMenuController::instance()->shopPage()->getItemTotalNum() > 0) {
        Tap("DialogOkButton");
        RunSeconds(1.5f);
    }
    RunSeconds(1);
    Tap("ShopDetailCloseButton");

    Tap("VIPTabButton");
    Check();
    Keep("vip");
    Tap("VIPClaim1");
    RunSeconds(1.5f);
    Tap("DialogOkButton");
    RunSeconds(1);
    Drag("VIPRewardList", 1200);
    Check();
    Keep("vip-claimed-scrolled");
}

}  // namespace
