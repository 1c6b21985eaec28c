#include "ui/hud/UIEnergyInfo.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "data/GDCommon.h"
#include "data/GamedataManager.h"
#include "engine/core/Time.h"
#include "engine/ui/Image.h"
#include "framework/zuGlyphTextPanel.h"
#include "rules/GRCaptain.h"
#include "rules/GameUtility.h"

namespace zuGame {
namespace {

// At least three digits, truncated toward zero; clamped first so no value overflows the cast.
std::string ThreeDigits(float _value) {
    const double v =
        std::isfinite(_value) ? std::clamp(std::trunc(static_cast<double>(_value)), -1e9, 1e9) : 0;
    const long long whole = static_cast<long long>(v);
    std::string text = std::to_string(whole < 0 ? -whole : whole);
    if (text.size() < 3) text.insert(0, 3 - text.size(), '0');
    return whole < 0 ? "-" + text : text;
}

// A maximum of 0 shows a full gauge.
float GaugeFill(float _value, float _max) {
    if (!(_max > 0)) return 1;
    return std::clamp(_value / _max, 0.0f, 1.0f);
}

}  // namespace

void UIEnergyInfo::Start() {
    const GDCommon* common = GamedataManager::GDCommon();
    m_energyRecoverSecond = common ? common->baseEnergyRecoverSecond() : 0;
    m_remainEnergyRecoverSecond = m_energyRecoverSecond;
    m_isRecover = !GRCaptain::IsFullEnergy();
    SetIcon(m_isRecover);
    UpdateGauge();
    UpdateEnergyText();
}

void UIEnergyInfo::UpdateEnergyText() {
    m_energy = GRCaptain::energy();
    m_maxEnergy = GRCaptain::maxEnergy();
    if (zuSystem::zuGlyphTextPanel* text = m_tlEnergyInfo.get())
        text->SetLabel(ThreeDigits(m_energy) + "/" + ThreeDigits(m_maxEnergy));
}

void UIEnergyInfo::UpdateGauge() {
    m_gaugeEnergy = GRCaptain::drawEnergy();
    if (engine::Image* gauge = m_progressEnergy.get())
        gauge->SetFillAmount(GaugeFill(GRCaptain::drawEnergy(), GRCaptain::maxEnergy()));
}

void UIEnergyInfo::SetIcon(bool _recover) {
    m_isRecover = _recover;
    if (engine::Image* icon = m_imageIcon.get()) icon->sprite = _recover ? m_spriteRecorver : m_spriteFull;
}

void UIEnergyInfo::SetTimerFill(float _fill) {
    if (engine::Image* ring = m_progressTimer.get()) ring->SetFillAmount(_fill);
}

void UIEnergyInfo::Update() {
    // The text shows the true energy at once; the gauge follows the shown energy as it travels,
    // up to its last step (which compared with the true energy alone would never be drawn).
    if (m_gaugeEnergy != GRCaptain::drawEnergy() || m_maxEnergy != GRCaptain::maxEnergy()) UpdateGauge();
    if (m_energy != GRCaptain::energy() || m_maxEnergy != GRCaptain::maxEnergy()) UpdateEnergyText();
    if (GRCaptain::IsFullEnergy()) {
        if (m_isRecover) SetIcon(false);
        if (m_remainEnergyRecoverSecond != m_energyRecoverSecond) {
            m_remainEnergyRecoverSecond = m_energyRecoverSecond;
            SetTimerFill(0);
        }
        return;
    }
    if (!m_isRecover) SetIcon(true);
    // Without a recovery period there is no step to count down to.
    if (!(m_energyRecoverSecond > 0)) {
        SetTimerFill(0);
        return;
    }
    m_remainEnergyRecoverSecond -= engine::Time::deltaTime();
    if (m_remainEnergyRecoverSecond <= 0) {
        SetTimerFill(0);
        m_remainEnergyRecoverSecond = m_energyRecoverSecond;
        if (!GRCaptain::IsFullEnergy()) GRCaptain::RecoveryEnergy(GameUtility::EnergyRecover());
    } else {
        SetTimerFill(1 - std::min(1.0f, m_remainEnergyRecoverSecond / m_energyRecoverSecond));
    }
}

}  // namespace zuGame
