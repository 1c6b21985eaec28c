#pragma once
// The shop's VIP page: eight one-time rewards, one per VIP rank. A claim grants its reward at once,
// marks it received in the play log (saved with it) and shows its item-get dialog; a received
// reward's button stays off for good.
#include <array>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "rules/GRPlaylog.h"
#include "ui/menus/ShopMenuController.h"

namespace engine {
class RectTransform;
}

namespace zuSystem {
class zuIntBarItem;
}

namespace zuGame {

class UITabShopVIP final : public engine::Behaviour {
public:
    struct Data;
    using EventCallBack = std::function<void(const Data&)>;
    struct Data {
        std::string iconName;
        std::string tlItem;
        // The amount's text key; not shown by the page.
        std::string tlValue;
        std::string strRank;
        std::string strNum;
        int num = 0;
        EventCallBack cb;
    };

    // Editor-set.
    ShopMenuController::HeaderInfo m_headerInfo;
    engine::Ref<engine::RectTransform> m_rtfContent;
    // Row i has the key i.
    std::vector<engine::Ref<zuSystem::zuIntBarItem>> m_barItems;

    void Show(bool _update);
    void Hide() {}
    // A row's claim button, with the button's object.
    void OnExchangeButton(engine::GameObject* _button);
    void OnRecieveBattery(const Data& _data);
    void OnRecieveSkillPoint(const Data& _data);
    void OnRecieveMemory(const Data& _data);
    void OnRecieveGenerateBattery(const Data& _data);
    void OnRecieveSkipRewardVideo(const Data& _data);
    void OnCompleteGet(bool _result);
    void UpdateItems();
    void UpdateItemButtonText(int _index);

    const std::array<Data, GRPlaylog::kShopGiftNum>& vipDatas() const { return m_vipDatas; }

    void Awake() override;

private:
    zuSystem::zuIntBarItem* Item(int _index) const;

    std::array<Data, GRPlaylog::kShopGiftNum> m_vipDatas;
    int m_selectIndex = -1;
};

}  // namespace zuGame
