/*
 * Passes hits and taps on to the enemy, looking it up anew on each call so that no reference
 * outlasts an appearance.
 */
#include "stage/EnemyCollision.h"

#include "rules/GRStage.h"
#include "rules/services/CharacterServices.h"
#include "stage/Enemy.h"

namespace zuGame {

bool EnemyCollision::OnDamage(double _damage, AttackCharacterType _attackerType) {
    Enemy* enemy = GRStage::spawnEnemy().get();
    return enemy ? enemy->OnDamage(_damage, _attackerType) : false;
}

void EnemyCollision::OnStageTap() {
    // With no enemy, the tap still fires the shot below.
    if (Enemy* enemy = GRStage::spawnEnemy().get()) enemy->OnTouchAction();
    CharacterServices::Get().CaptainTapShot();
}

void EnemyCollision::OnPointerDown(engine::PointerEventData&) {
    OnStageTap();
}

}  // namespace zuGame
