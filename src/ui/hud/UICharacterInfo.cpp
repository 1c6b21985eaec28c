/*
 * Polls the two attack values each frame and compares them with the last ones drawn, which are
 * kept in m_captainDps and m_crewDps. The total has no stored value of its own: it is redrawn
 * whenever one of its parts was.
 */
#include "ui/hud/UICharacterInfo.h"

#include "data/gValue.h"
#include "engine/ui/Animator.h"
#include "framework/zuGlyphTextPanel.h"
#include "rules/GRCaptain.h"
#include "rules/GRCrew.h"

namespace zuGame {
namespace {

void Show(const engine::Ref<zuSystem::zuGlyphTextPanel>& _text,
          const engine::Ref<engine::Animator>& _animator, double _value, bool _awake) {
    if (zuSystem::zuGlyphTextPanel* text = _text.get()) text->SetLabel(gValue::Parse(_value, "F2"));
    if (_awake) return;
    if (engine::Animator* animator = _animator.get()) animator->SetTrigger("OnUpdate");
}

}  // namespace

// The first call has to force the drawing, because the stored values begin at 0 and a real value
// of 0 would look unchanged. If the captain later goes from 10 to 12 with the crew at 5, the
// captain's text and the total of 17 are redrawn and the crew's is left alone.
void UICharacterInfo::UpdateText(bool _awake) {
    bool changed = _awake;
    const double captain = GRCaptain::captainAtk(false);
    if (captain != m_captainDps || _awake) {
        m_captainDps = captain;
        Show(m_tlCaptainDPS, m_aniCaptainDPS, captain, _awake);
        changed = true;
    }
    const double crew = GRCrew::crewTotalAtk();
    if (crew != m_crewDps || _awake) {
        m_crewDps = crew;
        Show(m_tlCrewDPS, m_aniCrewDPS, crew, _awake);
        changed = true;
    }
    if (changed) Show(m_tlTotalDPS, m_aniTotalDPS, m_captainDps + m_crewDps, _awake);
}

}  // namespace zuGame
