#pragma once
// Floating damage numbers for the hits worth pointing out: the captain's critical and skill hits
// and the crew combo's. Numbers that come in quick succession start rising at least a stagger
// apart; the numbers are pooled and the text is written into one reused string.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace zuGame {

class Enemy;
class UIDamage;
enum class AttackCharacterType : std::int32_t;

class UIDamageManager final : public engine::Behaviour {
public:
    static constexpr float kStagger = 0.13f;
    // Hits faster than the stagger would queue numbers without end, each shown ever later after
    // its hit: a hit whose number would wait longer than this shows none.
    static constexpr float kMaxDelay = 4 * kStagger;
    static constexpr const char* kSuffix = "!";
    static constexpr int kInitialNumbers = 2;

    // Editor-set.
    std::string prefabDamegeUI;
    int defaultHitFontSize = 22;
    int commandHitFontSize = 32;
    engine::Color defaultHitColor = engine::Color::white();
    engine::Color criticalHitColor = engine::Color::white();
    engine::Color commandHitColor = engine::Color::white();

    void AddDamage(engine::Ref<Enemy> _enemy, double _damage, AttackCharacterType _attackerType,
                   bool _critical);
    // The numbers' frame: each number on screen advances once; finished ones go back to the pool.
    void UpdateDamages();

    const std::vector<engine::Ref<UIDamage>>& drawDamages() const { return m_drawDamages; }
    const std::vector<engine::Ref<UIDamage>>& emptyDamages() const { return m_emptyDamages; }

protected:
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    UIDamage* MakeNumber();

    std::vector<engine::Ref<UIDamage>> m_drawDamages;
    std::vector<engine::Ref<UIDamage>> m_emptyDamages;
    std::string m_workDamage;
    bool m_listening = false;
};

}  // namespace zuGame
