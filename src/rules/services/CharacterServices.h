#pragma once
// What the rules and the stage ask of the characters-and-weapons subsystem: the character
// manager's attack switch and lookups, the spot effect of the captain and the crew, and the buff
// indicators of the battle screen. Reached through
// `CharacterServices::Get()` (see ServiceSlot.h); the bodies here are the stand-in form.
#include "rules/services/ServiceSlot.h"

namespace engine {
class GameObject;
}

namespace zuGame {

class CharacterServices {
public:
    // The buff indicators (`GameBuffManager::BuffType`).
    enum class BuffType {
        CAPTAIN_ATK = 0,
        CAPTAIN_CRITICAL = 1,
        CAPTAIN_ATKSPEED = 2,
        CREW_ATK = 3,
        MINERAL_UP = 4,
        REGEN_ENERGY = 5,
        SHIP_COOLDOWN = 6,
        ENEMY_HP = 7,
        ENEMY_NUM = 8,
        MAX = 9,
    };

    virtual ~CharacterServices() = default;

    static CharacterServices& Get() { return ServiceSlot<CharacterServices>::Get(); }
    static void Install(CharacterServices* service) { ServiceSlot<CharacterServices>::Install(service); }

    // `CharacterManager::AllSetCharacterAttackFlag`: false pauses the attacks of the ship and every
    // joined crew member by one more step; true lets all of them attack again.
    virtual void AllSetCharacterAttackFlag(bool _enable);
    // `CharacterManager::GetCharacterObject`: the captain's object for id 0, a crew member's for its
    // `CrewNameDef` value; none when that character is not on the field.
    virtual engine::GameObject* GetCharacterObject(int id);
    // `CharacterManager::IsDragCharacter`: the player is dragging that character.
    virtual bool IsDragCharacter(int id);

    // `Captain::PlayOpeningAnimation` on the scene's captain: holds the ship's attack and plays its
    // opening once, then its idle pose; nothing while the opening already plays.
    virtual void PlayOpeningAnimation();
    // `Captain::SetPauseAttack`: true holds the ship's attack one step more; false lets it attack.
    virtual void SetPauseAttack(bool _pause);
    // `Captain::TapShot` on the scene's captain: the shot of a tap, as a tap on the ship fires it.
    virtual void CaptainTapShot();
    // The character whose collider is on this object, as a spot's trigger recognises it: its `Crew`
    // component's `nameType`, else 0 for its `Captain` component, else -1 (neither).
    virtual int GetCharacterID(const engine::GameObject& _object);
    // `Captain::OnSpotEffect` on `CharacterManager::GetCaptain`: the captain takes the spot whose
    // scene object is `_spot` (the real form reads its `Spot` component).
    virtual void CaptainOnSpotEffect(engine::GameObject& _spot);
    // `Captain::OffSpotEffect`.
    virtual void CaptainOffSpotEffect();
    // `Crew::OnSpotEffect` on `CharacterManager::GetCrew`(_nameType); nothing for a member that has
    // not joined.
    virtual void CrewOnSpotEffect(int _nameType, engine::GameObject& _spot);
    // `Crew::OffSpotEffect` on that member.
    virtual void CrewOffSpotEffect(int _nameType);

    // `CrewComboAttack::comboFeverValue`: the combo-fever gauge. Setting is ignored while the combo
    // fever or its cool-down runs.
    virtual int comboFeverValue();
    virtual void comboFeverValue(int _value);

    // `GameBuffManager::EnableBuff`: shows the indicator and counts one more user of it; with
    // `_effect` the appear effect plays.
    virtual void EnableBuff(BuffType _type, bool _effect);
    // `GameBuffManager::DisableBuff`: one user fewer; the indicator hides when none is left.
    virtual void DisableBuff(BuffType _type);
};

}  // namespace zuGame
