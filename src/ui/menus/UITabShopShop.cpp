/*
 * Sells shop items for batteries. A tapped row fills the detail panel, confirming takes the
 * batteries and hands over the goods at once, and a run of dialogs then reports them. Show has to
 * run before a mineral pack is drawn or bought, because it works out the amounts that the row, the
 * panel, the grant and the dialog share. The row tap stores the selected type, which the purchase
 * reads later. Granting fills a record list and its count; Update sees the count and opens the
 * first dialog, and each close callback moves on until the counters are idle again.
 */
#include "ui/menus/UITabShopShop.h"

#include <cmath>
#include <string>
#include <utility>

#include "data/CaptainModuleCategoryDef.h"
#include "data/CaptainModuleRareDef.h"
#include "data/GDShop.h"
#include "data/GamedataManager.h"
#include "data/SoundDataID.h"
#include "data/gValue.h"
#include "engine/core/Log.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/LinearLayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "framework/zuButton2.h"
#include "framework/zuGlyphTextPanel.h"
#include "framework/zuIntBarItem.h"
#include "framework/zuTextDatabaseManager.h"
#include "rules/GRCaptainModule.h"
#include "rules/GRInventory.h"
#include "rules/GRPerk.h"
#include "rules/GRShop.h"
#include "rules/GRStage.h"
#include "stage/SoundManager.h"
#include "ui/hud/BarSlots.h"
#include "ui/kit/Icons.h"
#include "ui/menus/DialogHelper.h"
#include "ui/menus/DialogMenuController.h"

namespace zuGame {
namespace {

using PasuType = DialogMenuController::PasuType;

constexpr const char* kCountFormat = "<size=28>x</size> {0}";
constexpr const char* kCountOne = "<size=28>x</size> 1";
// Has no {0}, unlike the two above: the pack's amount is appended to it, so it is passed without
// arguments.
constexpr const char* kMineralFormat = "<size=28>x</size> ";
// The height of one contents row in the detail panel.
constexpr float kContentsRowHeight = 40;

// Null when the table is not loaded as well as when it has no row for the type, so callers need
// one test for both.
const GDShop::Data* Row(ShopItemTypeDef _type) {
    const GDShop* table = GamedataManager::GDShop();
    return table ? table->GetData(_type) : nullptr;
}

bool IsMineralPack(ShopItemTypeDef _type) {
    return _type == ShopItemTypeDef::SI_MineralPackA || _type == ShopItemTypeDef::SI_MineralPackB;
}

// A range test: it relies on the container types standing together in the enum, from SI_Bronze to
// SI_Platinum. A type inserted between them would be treated as a container here and looked up
// with GRShop::GetContainerData.
bool IsContainer(ShopItemTypeDef _type) {
    return _type >= ShopItemTypeDef::SI_Bronze && _type <= ShopItemTypeDef::SI_Platinum;
}

void Write(const engine::Ref<zuSystem::zuGlyphTextPanel>& _label, const std::string& _text,
           const std::vector<std::string>& _args = {}) {
    if (zuSystem::zuGlyphTextPanel* label = _label.get()) label->SetLabel(_text, _args);
}

void SetIcon(const engine::Ref<engine::Image>& _image, const std::string& _icon) {
    engine::Image* image = _image.get();
    if (!image) return;
    BarSlots::SetIcon(image, kit::Icons::Get(_icon));
    image->SetNativeSize();
}

// A contents row: shown with its count, or hidden.
void ShowContents(const engine::Ref<zuSystem::zuBar<>>& _row, bool _show, const std::string& _text = "",
                  const std::vector<std::string>& _args = {}) {
    zuSystem::zuBar<>* row = _row.get();
    if (!row) return;
    row->gameObject()->SetActive(_show);
    // A hidden row keeps its old text, which is harmless because showing it again writes the count
    // first. A row without a text slot is still shown or hidden.
    if (_show && !row->texts().empty() && row->texts()[0]) row->texts()[0]->SetLabel(_text, _args);
}

}  // namespace

// Canvas and raycaster are switched together, so a panel that is not drawn does not catch taps
// either. The game object stays active throughout.
void UITabShopShop::DefaultData::Enable() {
    if (engine::Canvas* c = canvas.get(); c && !c->enabled()) c->SetEnabled(true);
    if (engine::CanvasRaycaster* r = raycaster.get(); r && !r->enabled()) r->SetEnabled(true);
}

void UITabShopShop::DefaultData::Disable() {
    if (engine::Canvas* c = canvas.get(); c && c->enabled()) c->SetEnabled(false);
    if (engine::CanvasRaycaster* r = raycaster.get(); r && r->enabled()) r->SetEnabled(false);
}

// Reads the canvas alone, so a panel without a canvas counts as not shown whatever its raycaster
// does.
bool UITabShopShop::DefaultData::shown() const {
    const engine::Canvas* c = canvas.get();
    return c && c->enabled();
}

void UITabShopShop::Awake() {
    // The pack amounts are still empty strings at this point; Show fills them and writes the short
    // lines again.
    SetupDefaultItem(true);
    m_getItemDatas.assign(kGetItemNum, GetItemData{});
}

// Empty for a type that is not a mineral pack, and for both packs until Show has run.
std::string UITabShopShop::ShortInfo(int _key) const {
    return _key == static_cast<int>(ShopItemTypeDef::SI_MineralPackA)   ? m_strMineralPackA
           : _key == static_cast<int>(ShopItemTypeDef::SI_MineralPackB) ? m_strMineralPackB
                                                                        : std::string();
}

// With _awake true it also writes what stays fixed: name, cost and icon. With false it rewrites
// just the short line. The row's key is the numeric ShopItemTypeDef, which ties a list row to its
// table row.
void UITabShopShop::SetupDefaultItem(bool _awake) {
    for (const engine::Ref<zuSystem::zuIntBarItem>& ref : m_defaultItems) {
        zuSystem::zuIntBarItem* item = ref.get();
        if (!item) continue;
        const GDShop::Data* row = Row(static_cast<ShopItemTypeDef>(item->key()));
        if (!row) {
            // Logged and hidden once at Awake; later passes skip the row quietly, so reopening the
            // page does not repeat the error.
            if (_awake) {
                engine::Log::Error("UITabShopShop: shop item ", item->key(),
                                   " has no table row; its row is hidden");
                item->gameObject()->SetActive(false);
            }
            continue;
        }
        if (_awake) {
            BarSlots::SetText(item, 0, row->itemLabel);
            BarSlots::SetText(item, 2, row->strBatteryCost);
            if (engine::Image* icon = BarSlots::Image(item, 0)) {
                BarSlots::SetIcon(icon, kit::Icons::Get(row->iconName));
                icon->SetNativeSize();
            }
        }
        // A pack's label receives the amount as its argument; the other labels are written without
        // one.
        if (IsMineralPack(static_cast<ShopItemTypeDef>(item->key()))) {
            BarSlots::SetText(item, 1, row->shortInfoLabel, {ShortInfo(item->key())});
        } else {
            BarSlots::SetText(item, 1, row->shortInfoLabel);
        }
    }
}

// Resets the page to its list: scrolled to the start, panel closed, battery count current. The
// amounts must be computed before SetupDefaultItem at the end, or the rows would show those of the
// previous visit.
void UITabShopShop::Show(bool _update) {
    if (engine::RectTransform* content = m_rtfContent.get()) content->SetAnchoredPosition({0, 0});
    Write(m_headerInfo.tlInfo, GRInventory::strBattery());
    m_defaultData.Disable();
    const double unit = GRStage::ComputeEnemyMineral(GRStage::MineralBonus::With, GRStage::LifeRoll::Fixed);
    // Both packs scale from one enemy's mineral, taken with the bonus and a fixed life roll, so no
    // random roll enters the price list. With a unit of 2, pack A gives 300 and pack B 750.
    m_valueMineralPackA = 150 * unit;
    m_valueMineralPackB = 375 * unit;
    m_strMineralPackA = gValue::Parse(m_valueMineralPackA, "F2");
    m_strMineralPackB = gValue::Parse(m_valueMineralPackB, "F2");
    if (_update) {
        Write(m_headerInfo.tlTitle, "TL_SHOP_MENU_HEADER_TITLE");
        SetIcon(m_headerInfo.imgIcon, "img_icon_battery_s");
    }
    // Every row's short line again: the packs' amounts follow the stage.
    SetupDefaultItem(false);
}

// Closes the panel and leaves the dialog counters as they are, so a chain under way still ends
// through its own callbacks.
void UITabShopShop::Hide() {
    m_defaultData.Disable();
}

void UITabShopShop::OnDefaultButton(engine::GameObject* _row) {
    SoundManager::Play(SoundDataID::OpenDialogMenuSE);
    const zuSystem::zuIntBarItem* item = _row ? _row->GetComponent<zuSystem::zuIntBarItem>() : nullptr;
    if (!item) return;
    const auto type = static_cast<ShopItemTypeDef>(item->key());
    // Tested before the selection changes, so a bad row leaves the previous selection and panel
    // untouched.
    if (!Row(type)) {
        engine::Log::Error("UITabShopShop: shop item ", item->key(), " has no table row; nothing to show");
        return;
    }
    m_selectType = type;
    // Filled before it is enabled, so the panel does not appear with the previous item's contents.
    SetupDefaultMenu(type);
    m_defaultData.Enable();
}

// Draws the panel from the table row and, for a container, from its current contents. Every
// contents row is either shown or hidden on each call, since the panel is reused between items and
// would otherwise keep rows of the last one.
void UITabShopShop::SetupDefaultMenu(ShopItemTypeDef _type) {
    const GDShop::Data* row = Row(_type);
    if (!row) return;
    DefaultData& d = m_defaultData;
    Write(d.tlTitle, row->itemLabel);
    Write(d.tlInfo, row->infoLabel);
    Write(d.tlCost, row->strBatteryCost);
    SetIcon(d.imgItem, row->iconName);
    int shown = 0;
    // Counts the rows it shows; the background height below depends on that count. Rows hidden
    // through ShowContents directly do not need counting.
    auto contents = [&shown](const engine::Ref<zuSystem::zuBar<>>& _row, bool _show, const std::string& _text,
                             const std::vector<std::string>& _args = {}) {
        ShowContents(_row, _show, _text, _args);
        if (_show) ++shown;
    };
    if (IsContainer(_type)) {
        const ContainerData* box = GRShop::GetContainerData(_type);
        // Stands in when the container has no contents: the total reads 0 and, with counts that
        // are not positive, no contents row appears. OnDoDefault refuses to sell in that case.
        const ContainerData none;
        const ContainerData& c = box ? *box : none;
        const std::string total = box ? c.strTotalNum : "0";
        Write(d.tlTotalInfo,
              zuSystem::zuTextDatabaseManager::CountLabel("TL_SHOP_MENU_ITEM_TOTAL_NUM", total), {total});
        ShowContents(d.itemMineral, false);
        contents(d.itemModuleCommon, c.moduleNormalNum > 0, kCountFormat, {c.strModuleNormalNum});
        contents(d.itemModuleRare, c.moduleRareNum > 0, kCountFormat, {c.strModuleRareNum});
        contents(d.itemModuleLegend, c.moduleLegendNum > 0, kCountFormat, {c.strModuleLegendNum});
        contents(d.itemSkillPoint, c.skillPointNum > 0, kCountFormat, {c.strSkillPointNum});
        contents(d.itemMemory, c.memoryNum > 0, kCountFormat, {c.strMemoryNum});
        contents(d.itemCapsule, c.perkNum > 0, kCountFormat, {c.strPerkNum});
    } else {
        Write(d.tlTotalInfo, zuSystem::zuTextDatabaseManager::CountLabel("TL_SHOP_MENU_ITEM_TOTAL_NUM", "1"),
              {"1"});
        for (const auto* hidden :
             {&d.itemModuleCommon, &d.itemModuleRare, &d.itemModuleLegend, &d.itemCapsule})
            ShowContents(*hidden, false);
        contents(d.itemSkillPoint, _type == ShopItemTypeDef::SI_SkillPoint, kCountOne);
        contents(d.itemMemory, _type == ShopItemTypeDef::SI_Memory, kCountOne);
        contents(d.itemMineral, IsMineralPack(_type), kMineralFormat + ShortInfo(static_cast<int>(_type)));
    }
    if (engine::RectTransform* bg = d.rtfSubBG.get()) {
        const engine::LinearLayoutGroup* group = d.layoutGroup.get();
        const float top = group ? group->padding().top : 0;
        const float spacing = group ? group->spacing() : 0;
        const float r = static_cast<float>(shown);
        // Padding above and below, the rows, and one gap fewer than rows. With a top padding of
        // 10, spacing of 5 and 3 rows: 20 + 120 + 10 = 150. Without rows the gap term is dropped,
        // as it would otherwise subtract a spacing. The top padding is used for the bottom too.
        const float height = 2 * top + kContentsRowHeight * r + (r > 0 ? (r - 1) * spacing : 0);
        bg->SetSizeDelta({bg->sizeDelta().x, height});
    }
    SetupBuyState(_type);
}

// Redraws just the parts that depend on the battery count, so it can run again after a purchase or
// a refusal without refilling the panel. Having exactly the cost is enough: 30 batteries against a
// cost of 30 is not refused.
void UITabShopShop::SetupBuyState(ShopItemTypeDef _type) {
    const GDShop::Data* row = Row(_type);
    if (!row) return;
    DefaultData& d = m_defaultData;
    const bool refused = GRInventory::battery() < row->batteryCost;
    if (zuSystem::zuButton2* ok = d.btnOk.get()) refused ? ok->Disable() : ok->On();
    if (zuSystem::zuGlyphTextPanel* attention = d.tlAttention.get()) attention->SetEnable(refused);
    if (zuSystem::zuGlyphTextPanel* caption = d.tlDoOk.get())
        caption->SetColor(refused ? zuSystem::zuMenuControllerBase::s_gray_444444FF : engine::Color::white());
}

// Works in a fixed order: all refusals come first, then the batteries are taken, then the goods
// are granted. A new check belongs before SubBattery, or the player could pay and receive nothing.
void UITabShopShop::OnDoDefault() {
    SoundManager::Play(SoundDataID::ItemBoughtSE);
    const GDShop::Data* row = Row(m_selectType);
    if (!row) return;
    const double cost = row->batteryCost;
    if (cost <= 0) return;
    // A chain still showing would lose its records to the new purchase.
    if (m_getItemTotalNum > 0) return;
    // Batteries are compared and taken in whole numbers: a cost of 30.7 takes 30.
    const double whole = std::trunc(cost);
    if (GRInventory::battery() < whole) {
        // The batteries fell since the panel was drawn: it is drawn again, refused.
        SetupBuyState(m_selectType);
        DialogHelper::ShowShopCanNotPurchaseDialog(nullptr);
        return;
    }
    // RequesetItemGetSequence would grant nothing for such a container, so this has to be caught
    // before the charge.
    if (IsContainer(m_selectType) && !GRShop::GetContainerData(m_selectType)) {
        engine::Log::Error("UITabShopShop: container ", static_cast<int>(m_selectType),
                           " has no contents for this stage; nothing is bought");
        return;
    }
    GRInventory::SubBattery(whole);
    Write(m_headerInfo.tlInfo, GRInventory::strBattery());
    RequesetItemGetSequence(m_selectType);
}

// The count doubles as the next free index. The list starts with twelve slots, so a thirteenth
// record, index 12, grows it to 13. Slots at or past the count hold no record, so readers must go
// by m_getItemTotalNum and not by the vector's size.
void UITabShopShop::AddItem(ShopItemTypeDef _type, std::shared_ptr<CaptainModuleAccessor> _module,
                            PerkEffectNameDef _capsule, int _num) {
    const auto index = static_cast<std::size_t>(m_getItemTotalNum);
    if (index >= m_getItemDatas.size()) m_getItemDatas.resize(index + 1);
    m_getItemDatas[index] = GetItemData{_type, std::move(_module), _capsule, _num};
    ++m_getItemTotalNum;
}

// Changes the inventory immediately; the records it leaves merely drive the dialogs, so closing or
// missing a dialog costs the player nothing. Clearing the old records also releases their shared
// modules. m_executeItemNum is not set here: it is already -1 when no chain runs, which is what
// lets Update start.
void UITabShopShop::RequesetItemGetSequence(ShopItemTypeDef _type) {
    m_getItemTotalNum = 0;
    m_getItemNum = 0;
    for (GetItemData& item : m_getItemDatas) item = GetItemData{};
    switch (_type) {
        case ShopItemTypeDef::SI_SkillPoint:
            GRInventory::AddSkillPoint(1);
            AddItem(_type);
            break;
        case ShopItemTypeDef::SI_Memory:
            GRInventory::AddMemory(1);
            AddItem(_type);
            break;
        case ShopItemTypeDef::SI_MineralPackA:
            // Grants the amount computed by the last Show, the same one the row and the panel
            // display, even if the stage has moved on since.
            GRInventory::AddMineral(m_valueMineralPackA);
            AddItem(_type);
            break;
        case ShopItemTypeDef::SI_MineralPackB:
            GRInventory::AddMineral(m_valueMineralPackB);
            AddItem(_type);
            break;
        // Containers. One with 2 common modules, 1 rare, 3 skill points and 1 capsule leaves 2 + 1
        // + 1 + 1 = 5 records and so 5 dialogs, because the skill points share one.
        default: {
            const ContainerData* box = GRShop::GetContainerData(_type);
            if (!box) break;
            auto modules = [&](int _count, CaptainModuleRareDef _rare) {
                for (int i = 0; i < _count; ++i) {
                    GRCaptainModule::Module module =
                        GRCaptainModule::AddModule(CaptainModuleCategoryDef::Unknown, _rare);
                    // A failed module leaves no record, so the chain has no empty dialog; the
                    // remaining ones are still made.
                    if (!module) {
                        engine::Log::Error("UITabShopShop: no module of rarity ", static_cast<int>(_rare),
                                           " could be made; skipped");
                        continue;
                    }
                    AddItem(_type, std::move(module));
                }
            };
            modules(box->moduleNormalNum, CaptainModuleRareDef::Common);
            modules(box->moduleRareNum, CaptainModuleRareDef::Rare);
            modules(box->moduleLegendNum, CaptainModuleRareDef::Legend);
            // The panel shows the band's skill points and memories, and counts them in its total:
            // all of them are given, each kind in one dialog.
            if (box->skillPointNum > 0) {
                // Recorded under its own type, not the container's: ShowItemDialog picks the
                // dialog by type once module and capsule are ruled out.
                GRInventory::AddSkillPoint(box->skillPointNum);
                AddItem(ShopItemTypeDef::SI_SkillPoint, nullptr, PerkEffectNameDef::Unknown,
                        box->skillPointNum);
            }
            if (box->memoryNum > 0) {
                GRInventory::AddMemory(box->memoryNum);
                AddItem(ShopItemTypeDef::SI_Memory, nullptr, PerkEffectNameDef::Unknown, box->memoryNum);
            }
            for (int i = 0; i < box->perkNum; ++i) {
                const PerkEffectNameDef capsule = GRPerk::AddPerkRandom_ContainerBonus();
                if (capsule == PerkEffectNameDef::Unknown) {
                    engine::Log::Error("UITabShopShop: no capsule could be drawn; skipped");
                    continue;
                }
                AddItem(_type, nullptr, capsule);
            }
            break;
        }
    }
}

void UITabShopShop::Update() {
    // The chain's first dialog; each later one opens from the close of the one before, so no frame
    // passes with the kept-open dialog outside the menu stack.
    if (m_getItemTotalNum > 0 && m_executeItemNum < 0) ShowCurrentItem();
}

void UITabShopShop::ShowCurrentItem() {
    m_executeItemNum = m_getItemNum;
    // A copy, so the record does not depend on the vector's storage while the dialog is being
    // opened.
    const GetItemData item = m_getItemDatas[static_cast<std::size_t>(m_executeItemNum)];
    ShowItemDialog(item);
    // With 3 records, indexes 0 and 1 ask the dialog to stay open for a successor. Index 2 does
    // not, and instead redraws the buy button against the reduced battery count.
    if (m_executeItemNum + 1 < m_getItemTotalNum) {
        DialogMenuController::SetDontCloseFlag(true);
        return;
    }
    SetupBuyState(m_selectType);
}

void UITabShopShop::ShowItemDialog(const GetItemData& _item) {
    // The dialog may outlive the page, so the callback holds a Ref and tests it instead of using
    // this.
    const engine::Ref<UITabShopShop> self(this);
    auto done = [self](bool _result) {
        if (UITabShopShop* page = self.get()) page->OnCompleteDialogGetMenu(_result);
    };
    // The order of the tests matters. Modules and capsules carry the container's type, so they
    // must be recognised by their own fields first; otherwise they would fall to the last branch
    // and be reported as mineral pack B.
    if (_item.module) {
        DialogMenuController::ShowGetModuleDialog(_item.module->typeName, _item.module->level, done,
                                                  PasuType::None);
    } else if (_item.capsule != PerkEffectNameDef::Unknown) {
        DialogMenuController::ShowGetCapsuleDialog(_item.capsule, done, PasuType::None);
    } else if (_item.type == ShopItemTypeDef::SI_SkillPoint) {
        DialogMenuController::ShowGetSkillPointDialog(done, PasuType::None, std::to_string(_item.num));
    } else if (_item.type == ShopItemTypeDef::SI_Memory) {
        DialogMenuController::ShowGetMemoryDialog(done, PasuType::None, std::to_string(_item.num));
    } else if (_item.type == ShopItemTypeDef::SI_MineralPackA) {
        DialogMenuController::ShowGetMineralDialog(done, PasuType::None, m_strMineralPackA);
    } else {
        DialogMenuController::ShowGetMineralDialog(done, PasuType::None, m_strMineralPackB);
    }
}

// The result is ignored, as the goods are already granted. With 2 records, the first close raises
// the index to 1 and opens the second dialog; the next raises it to 2, which ends the chain.
void UITabShopShop::OnCompleteDialogGetMenu(bool) {
    ++m_getItemNum;
    if (m_getItemNum < m_getItemTotalNum) {
        ShowCurrentItem();
        return;
    }
    m_getItemNum = 0;
    // Both this and the zero total are needed: -1 lets Update open the next chain, and the zero
    // stops it from reopening this one and lets OnDoDefault sell again.
    m_executeItemNum = -1;
    m_getItemTotalNum = 0;
}

void UITabShopShop::OnCloseButton() {
    SoundManager::Play(SoundDataID::CloseDialogMenuSE);
    // Leaves m_selectType as it is; the next row tap replaces it.
    if (m_defaultData.shown()) m_defaultData.Disable();
}

}  // namespace zuGame
