#pragma once
// The missions menu: one row per achievement with its title, the progress towards the target of
// its current level, the battery reward, the claim button and the five medals. A claim pays the
// reward as flying batteries and raises the level; after the fifth claim the row is finished.
// While open, the kill, boss, stage, mineral and critical-hit rows follow the game live. Made from
// the template "MissionMenu" on first show and kept; the game runs on behind it.
#include <bitset>
#include <memory>
#include <vector>

#include "data/AchievementTypeDef.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Resources.h"
#include "engine/core/StaticState.h"
#include "engine/render/Sprite.h"
#include "framework/zuIntBarItem.h"
#include "framework/zuMenuControllerBase.h"

namespace engine {
class GameObject;
class RectTransform;
}  // namespace engine

namespace zuGame {

class Enemy;

class MissionMenuController final : public zuSystem::zuMenuControllerBase {
public:
    static constexpr const char* kTemplateName = "MissionMenu";
    // Where the finished row's caption stands.
    static constexpr engine::Vector2 s_doneTextPos{5, 40};
    // Row slots: texts [0] title, [1] progress, [2] reward, [3] caption; images [0..4] medals of
    // levels 1 to 5, [5] progress bar, [6] the reward's icon; buttons [0] claim.
    static constexpr std::size_t kBarImage = 5;
    static constexpr std::size_t kRewardImage = 6;
    // The critical-hit row (the achievement table's row 8).
    static constexpr int kCriticalHitRow = 8;

    // Editor-set.
    std::shared_ptr<engine::ObjectTemplate> m_prefabItem;
    engine::Ref<engine::GameObject> m_content;
    std::shared_ptr<engine::Sprite> m_spriteMedal_001, m_spriteMedal_002, m_spriteMedal_003,
        m_spriteMedal_004, m_spriteMedal_005;

    static MissionMenuController* instance() { return m_instance.get(); }
    static void Show();
    // Nothing while the menu is not shown.
    static void Hide();
    static bool IsShow();
    // The row of the first claimable achievement; none without a menu or a claimable one.
    static zuSystem::zuIntBarItem* GetCompleteItem();

    const std::vector<engine::Ref<zuSystem::zuIntBarItem>>& barItems() const { return m_barItems; }
    engine::RectTransform* rtfContent() const { return m_rtfContent.get(); }

    // Template bindings.
    void OnCloseButton();
    void OnCompleteButton(engine::GameObject* _button);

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
    // Redraws a row only while the menu is shown.
    void RedrawLive(int _row);
    void RedrawRow(zuSystem::zuIntBarItem& _row);
    void DrawProgress(zuSystem::zuIntBarItem& _row, int _level);
    void DrawReward(zuSystem::zuIntBarItem& _row, int _level);
    void DrawMedals(zuSystem::zuIntBarItem& _row, int _level);
    zuSystem::zuIntBarItem* Row(int _index) const;
    void LogMissingRow(int _index);

    std::vector<engine::Ref<zuSystem::zuIntBarItem>> m_barItems;
    engine::Ref<engine::RectTransform> m_rtfContent;
    int m_cacheCriticalHitNum = 0;
    // Rows with a broken table row, logged once each.
    std::bitset<32> m_loggedRow;

    static inline engine::Ref<MissionMenuController> m_instance;
    static inline const bool s_resetRegistered =
        engine::RegisterStaticReset([] { m_instance = engine::Ref<MissionMenuController>(); });
};

}  // namespace zuGame
