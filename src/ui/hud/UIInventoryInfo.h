#pragma once
// The mineral and battery counters: their texts follow the wallet's changed events, and each plays
// its "OnGet" animation when a flying pick-up lands on it.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/StaticState.h"

namespace engine {
class Animator;
}
namespace zuSystem {
class zuGlyphTextPanel;
}

namespace zuGame {

class UIInventoryInfo final : public engine::Behaviour {
public:
    // Editor-set; the animators may be absent.
    engine::Ref<zuSystem::zuGlyphTextPanel> m_textMineral;
    engine::Ref<zuSystem::zuGlyphTextPanel> m_textBattery;
    engine::Ref<engine::Animator> m_aniMineral;
    engine::Ref<engine::Animator> m_aniBattery;

    static UIInventoryInfo* instance() { return m_instance.get(); }
    // Called by the pick-ups as they land.
    static void OnMineralAnimation();
    static void OnBatteryAnimation();

    // The value passed is ignored: the texts come from the wallet's own buffers.
    void OnMineralChanged(double _value);
    void OnBatteryChanged(double _value);

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    static void Fire(const engine::Ref<engine::Animator>& _animator);

    bool m_listening = false;
    static inline engine::Ref<UIInventoryInfo> m_instance;
    static inline const bool s_resetRegistered =
        engine::RegisterStaticReset([] { m_instance = engine::Ref<UIInventoryInfo>(); });
};

}  // namespace zuGame
