/*
 * Hands out one-time gifts for reaching shop ranks. Awake builds the reward table and binds the
 * rows to it by key, so it must run before a row is tapped. A tap checks rank and claim flag,
 * calls the reward's handler, which grants it and opens a dialog, and then sets the flag. When the
 * dialog closes, the remembered index turns that row off. The flags in GRPlaylog decide how a row
 * is drawn and whether it can be claimed.
 */
#include "ui/menus/UITabShopVIP.h"

#include <cstddef>
#include <string>

#include "data/SoundDataID.h"
#include "engine/core/Log.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "framework/zuButton2.h"
#include "framework/zuGlyphTextPanel.h"
#include "framework/zuIntBarItem.h"
#include "rules/GRInventory.h"
#include "rules/GameEvents.h"
#include "stage/SoundManager.h"
#include "ui/hud/BarSlots.h"
#include "ui/kit/Icons.h"
#include "ui/kit/Theme.h"
#include "ui/menus/DialogMenuController.h"

namespace zuGame {
namespace {

using PasuType = DialogMenuController::PasuType;

// Does no range check, so the index must already lie in 0 to kShopGiftNum - 1; the callers test it
// or loop within it.
bool Received(int _index) {
    return GRPlaylog::recieveShopGifts()[static_cast<std::size_t>(_index)];
}

// The claim caption: white on a live button, grey on a claimed one, as the caption of a buy that is
// not available.
void PaintCaption(zuSystem::zuIntBarItem* _item, bool _claimed) {
    const kit::Theme& theme = kit::Theme::Default();
    if (zuSystem::zuGlyphTextPanel* caption = BarSlots::Text(_item, 1))
        caption->SetColor(_claimed ? theme.refusedCaption : theme.allowedText);
}

// The claimed look, used both when the page is drawn and right after a claim. UpdateItems undoes
// each of these steps for an unclaimed row, so a change here needs its counterpart there.
void TurnOff(zuSystem::zuIntBarItem* _item) {
    if (zuSystem::zuButton2* button = BarSlots::Button(_item, 0)) {
        button->Off();
        button->SetInteractable(false);
    }
    BarSlots::SetText(_item, 1, "TL_MENU_COMMON_DONE_RECIEVE");
    PaintCaption(_item, true);
}

}  // namespace

void UITabShopVIP::Awake() {
    using Page = UITabShopVIP;
    // One line of the reward table. Its position is the reward's index, which row keys and claim
    // flags share, while rank is the text shown and is one higher. The fourth line, index 3, reads
    // rank 4 and gives 3 memories. Reordering lines would therefore attach existing claim flags to
    // other rewards.
    struct Row {
        const char* rank;
        const char* icon;
        const char* item;
        const char* value;
        int num;
        void (Page::*claim)(const Data&);
    };
    // A row names its item; "You got ..." is said by the dialog of the claim.
    static constexpr Row kRows[GRPlaylog::kShopGiftNum] = {
        {"1", "img_icon_battery", "TL_COMMON_BATTERY", "TL_COMMON_BATTERY_GET_NUM", 30,
         &Page::OnRecieveBattery},
        {"2", "img_icon_skillpoint", "TL_COMMON_SKILL_POINT", "TL_COMMON_SKILL_POINT_GET_NUM", 3,
         &Page::OnRecieveSkillPoint},
        {"3", "img_icon_battery", "TL_COMMON_BATTERY", "TL_COMMON_BATTERY_GET_NUM", 60,
         &Page::OnRecieveBattery},
        {"4", "img_icon_bonds", "TL_COMMON_MEMORY", "TL_COMMON_MEMORY_GET_NUM", 3, &Page::OnRecieveMemory},
        {"5", "img_icon_bmaker", "TL_SHOP_MENU_VIP_ITEM_GENERATOR", "TL_COMMON_GENERATE_BATTERY_ITEM", 1,
         &Page::OnRecieveGenerateBattery},
        {"6", "img_icon_skillpoint", "TL_COMMON_SKILL_POINT", "TL_COMMON_SKILL_POINT_GET_NUM", 3,
         &Page::OnRecieveSkillPoint},
        {"7", "img_icon_bonds", "TL_COMMON_MEMORY", "TL_COMMON_MEMORY_GET_NUM", 3, &Page::OnRecieveMemory},
        {"8", "img_icon_skippass", "TL_SHOP_MENU_VIP_ITEM_SKIP_PASS", "TL_SHOP_MENU_VIP_SKIP_REWARD_VIDEO", 1,
         &Page::OnRecieveSkipRewardVideo},
    };
    const engine::Ref<UITabShopVIP> self(this);
    for (std::size_t i = 0; i < m_vipDatas.size(); ++i) {
        const Row& row = kRows[i];
        auto claim = row.claim;
        // The amount is kept twice: as a number for the inventory and as text for the labels and
        // dialogs.
        m_vipDatas[i] = Data{row.icon,
                             row.item,
                             row.value,
                             row.rank,
                             std::to_string(row.num),
                             row.num,
                             [self, claim](const Data& _data) {
                                 // The handler is a member pointer called through a tested Ref, so
                                 // one callback shape serves every reward.
                                 if (UITabShopVIP* page = self.get()) (page->*claim)(_data);
                             }};
    }
    for (std::size_t i = 0; i < m_barItems.size(); ++i) {
        zuSystem::zuIntBarItem* item = m_barItems[i].get();
        if (!item) continue;
        // A row keyed outside the rewards names no reward: it is hidden and claims nothing.
        if (item->key() < 0 || item->key() >= GRPlaylog::kShopGiftNum) {
            engine::Log::Error("UITabShopVIP: row ", i, " has the key ", item->key(),
                               ", which is no VIP reward; the row is hidden");
            item->gameObject()->SetActive(false);
            continue;
        }
        // Looked up by key, not by position in m_barItems, so the rows may be listed in another
        // order than the rewards.
        const Data& data = m_vipDatas[static_cast<std::size_t>(item->key())];
        BarSlots::SetIcon(BarSlots::Image(item, 0), kit::Icons::Get(data.iconName));
        BarSlots::SetText(item, 0, "TL_SHOP_MENU_VIP_RANK_001", {data.strRank});
        BarSlots::SetText(item, 2, data.tlItem);
        // The count text is optional: a row with three texts or fewer is left without one. The
        // claim caption, text 1, is not written here but in UpdateItems.
        if (item->texts().size() > 3) BarSlots::SetText(item, 3, "<size=28>x</size> {0}", {data.strNum});
    }
}

// Returns the first row with the key, so a second row sharing it would not be refreshed. Null when
// no row carries the key.
zuSystem::zuIntBarItem* UITabShopVIP::Item(int _index) const {
    for (const engine::Ref<zuSystem::zuIntBarItem>& ref : m_barItems)
        if (zuSystem::zuIntBarItem* item = ref.get(); item && item->key() == _index) return item;
    return nullptr;
}

// The title and the rows are redrawn with _update alone; the rank line, the scroll position and
// the count of openings change on every call.
void UITabShopVIP::Show(bool _update) {
    if (_update) {
        if (zuSystem::zuGlyphTextPanel* title = m_headerInfo.tlTitle.get())
            title->SetLabel("TL_SHOP_MENU_VIP_BUTTON_TITLE");
        if (engine::Image* icon = m_headerInfo.imgIcon.get()) {
            BarSlots::SetIcon(icon, kit::Icons::Get("img_icon_mcard_s"));
            icon->SetNativeSize();
        }
        UpdateItems();
    }
    if (zuSystem::zuGlyphTextPanel* info = m_headerInfo.tlInfo.get())
        info->SetLabel("TL_SHOP_MENU_VIP_RANK_002", {std::to_string(GRPlaylog::shopRank())});
    if (engine::RectTransform* content = m_rtfContent.get()) content->SetAnchoredPosition({0, 0});
    GRPlaylog::openVIPMenuNum(GRPlaylog::openVIPMenuNum() + 1);
}

// Brings all rows in line with the claim flags. The rank plays no part here: an unclaimed row
// above the player's rank keeps a live button, and OnExchangeButton turns the tap down.
void UITabShopVIP::UpdateItems() {
    for (int i = 0; i < GRPlaylog::kShopGiftNum; ++i) {
        zuSystem::zuIntBarItem* item = Item(i);
        if (!item) continue;
        if (Received(i)) {
            TurnOff(item);
            continue;
        }
        if (zuSystem::zuButton2* button = BarSlots::Button(item, 0)) {
            button->On();
            button->SetInteractable(true);
        }
        BarSlots::SetText(item, 1, "TL_MENU_COMMON_RECIEVE");
        PaintCaption(item, false);
    }
}

// Turns a single row off after a claim, and does nothing unless the flag is set. The range test
// comes before Received, which would index past the flags otherwise.
void UITabShopVIP::UpdateItemButtonText(int _index) {
    if (_index < 0 || _index >= GRPlaylog::kShopGiftNum || !Received(_index)) return;
    TurnOff(Item(_index));
}

void UITabShopVIP::OnExchangeButton(engine::GameObject* _button) {
    SoundManager::Play(SoundDataID::TapSE);
    const zuSystem::zuIntBarItem* item = BarSlots::RowOfButton(_button);
    if (!item) return;
    // Remembered for OnCompleteGet, which is not told which reward its dialog belonged to. It is
    // stored before the checks, so it can hold a key that was refused.
    m_selectIndex = item->key();
    if (m_selectIndex < 0 || m_selectIndex >= GRPlaylog::kShopGiftNum) return;
    // Index 4 needs rank 5: at rank 4 the test is 4 < 5 and the tap ends here. A claimed reward
    // ends here too, which is what keeps a gift from being granted twice.
    if (GRPlaylog::shopRank() < m_selectIndex + 1 || Received(m_selectIndex)) return;
    const Data& data = m_vipDatas[static_cast<std::size_t>(m_selectIndex)];
    if (data.cb) data.cb(data);
    // Set after the handler has opened its dialog. OnCompleteGet needs the flag to turn the row
    // off, so the dialog must report its close later, not from within the handler.
    GRPlaylog::recieveShopGifts()[static_cast<std::size_t>(m_selectIndex)] = true;
}

namespace {

// Shared by all the claim dialogs. It captures a Ref, so a dialog closed after the page is gone
// does nothing.
DialogMenuController::EventCallBack Completion(UITabShopVIP& _page) {
    const engine::Ref<UITabShopVIP> self(&_page);
    return [self](bool _result) {
        if (UITabShopVIP* page = self.get()) page->OnCompleteGet(_result);
    };
}

}  // namespace

// Grants before showing, as the other inventory handlers do, so the reward does not depend on how
// the dialog is closed.
void UITabShopVIP::OnRecieveBattery(const Data& _data) {
    GRInventory::AddBattery(_data.num);
    DialogMenuController::ShowGetBatteryDialog(Completion(*this), PasuType::None, _data.strNum);
}

void UITabShopVIP::OnRecieveSkillPoint(const Data& _data) {
    GRInventory::AddSkillPoint(_data.num);
    DialogMenuController::ShowGetSkillPointDialog(Completion(*this), PasuType::None, _data.strNum);
}

void UITabShopVIP::OnRecieveMemory(const Data& _data) {
    GRInventory::AddMemory(_data.num);
    DialogMenuController::ShowGetMemoryDialog(Completion(*this), PasuType::None, _data.strNum);
}

// Adds nothing to the inventory itself; the generator is handed over by whatever listens to this
// event. It is raised before the dialog opens.
void UITabShopVIP::OnRecieveGenerateBattery(const Data&) {
    GameEvents::recievedGenerateBatteryEvent.Invoke();
    DialogMenuController::ShowGetBatteryGeneratorDialog(Completion(*this), PasuType::None);
}

// Opens the dialog and changes no inventory; what this page keeps of the claim is the flag that
// OnExchangeButton sets at index 7.
void UITabShopVIP::OnRecieveSkipRewardVideo(const Data&) {
    DialogMenuController::ShowGetSkipVedeoPassDialog(Completion(*this), PasuType::None);
}

// Ignores the dialog's result: the claim already stands, and just the row's look is left to
// change.
void UITabShopVIP::OnCompleteGet(bool) {
    UpdateItemButtonText(m_selectIndex);
}

}  // namespace zuGame
