#pragma once
// The module equipment menu: the modules held in one slot category as a grid of icon buttons, the
// selected module's name, level and effect, an equip button (which closes the menu) and a small
// sell panel that turns a free module into batteries. The module page opens it for a category and
// is called back once when it closes. The game runs on behind it. Made from the template
// "EquipMenu" on the first show and kept; its buttons are made on demand and never destroyed.
//
// The back key (and the close button) closes the sell panel first and the menu on the next press.
#include <functional>
#include <memory>
#include <vector>

#include "data/CaptainModuleAccessor.h"
#include "data/CaptainModuleCategoryDef.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Resources.h"
#include "engine/core/StaticState.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "framework/zuButton2.h"
#include "framework/zuGlyphTextPanel.h"
#include "framework/zuIntButton.h"
#include "framework/zuMenuControllerBase.h"
#include "framework/zuScrollRect.h"
#include "rules/GRCaptainModule.h"

namespace zuGame {

class EquipMenuController final : public zuSystem::zuMenuControllerBase {
public:
    static constexpr const char* kTemplateName = "EquipMenu";
    // The grid: three buttons to a row, rows this far apart.
    static constexpr int kGridColumns = 3;
    static constexpr float kGridRowPitch = 125;
    // Buttons made on the menu's creation.
    static constexpr int kInitialButtons = 5;
    using EventCallBack = std::function<void()>;

    struct EquipInfo {
        engine::Ref<engine::Image> imgModuleSelect;
        engine::Ref<engine::Image> imgModuleEquiping;
        engine::Ref<zuSystem::zuGlyphTextPanel> tlModuleName;
        engine::Ref<zuSystem::zuGlyphTextPanel> tlModuleLevel;
        engine::Ref<zuSystem::zuGlyphTextPanel> tlModuleEffect;
        engine::Ref<zuSystem::zuGlyphTextPanel> tlModuleEffectValue;
    };

    // Editor-set.
    engine::Ref<zuSystem::zuScrollRect> m_scrollRect;
    engine::Ref<engine::GameObject> m_content;
    std::shared_ptr<engine::ObjectTemplate> m_prefabModuleButton;
    engine::Ref<engine::Image> m_imgSelectCursor;
    engine::Ref<zuSystem::zuGlyphTextPanel> m_tlModuleHaveNum;
    EquipInfo m_equipInfo;
    engine::Ref<engine::Canvas> m_canvasSellMenu;
    engine::Ref<zuSystem::zuButton2> m_btnDoSellModule;
    engine::Ref<zuSystem::zuGlyphTextPanel> m_tDoSell;
    engine::Ref<zuSystem::zuGlyphTextPanel> m_tlSellMenuInfo;
    engine::Ref<zuSystem::zuGlyphTextPanel> m_tlBatteryGetNum;
    // The scroll view's content rectangle: taken on creation.
    engine::Ref<engine::RectTransform> m_rtfContent;

    static EquipMenuController* instance() { return m_instance.get(); }
    // Unknown shows nothing and calls `_cb` at once; otherwise `_cb` is called once when the menu
    // closes.
    static void Show(CaptainModuleCategoryDef _category, EventCallBack _cb = {});
    static void Hide();
    static bool IsShow();
    static bool IsSelectedItem(const CaptainModuleAccessor& _module);
    static bool IsShowEquipType(const CaptainModuleAccessor& _module);
    // The first button in use showing a module of that kind; none without one.
    static engine::GameObject* GetModuleButtonObject(const CaptainModuleAccessor& _module);

    // Button handlers.
    void OnSelectModule(engine::GameObject* _button);
    void OnEquipModuleButton();
    void OnOpenSellModuleMenu();
    void OnDoSellModule();
    void OnCloseButton();

    void Awake() override;
    void _Show() override;
    void _Hide() override;

    CaptainModuleCategoryDef equipType() const { return m_equipType; }
    int selectItemIndex() const { return m_selectItemIndex; }
    int equipItemIndex() const { return m_equipItemIndex; }
    const std::vector<engine::Ref<zuSystem::zuIntButton>>& modules() const { return m_modules; }
    bool sellMenuShown() const;

private:
    void MakeButtons(int _count);
    void FullDraw(int _count);
    // The button's icon, id, badge and marks from its module.
    void DrawButton(zuSystem::zuIntButton& _button, int _index, const CaptainModuleAccessor& _module);
    void DrawModuleNum();
    void DrawInfo(const CaptainModuleAccessor& _module);
    void MoveCursor(zuSystem::zuIntButton* _button);
    void ScrollToEquipped();
    // The module at a list index; none outside the list.
    GRCaptainModule::Module ModuleAt(int _index) const;
    zuSystem::zuIntButton* ButtonAt(int _index) const;
    int ModuleCount() const;
    void CloseSellMenu();

    GRCaptainModule::ModuleList* m_accessorList = nullptr;
    std::vector<engine::Ref<zuSystem::zuIntButton>> m_modules;
    EventCallBack m_cb;
    CaptainModuleCategoryDef m_equipType = CaptainModuleCategoryDef::Unknown;
    CaptainModuleCategoryDef m_prevEquipType = CaptainModuleCategoryDef::Unknown;
    engine::Vector2 m_workVec{0, 0};
    int m_selectItemIndex = -1;
    int m_equipItemIndex = -1;
    int m_prevDrawModuleNum = -1;

    static inline engine::Ref<EquipMenuController> m_instance;
    static inline const bool s_resetRegistered =
        engine::RegisterStaticReset([] { m_instance = engine::Ref<EquipMenuController>(); });
};

}  // namespace zuGame
