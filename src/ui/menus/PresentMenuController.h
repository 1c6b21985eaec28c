#pragma once
// The login-bonus calendar: a cycle of days, one present a day (minerals, batteries, a random
// module, a random capsule, memories or skill points). The day's present is received the moment it
// is due, on opening or while the menu stays open as the claim time passes, granted through the
// rules and shown in the present dialog. It pauses the game (with blur) while open. Made from the
// template "PresentMenu" on first show and kept.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Resources.h"
#include "engine/core/StaticState.h"
#include "framework/zuGlyphTextPanel.h"
#include "framework/zuIntBarItem.h"
#include "framework/zuMenuControllerBase.h"

namespace zuGame {

class GDDailyBonus;

class PresentMenuController final : public zuSystem::zuMenuControllerBase {
public:
    static constexpr const char* kTemplateName = "PresentMenu";
    static constexpr const char* kDayTitle = "TL_DAILYBONUS_MENU_TEXT_005";
    static constexpr const char* kAmountFormat = "<size=28>x</size> {0}";

    struct MineralData {
        double mineral = 0;
        std::string strMineral;
    };

    // Editor-set.
    engine::Ref<engine::GameObject> m_goContent;
    // Template t - 1 for present type t.
    std::vector<std::shared_ptr<engine::ObjectTemplate>> m_prefabItems;
    engine::Ref<zuSystem::zuIntBarItem> m_recieveItem;
    engine::Ref<zuSystem::zuGlyphTextPanel> m_textRemainTime;

    static PresentMenuController* instance() { return m_instance.get(); }
    static void Show();
    // Nothing when there is no menu.
    static void Hide();
    static bool IsShow();

    // Row i for table row i; none for a row of an unknown kind.
    const std::vector<engine::Ref<zuSystem::zuIntBarItem>>& dayItems() const { return m_dayItems; }
    const std::vector<MineralData>& mineralDatas() const { return m_mineralDatas; }
    bool executeRecieveBonus() const { return m_executeRecieveBonus; }

    void OnCloseButon();
    void OnCompleteRecievePresent(bool _result);

    void Awake() override;
    void _Show() override;
    void _Hide() override;
    void Update() override;

private:
    void UpdateRemainTime();
    void Redraw();
    void RecievePresent();
    // Grants the row's present and shows its dialog; false when nothing was shown.
    bool GrantAndShow(int _row);

    std::vector<engine::Ref<zuSystem::zuIntBarItem>> m_dayItems;
    std::vector<MineralData> m_mineralDatas;
    int m_selectMineralDataIndex = 0;
    bool m_executeRecieveBonus = false;
    double m_baseEnemyMineral = 0;
    const GDDailyBonus* m_gdPresent = nullptr;

    static inline engine::Ref<PresentMenuController> m_instance;
    static inline const bool s_resetRegistered =
        engine::RegisterStaticReset([] { m_instance = engine::Ref<PresentMenuController>(); });
};

}  // namespace zuGame
