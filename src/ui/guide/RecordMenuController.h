#pragma once
// The records screen: the player's play statistics and current combat and economy bonuses in one
// scrolling list of 36 rows in four groups, each opened by a header row. The rows are made once
// from the static table when the screen is first made; every value is written on each show, and
// the kill, boss, stage, mineral, critical-hit and play-time rows stay current while it is open.
// Made from the template "RecordMenu" on first show and kept; the game runs on behind it.
#include <array>
#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/DateTime.h"
#include "engine/core/Ref.h"
#include "engine/core/Resources.h"
#include "engine/core/StaticState.h"
#include "framework/zuIntBarItem.h"
#include "framework/zuMenuControllerBase.h"

namespace engine {
class GameObject;
class RectTransform;
}  // namespace engine

namespace zuGame {

class Enemy;

class RecordMenuController final : public zuSystem::zuMenuControllerBase {
public:
    static constexpr const char* kTemplateName = "RecordMenu";
    static constexpr int kRowNum = 36;
    // Row templates: 0 a group header, 1 a label and a value, 2 a label, an icon and a value (the
    // value is the fallback), 3 to 5 a value row in the melee, ranged and special crew looks.
    static constexpr int kPrefabNum = 6;
    // Row slots: texts [0] label, [1] value; images [0] the icon of template 2.
    static constexpr std::size_t kLabelText = 0;
    static constexpr std::size_t kValueText = 1;
    static constexpr std::size_t kIconImage = 0;
    // The rows kept current while open.
    static constexpr int kPlayTimeRow = 1;
    static constexpr int kMaxStageRow = 4;
    static constexpr int kMineralRow = 5;
    static constexpr int kEnemyRow = 8;
    static constexpr int kBossRow = 9;
    static constexpr int kMineoriteRow = 10;
    static constexpr int kCriticalHitRow = 12;

    // Writes the row's current value into it.
    using SetText = void (*)(zuSystem::zuIntBarItem& _item);
    struct Data {
        Data(std::string _textLabel, SetText _cb, int _prefabIndex)
            : textLabel(std::move(_textLabel)), cb(_cb), prefabIndex(_prefabIndex) {}
        std::string textLabel;
        // None for a header row.
        SetText cb;
        int prefabIndex;
    };
    static const std::array<Data, kRowNum>& s_datas();

    // Editor-set.
    std::vector<std::shared_ptr<engine::ObjectTemplate>> m_prefabItem;
    engine::Ref<engine::GameObject> m_content;

    static RecordMenuController* instance() { return m_instance.get(); }
    static void Show();
    // Nothing while the screen is not shown.
    static void Hide();
    static bool IsShow();

    const std::vector<engine::Ref<zuSystem::zuIntBarItem>>& barItems() const { return m_barItems; }
    engine::RectTransform* rtfContent() const { return m_rtfContent.get(); }

    // Template binding.
    void OnCloseButton();

    void UpdateAllItems();
    // Nothing for a header row or an index outside the table.
    void UpdateItem(int _index);

    void _Show() override;
    void _Hide() override;
    void Update() override;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void Listen(bool _on);
    void OnEnemyDead(engine::Ref<Enemy> _enemy);
    void OnBossDead(engine::Ref<Enemy> _enemy);
    void OnStageChanged();
    void OnMineralChanged(double _mineral);
    zuSystem::zuIntBarItem* Row(int _index) const;
    void WriteValue(int _index, const std::string& _value) const;

    // The value callbacks, one per row.
    static void GameTimeSpan_CB(zuSystem::zuIntBarItem& _item);
    static void MaxCaptainLevel_CB(zuSystem::zuIntBarItem& _item);
    static void MaxCrewLevel_CB(zuSystem::zuIntBarItem& _item);
    static void MaxStageNo_CB(zuSystem::zuIntBarItem& _item);
    static void TotalMineral_CB(zuSystem::zuIntBarItem& _item);
    static void TotalCircuit_CB(zuSystem::zuIntBarItem& _item);
    static void TotalMemory_CB(zuSystem::zuIntBarItem& _item);
    static void KillEnemy_CB(zuSystem::zuIntBarItem& _item);
    static void KillBoss_CB(zuSystem::zuIntBarItem& _item);
    static void BrokenMeteorite_CB(zuSystem::zuIntBarItem& _item);
    static void CrewCombo_CB(zuSystem::zuIntBarItem& _item);
    static void CriticalHit_CB(zuSystem::zuIntBarItem& _item);
    static void Warp_CB(zuSystem::zuIntBarItem& _item);
    static void ShopRank_CB(zuSystem::zuIntBarItem& _item);
    static void CaptainDPSRate_CB(zuSystem::zuIntBarItem& _item);
    static void CaptainAttackSpeedRate_CB(zuSystem::zuIntBarItem& _item);
    static void CaptainCriticalDamage_CB(zuSystem::zuIntBarItem& _item);
    static void CaptainCriticalChance_CB(zuSystem::zuIntBarItem& _item);
    static void CrewNameByMaxLevel_CB(zuSystem::zuIntBarItem& _item);
    static void CrewNameByMaxMemoryLevel_CB(zuSystem::zuIntBarItem& _item);
    static void CrewMeleeDPSRate_CB(zuSystem::zuIntBarItem& _item);
    static void CrewRangedDPSRate_CB(zuSystem::zuIntBarItem& _item);
    static void CrewSpecialDPSRate_CB(zuSystem::zuIntBarItem& _item);
    static void CrewComboMeleeDPSRate_CB(zuSystem::zuIntBarItem& _item);
    static void CrewComboRangedDPSRate_CB(zuSystem::zuIntBarItem& _item);
    static void CrewComboSpecialDPSRate_CB(zuSystem::zuIntBarItem& _item);
    static void GetCircuitRate_CB(zuSystem::zuIntBarItem& _item);
    static void CaptainSplashDamage_CB(zuSystem::zuIntBarItem& _item);
    static void BossMeneralRate_CB(zuSystem::zuIntBarItem& _item);
    static void EnemyMineralRate_CB(zuSystem::zuIntBarItem& _item);
    static void MeteoriteMineralRate_CB(zuSystem::zuIntBarItem& _item);
    static void MeteoriteChance_CB(zuSystem::zuIntBarItem& _item);

    std::vector<engine::Ref<zuSystem::zuIntBarItem>> m_barItems;
    engine::Ref<engine::RectTransform> m_rtfContent;
    engine::DateTime m_cacheGameTime;
    int m_cacheCriticalHitNum = 0;

    static inline engine::Ref<RecordMenuController> m_instance;
    static inline const bool s_resetRegistered =
        engine::RegisterStaticReset([] { m_instance = engine::Ref<RecordMenuController>(); });
};

}  // namespace zuGame
