#pragma once
// The shop's battery page: a list of the eight shop items and a detail panel that buys one. A
// purchase grants everything at once, then shows one item-get dialog per granted item, chained so
// the dialog stays up between them; the chain runs one dialog at a time while the shop is open.
#include <memory>
#include <string>
#include <vector>

#include "data/CaptainModuleAccessor.h"
#include "data/PerkEffectNameDef.h"
#include "data/ShopItemTypeDef.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/LinearLayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "framework/zuBar.h"
#include "framework/zuButton2.h"
#include "framework/zuGlyphTextPanel.h"
#include "framework/zuIntBarItem.h"
#include "ui/menus/ShopMenuController.h"

namespace zuGame {

class UITabShopShop final : public engine::Behaviour {
public:
    // The detail panel of one item.
    struct DefaultData {
        engine::Ref<engine::Canvas> canvas;
        engine::Ref<engine::CanvasRaycaster> raycaster;
        engine::Ref<engine::Image> imgItem;
        engine::Ref<engine::RectTransform> rtfSubBG;
        engine::Ref<zuSystem::zuButton2> btnOk;
        engine::Ref<engine::LinearLayoutGroup> layoutGroup;
        engine::Ref<zuSystem::zuGlyphTextPanel> tlTitle;
        engine::Ref<zuSystem::zuGlyphTextPanel> tlInfo;
        engine::Ref<zuSystem::zuGlyphTextPanel> tlTotalInfo;
        engine::Ref<zuSystem::zuGlyphTextPanel> tlCost;
        engine::Ref<zuSystem::zuGlyphTextPanel> tlDoOk;
        engine::Ref<zuSystem::zuGlyphTextPanel> tlAttention;
        // The contents rows; the first text of each shows its count.
        engine::Ref<zuSystem::zuBar<>> itemModuleCommon;
        engine::Ref<zuSystem::zuBar<>> itemModuleRare;
        engine::Ref<zuSystem::zuBar<>> itemModuleLegend;
        engine::Ref<zuSystem::zuBar<>> itemSkillPoint;
        engine::Ref<zuSystem::zuBar<>> itemMemory;
        engine::Ref<zuSystem::zuBar<>> itemCapsule;
        engine::Ref<zuSystem::zuBar<>> itemMineral;

        // Each only when it differs.
        void Enable();
        void Disable();
        bool shown() const;
    };

    // One granted item of the last purchase.
    struct GetItemData {
        ShopItemTypeDef type = ShopItemTypeDef::Unknown;
        std::shared_ptr<CaptainModuleAccessor> module;
        PerkEffectNameDef capsule = PerkEffectNameDef::Unknown;
        // The skill points or memories of a skill-point or memory record.
        int num = 1;
    };

    static constexpr int kGetItemNum = 12;

    // Editor-set.
    ShopMenuController::HeaderInfo m_headerInfo;
    DefaultData m_defaultData;
    std::vector<engine::Ref<zuSystem::zuIntBarItem>> m_defaultItems;
    engine::Ref<engine::RectTransform> m_rtfContent;

    void Show(bool _update);
    void Hide();
    bool IsShowSubMenu() const { return m_defaultData.shown(); }
    void OnCloseButton();
    // A list row's tap, with the row's object.
    void OnDefaultButton(engine::GameObject* _row);
    void OnDoDefault();

    ShopItemTypeDef selectType() const { return m_selectType; }
    // The granted items whose dialogs are being shown; none when no chain runs.
    int getItemTotalNum() const { return m_getItemTotalNum; }
    const std::vector<GetItemData>& getItemDatas() const { return m_getItemDatas; }
    const std::string& strMineralPackA() const { return m_strMineralPackA; }
    const std::string& strMineralPackB() const { return m_strMineralPackB; }
    double valueMineralPackA() const { return m_valueMineralPackA; }
    double valueMineralPackB() const { return m_valueMineralPackB; }

    void Awake() override;
    void Update() override;

private:
    void SetupDefaultItem(bool _awake);
    void SetupDefaultMenu(ShopItemTypeDef _type);
    void SetupBuyState(ShopItemTypeDef _type);
    void RequesetItemGetSequence(ShopItemTypeDef _type);
    void AddItem(ShopItemTypeDef _type, std::shared_ptr<CaptainModuleAccessor> _module = nullptr,
                 PerkEffectNameDef _capsule = PerkEffectNameDef::Unknown, int _num = 1);
    // Opens the dialog of the item at m_getItemNum, kept open when more follow.
    void ShowCurrentItem();
    void ShowItemDialog(const GetItemData& _item);
    void OnCompleteDialogGetMenu(bool _result);
    std::string ShortInfo(int _key) const;

    std::string m_strMineralPackA;
    std::string m_strMineralPackB;
    double m_valueMineralPackA = 0;
    double m_valueMineralPackB = 0;
    // Growable: a contents row that promises more than the usual twelve still grants them all.
    std::vector<GetItemData> m_getItemDatas;
    ShopItemTypeDef m_selectType = ShopItemTypeDef::Unknown;
    int m_getItemNum = 0;
    int m_executeItemNum = -1;
    int m_getItemTotalNum = 0;
};

}  // namespace zuGame
