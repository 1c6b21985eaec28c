// The module page, the equipment menu's grid and its sell panel as a player sees them, with a
// category full of modules: each passes the screen check in all nine languages, and the grid opens
// scrolled to the equipped module and scrolls under a finger. With HALVORA_SCREENSHOT_DIR set, the
// pictures are kept there as module-<screen>-<language>.png (page, loupe, grid, sell).
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "MainTabFixture.h"
#include "ScratchDir.h"
#include "data/GDCaptainModule.h"
#include "data/GamedataManager.h"
#include "engine/render/SdlRenderer.h"
#include "rules/GRCaptainModule.h"
#include "rules/GROption.h"
#include "ui/hud/UITabMainModule.h"
#include "ui/kit/ScreenCheck.h"
#include "ui/menus/EquipMenuController.h"

namespace {

using zuGame::CaptainModuleCategoryDef;
using zuGame::CaptainModuleNameDef;
using zuGame::EquipMenuController;
using zuGame::GRCaptainModule;
using zuGame::kit::ScreenCheck;

// Both tests drive the real menu by taps and then hand parts of the screen to ScreenCheck. The
// helpers build a save with a full blaster list and list the references each screen needs, so that
// a failed check can be reported by name.
class ModuleScreenTest : public MainTabFixture {
protected:
    // Every blaster kind twice over, the thirteenth entry equipped.
    void StartWithManyBlasters() {
        Start([] {
            // Two rounds of 14 kinds add 28 modules after the basic blaster, which makes the 29
            // the page test expects. The casts need the enumerators from Blaster_001 to
            // Blaster_014 to be consecutive.
            for (int round = 0; round < 2; ++round)
                for (int kind = static_cast<int>(CaptainModuleNameDef::Blaster_001);
                     kind <= static_cast<int>(CaptainModuleNameDef::Blaster_014); ++kind)
                    GRCaptainModule::AddModuleBlaster(static_cast<CaptainModuleNameDef>(kind), 5 + kind);
            // Index 12 counts from 0 with the basic blaster at 0, so this is the twelfth module
            // added. It has to come after the loop, which creates that entry.
            GRCaptainModule::EquipModule(
                CaptainModuleCategoryDef::Blaster,
                GRCaptainModule::GetModuleData(CaptainModuleCategoryDef::Blaster, 12));
            // The added module is equipped straight from the returned value; its level 40 is what
            // the page test later reads as "Lv.40".
            GRCaptainModule::EquipModule(CaptainModuleCategoryDef::Head,
                                         GRCaptainModule::AddModuleHead(CaptainModuleNameDef::Head_003, 40));
        });
    }
    // Each reference is paired with whether it is set at the moment of the call, so the list is
    // built anew for every check rather than kept.
    static std::vector<ScreenCheck::Reference> PageReferences(const zuGame::UITabMainModule& page) {
        std::vector<ScreenCheck::Reference> refs = {
            {"m_subCanvas", bool(page.m_subCanvas)},
            {"m_subCanvasLoupe", bool(page.m_subCanvasLoupe)},
            {"m_skeAnimation", bool(page.m_skeAnimation)},
            {"m_rtfCostumeObject", bool(page.m_rtfCostumeObject)},
            {"m_rtfCostumeSelectObject", bool(page.m_rtfCostumeSelectObject)},
            {"m_rtfPreview", bool(page.m_rtfPreview)}};
        // Slots are addressed by category value, which starts at 1 here, hence the inclusive
        // bound. The number in a reported name is that value, not an index from 0.
        for (int i = 1; i <= zuGame::UITabMainModule::kSlotNum; ++i) {
            const auto& slot = page.slot(static_cast<CaptainModuleCategoryDef>(i));
            const std::string n = std::to_string(i);
            refs.push_back({"m_datas[" + n + "].button", bool(slot.button)});
            refs.push_back({"m_datas[" + n + "].tlHaveNum", bool(slot.tlHaveNum)});
            refs.push_back({"m_datas[" + n + "].tlLevel", bool(slot.tlLevel)});
        }
        for (const auto& entry : page.m_purchaseDatas)
            refs.push_back({"m_purchaseDatas.rtf", bool(entry.rtf)});
        return refs;
    }
    // One list serves both the grid and the sell panel, so the sell panel's references are already
    // looked at while it is still closed.
    static std::vector<ScreenCheck::Reference> MenuReferences(const EquipMenuController& menu) {
        const auto& info = menu.m_equipInfo;
        return {{"m_scrollRect", bool(menu.m_scrollRect)},
                {"m_content", bool(menu.m_content)},
                {"m_rtfContent", bool(menu.m_rtfContent)},
                {"m_prefabModuleButton", bool(menu.m_prefabModuleButton)},
                {"m_imgSelectCursor", bool(menu.m_imgSelectCursor)},
                {"m_tlModuleHaveNum", bool(menu.m_tlModuleHaveNum)},
                {"imgModuleSelect", bool(info.imgModuleSelect)},
                {"imgModuleEquiping", bool(info.imgModuleEquiping)},
                {"tlModuleName", bool(info.tlModuleName)},
                {"tlModuleLevel", bool(info.tlModuleLevel)},
                {"tlModuleEffect", bool(info.tlModuleEffect)},
                {"tlModuleEffectValue", bool(info.tlModuleEffectValue)},
                {"m_canvasSellMenu", bool(menu.m_canvasSellMenu)},
                {"m_btnDoSellModule", bool(menu.m_btnDoSellModule)},
                {"m_tDoSell", bool(menu.m_tDoSell)},
                {"m_tlSellMenuInfo", bool(menu.m_tlSellMenuInfo)},
                {"m_tlBatteryGetNum", bool(menu.m_tlBatteryGetNum)}};
    }
    // An unset label reads as empty text, so a comparison fails with a message instead of
    // dereferencing nothing.
    static std::string Text(const engine::Ref<zuSystem::zuGlyphTextPanel>& label) {
        return label ? label->text() : "";
    }
};

TEST_F(ModuleScreenTest, ThePageTheGridAndTheSellPanelPassTheCheckInEveryLanguage) {
    auto renderer = engine::SdlRenderer::CreateOffscreen(750, 1334);
    ASSERT_NE(renderer, nullptr);
    // The plain pointer is taken before the move below, which gives the renderer to the engine and
    // leaves the local one empty; the pictures still need it.
    engine::SdlRenderer* offscreen = renderer.get();
    StartWithManyBlasters();
    // Handed over only after the start, so the frames of the start itself are not drawn by it.
    engine->SetRenderer(std::move(renderer));
    // Only the last frame of each stretch is rendered, the one a picture is kept from.
    engine->SetRenderEveryFrame(false);
    // Declared in the test body so that the folder outlives every picture taken below.
    ScratchDir scratch;
    const std::filesystem::path dir = PictureFolder(scratch.path());
    auto pictures = [&](const std::string& screen) { KeepPictures(*offscreen, dir, "module-" + screen, 2); };

    Open("FooterModule");
    const auto* page = engine::FindObjectOfType<zuGame::UITabMainModule>();
    ASSERT_NE(page, nullptr);
    auto faults = ScreenCheck::Run(*Find("CanvasMainTabBase"), PageReferences(*page));
    EXPECT_TRUE(faults.empty()) << ScreenCheck::Describe(faults);
    const auto& blaster = page->slot(CaptainModuleCategoryDef::Blaster);
    EXPECT_EQ(blaster.tlHaveNum->label(), "<size=28><color=#FFFFFFFF>{0}</color></size>/{1}");
    // The label above is the pattern; here {0} is the 29 modules held (1 basic and 28 added) and
    // {1} the capacity of 99.
    EXPECT_EQ(Text(blaster.tlHaveNum), "<size=28><color=#FFFFFFFF>29</color></size>/99");
    EXPECT_EQ(Text(page->slot(CaptainModuleCategoryDef::Head).tlLevel), "Lv.40");
    // The added blasters have not been looked at yet, so their slot has the badge, while the pouch
    // slot received nothing.
    EXPECT_TRUE(blaster.button->m_newIcon->gameObject()->activeSelf());
    EXPECT_FALSE(page->slot(CaptainModuleCategoryDef::Pouch).button->m_newIcon->gameObject()->activeSelf());
    pictures("page");
    // The loupe view over the slots.
    Tap("LoupeButton");
    ASSERT_TRUE(page->drawLoupe());
    faults = ScreenCheck::Run(*Find("CanvasMainTabBase"), PageReferences(*page));
    EXPECT_TRUE(faults.empty()) << ScreenCheck::Describe(faults);
    pictures("loupe");
    // The loupe is switched off again so that the slot is tapped in its normal state.
    Tap("LoupeButton");

    Tap("SlotBlaster");
    RunSeconds(0.5f);
    EquipMenuController* menu = EquipMenuController::instance();
    ASSERT_TRUE(EquipMenuController::IsShow());
    // The thirteenth entry lies on the fifth row: one row down.
    EXPECT_EQ(menu->m_rtfContent->anchoredPosition().y, 125);
    EXPECT_EQ(menu->selectItemIndex(), 12);
    faults = ScreenCheck::Run(*menu->gameObject(), MenuReferences(*menu));
    EXPECT_TRUE(faults.empty()) << ScreenCheck::Describe(faults);
    pictures("grid");

    // A finger scrolls the grid further down.
    const float at = menu->m_rtfContent->anchoredPosition().y;
    // Only the direction is checked, against the position read just before, so the test does not
    // depend on how far a drag carries the list.
    Drag("ModuleList", 250);
    EXPECT_GT(menu->m_rtfContent->anchoredPosition().y, at);

    // No entry has been tapped since the menu opened on the equipped module, so the panel is
    // checked with its refusal, not with an offer of batteries.
    Tap("SellButton");
    ASSERT_TRUE(menu->sellMenuShown());
    faults = ScreenCheck::Run(*menu->gameObject(), MenuReferences(*menu));
    EXPECT_TRUE(faults.empty()) << ScreenCheck::Describe(faults);
    pictures("sell");
}

// Every module's name, effect and effect value fit the information panel in every language: each
// row's texts are put in the panel's labels as the menu writes them and the panel is checked.
TEST_F(ModuleScreenTest, EveryModulesTextsFitTheInformationPanel) {
    // The plain save is enough, because the loop writes each row's texts into the labels itself
    // and needs no module to be owned.
    Start();
    Open("FooterModule");
    Tap("SlotBlaster");
    RunSeconds(0.5f);
    EquipMenuController* menu = EquipMenuController::instance();
    ASSERT_NE(menu, nullptr);
    const auto& info = menu->m_equipInfo;
    engine::GameObject* panel = Find("InfoPanel");
    ASSERT_NE(panel, nullptr);
    const zuGame::GDCaptainModule* table = zuGame::GamedataManager::GDCaptainModule();
    ASSERT_NE(table, nullptr);
    for (int i = 0; i < table->GetDataCount(); ++i) {
        // Module names count from 1 and i from 0: i = 0 asks for name 1, and the last pass asks
        // for the name equal to the row count.
        const zuGame::GDCaptainModule::Data* row = table->GetData(static_cast<CaptainModuleNameDef>(i + 1));
        ASSERT_NE(row, nullptr);
        SCOPED_TRACE(row->name);
        info.tlModuleName->SetLabel(row->nameTextLabel);
        info.tlModuleLevel->SetLabel("TL_LEVEL_VALUE_CUSTOM", {"100"});
        info.tlModuleEffect->SetLabel(row->effectTextLabel);
        // The widest value a module reaches.
        info.tlModuleEffectValue->SetLabel(row->effectPositiveLabel, {"999.99"});
        // A frame passes between writing the texts and checking them, so the panel is not judged
        // before the engine has run with the new ones.
        RunFrames(1);
        const auto faults = ScreenCheck::Run(*panel);
        EXPECT_TRUE(faults.empty()) << ScreenCheck::Describe(faults);
    }
}

}  // namespace
