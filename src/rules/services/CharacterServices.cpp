/*
 * Answers for a game without characters: commands write a debug line and change nothing, and
 * queries return the value that means none. The methods are virtual and keep no state, so calls
 * may come in any order, and a service passed to Install can override each of them.
 */
#include "rules/services/CharacterServices.h"

#include "engine/core/Log.h"

namespace zuGame {

void CharacterServices::AllSetCharacterAttackFlag(bool _enable) {
    engine::Log::Debug("characters not built: AllSetCharacterAttackFlag(", _enable, ") ignored");
}

// Null for every id, the captain's 0 included, so callers must test the result before using it.
engine::GameObject* CharacterServices::GetCharacterObject(int id) {
    engine::Log::Debug("characters not built: GetCharacterObject(", id, ") answers none");
    return nullptr;
}

bool CharacterServices::IsDragCharacter(int id) {
    engine::Log::Debug("characters not built: IsDragCharacter(", id, ") answers false");
    return false;
}

void CharacterServices::PlayOpeningAnimation() {
    engine::Log::Debug("captain not built: no opening animation");
}

void CharacterServices::SetPauseAttack(bool _pause) {
    engine::Log::Debug("captain not built: SetPauseAttack(", _pause, ") ignored");
}

void CharacterServices::CaptainTapShot() {
    engine::Log::Debug("captain not built: no tap shot");
}

// -1 rather than 0, because 0 would identify the captain.
int CharacterServices::GetCharacterID(const engine::GameObject&) {
    return -1;
}

void CharacterServices::CaptainOnSpotEffect(engine::GameObject&) {
    engine::Log::Debug("characters not built: the captain takes no spot");
}

void CharacterServices::CaptainOffSpotEffect() {
    engine::Log::Debug("characters not built: the captain leaves no spot");
}

void CharacterServices::CrewOnSpotEffect(int _nameType, engine::GameObject&) {
    engine::Log::Debug("characters not built: crew ", _nameType, " takes no spot");
}

void CharacterServices::CrewOffSpotEffect(int _nameType) {
    engine::Log::Debug("characters not built: crew ", _nameType, " leaves no spot");
}

// Stays 0 whatever was set, since the setter below drops its value.
int CharacterServices::comboFeverValue() {
    return 0;
}

void CharacterServices::comboFeverValue(int _value) {
    engine::Log::Debug("characters not built: combo-fever gauge ", _value, " ignored");
}

void CharacterServices::EnableBuff(BuffType _type, bool _effect) {
    // A scoped enumeration has no implicit conversion to int, hence the cast; CREW_ATK is logged
    // as 3.
    engine::Log::Debug("buff indicators not built: EnableBuff(", static_cast<int>(_type), ", ", _effect,
                       ") ignored");
}

void CharacterServices::DisableBuff(BuffType _type) {
    engine::Log::Debug("buff indicators not built: DisableBuff(", static_cast<int>(_type), ") ignored");
}

}  // namespace zuGame
