#pragma once
// The module page of the main tab panel: the captain's five equipment slots (blaster, bullet, head,
// body, pouch), each with the icon and level of its equipped module, the number of modules held in
// its category against the holding limit and a "new" badge; a tap on a slot opens the equipment
// menu of that category. The panel's loupe toggle switches the slots to a magnified view. Beside
// the slots a preview of the captain and the costume button, which dresses the preview and the
// captain's ship in the next costume.
#include <array>
#include <string>
#include <vector>

#include "data/CaptainModuleAccessor.h"
#include "data/CaptainModuleCategoryDef.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/Ref.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasRaycaster.h"
#include "engine/ui/RectTransform.h"
#include "framework/zuButton2.h"
#include "framework/zuGlyphTextPanel.h"
#include "framework/zuTabParts.h"
#include "rules/PurchaseItemType.h"

namespace zuGame {

class UITabMainModule : public zuSystem::zuTabParts {
public:
    static constexpr int kSlotNum = 5;

    struct Data {
        // Carries a zuIntButton whose id is the slot's category.
        engine::Ref<zuSystem::zuButton2> button;
        engine::Ref<zuSystem::zuGlyphTextPanel> tlHaveNum;
        engine::Ref<zuSystem::zuGlyphTextPanel> tlLevel;
        int haveNum = -1;
    };
    struct PurchaseData {
        engine::Ref<engine::RectTransform> rtf;
        std::string skinName;
        // The owned-item flag; None for the default costume.
        PurchaseItemType itemType = PurchaseItemType::None;
        bool selected = false;
    };

    // Editor-set.
    engine::Ref<engine::Canvas> m_subCanvas;
    engine::Ref<engine::Canvas> m_subCanvasLoupe;
    engine::Ref<engine::SkeletonAnimation> m_skeAnimation;
    std::array<Data, kSlotNum> m_datas;
    std::vector<PurchaseData> m_purchaseDatas;
    engine::Ref<engine::RectTransform> m_rtfCostumeObject;
    engine::Ref<engine::RectTransform> m_rtfCostumeSelectObject;
    // Where the preview is drawn.
    engine::Ref<engine::RectTransform> m_rtfPreview;

    void Awake() override;
    void Start() override;
    void LateUpdate() override;
    void OnDestroy() override;
    void OnShowing() override;
    void OnHide() override;
    void OnEvent(int _eventID) override;

    // Controls.
    void ShowEquipModule(engine::GameObject* _button);
    void OnColorChangeButon();

    bool drawLoupe() const { return m_drawLoupe; }
    const Data& slot(CaptainModuleCategoryDef _category) const {
        return m_datas[static_cast<std::size_t>(static_cast<int>(_category) - 1)];
    }

private:
    void OnEquipModuleChanged(CaptainModuleCategoryDef _category, CaptainModuleAccessor _module);
    void OnHideEquipMenu();
    void OnComplateCaptainAnimation(const engine::TrackEntry& _entry);
    void UpdateCounts(bool _badges);
    void UpdateSubCanvas();
    void UpdateCostumeIcon();
    void Wear(const PurchaseData& _entry);
    void PlaceMarker(const PurchaseData& _entry);
    bool IsOwned(const PurchaseData& _entry) const;
    // The preview stands over its place on the page.
    void PlacePreview();

    engine::Ref<engine::CanvasRaycaster> m_raycasterSub;
    engine::Ref<engine::SkeletonAnimation> m_captainRenderer;
    CaptainModuleCategoryDef m_equipCategoryType = CaptainModuleCategoryDef::Unknown;
    bool m_drawLoupe = false;
    bool m_loggedNoEquip = false;
};

}  // namespace zuGame
