#pragma once
// The battle scene's registry of characters: the captain's ship (character 0) and the crew's slots
// (character id = `CrewNameDef` value, slot = id - 1). It makes a crew member's object from the
// template named by its crew row when the member joins (at creation for everyone already joined,
// later on the crew-joined event), answers the lookups by character id, pauses and resumes the
// attacks of all characters together, keeps the dragged member drawn in front, holds the root
// under which projectiles live, and at a warp clears the crew away and puts the ship back at its
// start.
//
// It also pairs characters standing close together as friends: a pair raises both members' damage
// and shows a friend icon halfway between them. Each character is in at most one pair.
//
// A scene component with a static instance (the first one made keeps it); the static operations
// answer none or false while there is none.
#include <array>
#include <string>
#include <vector>

#include "data/CrewNameDef.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace zuGame {

class Captain;
class Crew;
class FriendIcon;

// A crew slot by position (0..24), kept apart from a crew name so neither is taken for the other.
struct CrewSlot {
    int index = -1;
};

class CharacterManager : public engine::Behaviour {
public:
    static constexpr int kCaptainID = 0;
    static constexpr int kCrewSlotCount = 25;
    static constexpr int kDraggedCrewOrderInLayer = 111;
    // The ship and the crew, by character id.
    static constexpr int kCharacterNum = kCrewSlotCount + 1;
    // Friends pair within 0.75 units.
    static constexpr float kFriendSqrDistance = 0.5625f;
    // The bonus, in percent, of the captain and its crew member in a pair.
    static constexpr int kCaptainFriendValue = 20;

    // Editor-set.
    engine::Ref<engine::GameObject> m_parent;
    engine::Ref<engine::GameObject> m_effectParent;
    engine::Ref<engine::GameObject> m_bulletRoot;
    engine::Ref<Captain> m_captain;
    // The friend icon's template.
    std::string m_friendIconPrefab;
    // Every crew slot's home, by slot: where its template places a member, and the order it is
    // drawn at there.
    struct Home {
        engine::Vector3 position;
        int orderInLayer = 0;
    };
    std::vector<Home> m_crewHomes;

    static CharacterManager* instance() { return m_instance.get(); }
    static engine::GameObject* bulletRoot();
    static engine::Vector3 captainPosition();
    static engine::Vector3 captainEulerAngles();
    static Captain* GetCaptain();
    static engine::GameObject* GetCaptainObject();
    // The member in that slot (name - 1), or none while it has not joined.
    static Crew* GetCrew(CrewNameDef _nameType);
    static Crew* GetCrew(CrewSlot _slot);
    static engine::GameObject* GetCrewObject(CrewNameDef _nameType);
    static engine::GameObject* GetCrewObject(CrewSlot _slot);
    // Every present member at the crew's order, `_updateCrew` one above.
    static void UpdateCrewOrderInLayer(const Crew* _updateCrew);
    // Every present member walks home.
    static void AllReturnCrew();
    // The ship's object for id 0, a member's for its name; none for a character not on the field.
    static engine::GameObject* GetCharacterObject(int _characterID);
    static bool IsDragCharacter(int _characterID);
    // False adds one attack pause to every character; true clears every character's pauses.
    static void AllSetCharacterAttackFlag(bool _enable);

    // The pairing of one character after it moved: it pairs with its nearest eligible friend in
    // reach, or leaves its pair, whose other member then looks for a new friend.
    static void UpdateFriendEffect(int _characterID);
    // The captain pairs with a member of bond level above 1; two members pair when each one's
    // friendship row lists the other below that other's level.
    static bool CanFriendCharacter(int selfID, int _otherID);
    // Forms the pair, taking over the icon of an old pair of either member.
    void PlayFriendIcon(int _self, int _other);
    // Breaks the pair holding `_self`; its partner's id, or -1 when it is in none.
    int StopFriendIcon(int _self);
    void OnCharacterFriendValue(int _self, int _other);
    void OffCharacterFriendValue(int _self, int _other);
    // Every friend icon made, in creation order.
    static const std::vector<engine::Ref<FriendIcon>>& friendIconList() { return m_friendIconList; }

    engine::Vector3 initialCaptainPos() const { return m_initialCaptainPos; }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void OnBeginWarp();
    void OnCrewJoined(CrewNameDef _nameType, bool _awake);
    // A member joining where another character stands moves to the free home nearest its own.
    void PlaceAtFreeHome(Crew& _crew, int _slot) const;
    void OnMemoryLevelReset();
    // The nearest eligible friend in reach by the measured distances, or -1.
    static int FindFriend(int _characterID);
    FriendIcon* MakeFriendIcon();
    static void ClearDistanceMap();
    // Logs the friends in the member's row that have not joined: they cannot pair with it.
    static void LogAbsentFriends(CrewNameDef _nameType);

    static inline engine::Ref<CharacterManager> m_instance;
    // Squared distances between characters by id; -1 = not measured.
    static float m_crewDistanceMap[kCharacterNum][kCharacterNum];
    static std::vector<engine::Ref<FriendIcon>> m_friendIconList;
    static const bool s_resetRegistered;
    std::array<engine::Ref<Crew>, kCrewSlotCount> m_crewDatas{};
    engine::Vector3 m_initialCaptainPos;
};

}  // namespace zuGame
