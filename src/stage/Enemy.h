#pragma once
// The one actor on stage that every attack aims at: a normal enemy, the stage's boss or the
// mineral rock. It takes hits (rolling the captain's critical hits), dies through its skeleton's
// "dead" animation, whose named events make the death effect, the mineral drop and the fade-out,
// and then reports its death. One instance serves many appearances: `Initialize` starts each.
//
// Shakes, slow motion and the boss's module drop go through the stage seam, which the game wires to
// the stage effect and the item manager; the combo-fever gauge through the characters' seam.

#include "rig/RigCharacter.h"
#include "engine/anim/AnimationState.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Sequence.h"
#include "engine/physics/BoxCollider2D.h"
#include "stage/AttackCharacterType.h"
#include "stage/IDamageable.h"

namespace zuGame {

class Enemy : public RigCharacter, public IDamageable {
public:
    // Damage that hit no living enemy since the last spawn. A non-finite value counts as 0.
    static double totalSplashDamage() { return s_totalSplashDamage; }
    static void totalSplashDamage(double _value);

    void Initialize(double _maxLife, double _life, bool _boss, bool _isMineorite);
    bool OnDamage(double _damage, AttackCharacterType _attackerType) override;
    void OnTouchAction();
    void StageOutCompleted();

    double life() const { return m_life; }
    double maxLife() const { return m_maxLife; }
    bool boss() const { return m_boss; }
    bool mineorite() const { return m_mineorite; }
    engine::Vector3 drawUIDamgePos() const { return m_drawUIDamgePos; }
    engine::BoxCollider2D* toCaptainColldier() const { return m_toCaptainCollider.get(); }
    engine::BoxCollider2D* toCrewCollider() const { return m_toCrewCollider.get(); }
    bool CanAttack() const { return m_life > 0; }

    // Set by the object template; either may be empty.
    engine::Ref<engine::BoxCollider2D> m_toCaptainCollider;
    engine::Ref<engine::BoxCollider2D> m_toCrewCollider;

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    static void ResetStatics();
    static const bool s_resetRegistered;
    static inline double s_totalSplashDamage = 0;
    static inline engine::Color s_workColor = engine::Color::white();

    void OnAnimationEvent(const engine::TrackEntry& _entry, const engine::EventData& _event);
    void PlayDeadEffect();
    void OnBossBattleChanged();
    void SetAlpha(float _alpha);
    engine::Sequence StageOut();

    engine::Vector3 m_drawUIDamgePos{};
    double m_maxLife = 0;
    double m_life = 0;
    float m_fadeTime = -1;
    float m_elaspeadFadeTime = 0;
    bool m_boss = false;
    bool m_mineorite = false;
};

}  // namespace zuGame
