#include "characters/CharacterManager.h"

#include "characters/ship/Captain.h"
#include "framework/zuEvent.h"
#include "rules/GRCaptain.h"
#include "rules/GameEvents.h"

namespace zuGame {
namespace {

using SignalCallback = zuSystem::zuEvent<>::Callback;

}  // namespace

void CharacterManager::Awake() {
    if (!m_instance) m_instance = this;
    GameEvents::beginWarpEvent.AddListener(SignalCallback::Of<&CharacterManager::OnBeginWarp>(this),
                                           zuSystem::EventTime::Immediate);
    if (const Captain* captain = m_captain.get()) m_initialCaptainPos = captain->transform()->position();
}

void CharacterManager::OnDestroy() {
    GameEvents::beginWarpEvent.RemoveListener(SignalCallback::Of<&CharacterManager::OnBeginWarp>(this),
                                              zuSystem::EventTime::Immediate);
}

engine::GameObject* CharacterManager::bulletRoot() {
    const CharacterManager* manager = m_instance.get();
    return manager ? manager->m_bulletRoot.get() : nullptr;
}

Captain* CharacterManager::GetCaptain() {
    const CharacterManager* manager = m_instance.get();
    return manager ? manager->m_captain.get() : nullptr;
}

engine::GameObject* CharacterManager::GetCaptainObject() {
    Captain* captain = GetCaptain();
    return captain ? captain->gameObject() : nullptr;
}

engine::Vector3 CharacterManager::captainPosition() {
    const Captain* captain = GetCaptain();
    return captain ? captain->transform()->position() : engine::Vector3{};
}

engine::Vector3 CharacterManager::captainEulerAngles() {
    const Captain* captain = GetCaptain();
    return captain ? captain->transform()->eulerAngles() : engine::Vector3{};
}

engine::GameObject* CharacterManager::GetCharacterObject(int _characterID) {
    return _characterID == kCaptainID ? GetCaptainObject() : nullptr;
}

bool CharacterManager::IsDragCharacter(int _characterID) {
    const Captain* captain = _characterID == kCaptainID ? GetCaptain() : nullptr;
    return captain && captain->isDrag();
}

void CharacterManager::AllSetCharacterAttackFlag(bool _enable) {
    if (Captain* captain = GetCaptain()) captain->SetPauseAttack(!_enable);
}

// The ship goes back to where the scene put it, and takes the pose of that place.
void CharacterManager::OnBeginWarp() {
    GRCaptain::SetCaptainFriendValue(0);
    if (Captain* captain = m_captain.get()) {
        captain->transform()->SetPosition(m_initialCaptainPos);
        captain->UpdateSidePose();
    }
}

}  // namespace zuGame
