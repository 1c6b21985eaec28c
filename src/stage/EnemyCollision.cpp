#include "stage/EnemyCollision.h"

#include "rules/GRStage.h"
#include "stage/Enemy.h"

namespace zuGame {

bool EnemyCollision::OnDamage(double _damage, AttackCharacterType _attackerType) {
    Enemy* enemy = GRStage::spawnEnemy().get();
    return enemy ? enemy->OnDamage(_damage, _attackerType) : false;
}

void EnemyCollision::OnPointerDown(engine::PointerEventData&) {
    if (Enemy* enemy = GRStage::spawnEnemy().get()) enemy->OnTouchAction();
}

}  // namespace zuGame
