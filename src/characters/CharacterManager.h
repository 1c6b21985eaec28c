#pragma once
// The battle scene's registry of characters: the captain's ship (character 0) and the crew's slots
// (character id = `CrewNameDef` value, slot = id - 1). It answers the lookups by character id,
// pauses and resumes the attacks of all characters together, holds the root under which
// projectiles live, and puts the ship back at its start when a warp begins.
//
// A scene component with a static instance (the first one made keeps it); the static operations
// answer none or false while there is none.
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace zuGame {

class Captain;

class CharacterManager : public engine::Behaviour {
public:
    static constexpr int kCaptainID = 0;

    // Editor-set.
    engine::Ref<engine::GameObject> m_parent;
    engine::Ref<engine::GameObject> m_effectParent;
    engine::Ref<engine::GameObject> m_bulletRoot;
    engine::Ref<Captain> m_captain;

    static CharacterManager* instance() { return m_instance.get(); }
    static engine::GameObject* bulletRoot();
    static engine::Vector3 captainPosition();
    static engine::Vector3 captainEulerAngles();
    static Captain* GetCaptain();
    static engine::GameObject* GetCaptainObject();
    // The ship's object for id 0; none for a character that is not on the field.
    static engine::GameObject* GetCharacterObject(int _characterID);
    static bool IsDragCharacter(int _characterID);
    // False adds one attack pause to every character; true clears every character's pauses.
    static void AllSetCharacterAttackFlag(bool _enable);

    engine::Vector3 initialCaptainPos() const { return m_initialCaptainPos; }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void OnBeginWarp();

    static inline engine::Ref<CharacterManager> m_instance;
    engine::Vector3 m_initialCaptainPos;
};

}  // namespace zuGame
