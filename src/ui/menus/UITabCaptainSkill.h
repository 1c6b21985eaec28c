#pragma once
// The captain menu's Skill page: the tree of the eighteen captain skills. A selected node shows its
// skill's name, level, effect and the skill points of the next level; the level-up button learns
// or raises it. A node can be learned when it is the first or a learned skill leads to it. Its
// reset gives every spent skill point back for batteries.
#include <vector>

#include "data/CaptainSkillEffectDef.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "ui/menus/CaptainMenuController.h"

namespace engine {
class Canvas;
class CanvasRaycaster;
}  // namespace engine

namespace zuGame {

class CaptainSkillButton;

class UITabCaptainSkill final : public engine::Behaviour {
public:
    struct SkillInfo {
        engine::Ref<zuSystem::zuGlyphTextPanel> tlName;
        engine::Ref<zuSystem::zuGlyphTextPanel> tlLevel;
        engine::Ref<zuSystem::zuGlyphTextPanel> tlEffectInfo;
        engine::Ref<zuSystem::zuGlyphTextPanel> tlEffectValue;
        engine::Ref<zuSystem::zuGlyphTextPanel> tlNeedSkillPoint;
        engine::Ref<zuSystem::zuGlyphTextPanel> tlLevelupTitle;
        engine::Ref<zuSystem::zuGlyphTextPanel> tlLevelupValue;
        engine::Ref<zuSystem::zuButton2> btnLevelup;
    };

    // Editor-set.
    engine::Ref<zuSystem::zuGlyphTextPanel> m_tlHaveSkillPoint;
    SkillInfo m_skillInfo;
    // The node of skill t at t - 1.
    std::vector<engine::Ref<CaptainSkillButton>> m_skillButons;
    engine::Ref<engine::Image> m_imgSelectCursor;
    engine::Ref<engine::Canvas> m_canvasButton;
    engine::Ref<zuSystem::zuButton2> m_btnReset;
    engine::Ref<zuSystem::zuGlyphTextPanel> m_tlDoReset;

    void Awake() override;
    void Show(bool _update);
    void Hide();
    bool IsSelected(CaptainSkillEffectDef _type) const;
    void OnResetMenu(CaptainMenuController::ResetInfo& _info);
    void DoResetMenu();
    // A node's tap, with the node's object.
    void OnSelectSkillButton(engine::GameObject* _node);
    void OnLevelupButton();

    int selectButtonIndex() const { return m_selectButtonIndex; }
    CaptainSkillButton* node(int _index) const;

private:
    CaptainSkillButton* NodeOf(CaptainSkillEffectDef _type) const;
    CaptainSkillButton* SelectedNode() const;
    void OpenLeadSkills(CaptainSkillEffectDef _type);
    void DrawSkillPoint();
    void PlaceCursor();
    void DrawSkillInfo();
    void DrawAfterLevelup(CaptainSkillEffectDef _type, int _level);
    void SetResetButton(bool _on);

    engine::Ref<engine::CanvasRaycaster> m_raycasterButton;
    int m_selectButtonIndex = -1;
};

}  // namespace zuGame
