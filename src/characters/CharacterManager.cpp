/*
 * Holds the crew members on the field in an array with one slot per member, next to the ship, and
 * answers lookups for both by name, slot or character number. Members who joined earlier and
 * members who join during play pass through the same handler, which creates the object and fills
 * its slot; the start of a warp empties every slot again. The static lookups all go through one
 * shared instance and give null, false or a default vector when the manager or the character is
 * absent, so callers have to allow for that.
 */
#include "characters/CharacterManager.h"

#include <cmath>

#include "characters/FriendIcon.h"
#include "characters/crew/Crew.h"
#include "characters/ship/Captain.h"
#include "data/GDCrew.h"
#include "data/GamedataManager.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider2D.h"
#include "framework/zuEvent.h"
#include "framework/zuGameObjectHelper.h"
#include "framework/zuPrefabFactory.h"
#include "rules/GRCaptain.h"
#include "rules/GRCrew.h"
#include "rules/GameEvents.h"

namespace zuGame {
namespace {

using SignalCallback = zuSystem::zuEvent<>::Callback;
using CrewJoinedCallback = zuSystem::zuEvent<CrewNameDef, bool>::Callback;

// Slots count from 0 and names from 1, so the name of value 3 goes to slot 2. A name of value 0
// gives -1, which the range checks in OnCrewJoined and GetCrew turn away.
int SlotOf(CrewNameDef _nameType) {
    return static_cast<int>(_nameType) - 1;
}

}  // namespace

void CharacterManager::Awake() {
    if (!m_instance) m_instance = this;
    ClearDistanceMap();
    GameEvents::beginWarpEvent.AddListener(SignalCallback::Of<&CharacterManager::OnBeginWarp>(this),
                                           zuSystem::EventTime::Immediate);
    GameEvents::crewJoinedEvent.AddListener(CrewJoinedCallback::Of<&CharacterManager::OnCrewJoined>(this),
                                            zuSystem::EventTime::Immediate);
    GameEvents::memoryLevelResetEvent.AddListener(
        SignalCallback::Of<&CharacterManager::OnMemoryLevelReset>(this), zuSystem::EventTime::Immediate);
    // No event comes for members who joined before this point, so they are replayed here. Passing
    // true keeps them out of PlaceAtFreeHome.
    for (CrewNameDef name : GRCrew::joinedCrewList()) OnCrewJoined(name, true);
    // OnBeginWarp puts the ship back here, so the position has to be read before play moves it.
    if (const Captain* captain = m_captain.get()) m_initialCaptainPos = captain->transform()->position();
}

// A name outside the slots or without a table row is dropped silently; a template that cannot be
// made, or that carries no Crew, is logged. The slot is filled only near the end, so a failed join
// leaves it as it was.
void CharacterManager::OnCrewJoined(CrewNameDef _nameType, bool _awake) {
    const int slot = SlotOf(_nameType);
    if (slot < 0 || slot >= kCrewSlotCount) return;
    const GDCrew* table = GamedataManager::GDCrew();
    const GDCrew::Data* row = table ? table->GetData(_nameType) : nullptr;
    if (!row) return;
    zuSystem::zuPrefabFactory* factory = zuSystem::zuPrefabFactory::Instance();
    engine::GameObject* go = factory ? factory->Instantiate(row->name) : nullptr;
    Crew* crew = go ? go->GetComponent<Crew>() : nullptr;
    if (!crew) {
        engine::Log::Error("CharacterManager: no crew template '", row->name, "'");
        if (go) engine::Destroy(go);
        return;
    }
    if (!_awake) PlaceAtFreeHome(*crew, slot);
    crew->Initialize(_awake);
    go->SetName(row->name);
    zuSystem::zuGameObjectHelper::SetParent(go, m_parent.get(), false);
    m_crewDatas[static_cast<std::size_t>(slot)] = crew;
    LogAbsentFriends(_nameType);
}

// Leaves the member alone when its own home is free, when it has no home in the list, or when no
// other home is free; in that last case it shares its place.
void CharacterManager::PlaceAtFreeHome(Crew& _crew, int _slot) const {
    if (_slot >= static_cast<int>(m_crewHomes.size())) return;
    // Feet this close to a home stand on it; the ship stands on one its hull covers.
    constexpr float kHalfWidth = 0.4f, kHalfRow = 0.3f, kUpperBody = 0.6f;
    // Both distances must be under the limits: a member 0.3 to the side of a home takes it, one
    // 0.35 above it does not. The joining member is skipped, or it could block its own home.
    const auto taken = [this, &_crew](engine::Vector3 _home) {
        for (int i = 0; i < kCrewSlotCount; ++i) {
            const Crew* other = m_crewDatas[static_cast<std::size_t>(i)].get();
            if (!other || other == &_crew) continue;
            const engine::Vector3 at = other->transform()->position();
            if (std::abs(at.x - _home.x) < kHalfWidth && std::abs(at.y - _home.y) < kHalfRow) return true;
        }
        const Captain* ship = m_captain.get();
        const engine::Collider2D* hull = ship ? ship->GetComponent<engine::Collider2D>() : nullptr;
        if (!hull) return false;
        const engine::Bounds b = hull->bounds();
        // The hull is tested against a point above the feet. For a home at (1, 0) and a hull
        // centred on (1.5, 1) with extents (1, 0.5), the point is (1, 0.6): 0.5 and 0.4 away, so
        // the home is covered.
        const float y = _home.y + kUpperBody;
        return std::abs(_home.x - b.center.x) < b.extents.x && std::abs(y - b.center.y) < b.extents.y;
    };
    const engine::Vector3 own = m_crewHomes[static_cast<std::size_t>(_slot)].position;
    if (!taken(own)) return;
    // Another home, owned by no member who has joined and with nobody on it, the nearest first.
    const Home* best = nullptr;
    float bestDistance = 0;
    for (std::size_t i = 0; i < m_crewHomes.size(); ++i) {
        const Home& home = m_crewHomes[i];
        // A joined member's home stays reserved even while its owner stands elsewhere. The size
        // check comes before the indexing because there may be more homes than slots.
        if (static_cast<int>(i) == _slot || (i < m_crewDatas.size() && m_crewDatas[i]) ||
            taken(home.position))
            continue;
        const engine::Vector3 d = home.position - own;
        // Squared distances rank the same as real ones: offsets (3, 0) and (2, 2) give 9 and 8, so
        // the second wins. On a tie the earlier home stays.
        const float distance = d.x * d.x + d.y * d.y;
        if (!best || distance < bestDistance) {
            best = &home;
            bestDistance = distance;
        }
    }
    if (best) _crew.MoveHome(best->position, best->orderInLayer);
}

// Each removal names the same callback and event time as its registration in Awake; change them in
// pairs.
void CharacterManager::OnDestroy() {
    GameEvents::beginWarpEvent.RemoveListener(SignalCallback::Of<&CharacterManager::OnBeginWarp>(this),
                                              zuSystem::EventTime::Immediate);
    GameEvents::crewJoinedEvent.RemoveListener(CrewJoinedCallback::Of<&CharacterManager::OnCrewJoined>(this),
                                               zuSystem::EventTime::Immediate);
    GameEvents::memoryLevelResetEvent.RemoveListener(
        SignalCallback::Of<&CharacterManager::OnMemoryLevelReset>(this), zuSystem::EventTime::Immediate);
}

Crew* CharacterManager::GetCrew(CrewNameDef _nameType) {
    return GetCrew(CrewSlot{SlotOf(_nameType)});
}

// The other crew lookups and loops rely on the checks here, so they can pass any index and need
// only test for null.
Crew* CharacterManager::GetCrew(CrewSlot _slot) {
    const CharacterManager* manager = m_instance.get();
    if (!manager || _slot.index < 0 || _slot.index >= kCrewSlotCount) return nullptr;
    return manager->m_crewDatas[static_cast<std::size_t>(_slot.index)].get();
}

engine::GameObject* CharacterManager::GetCrewObject(CrewNameDef _nameType) {
    return GetCrewObject(CrewSlot{SlotOf(_nameType)});
}

engine::GameObject* CharacterManager::GetCrewObject(CrewSlot _slot) {
    Crew* crew = GetCrew(_slot);
    return crew ? crew->gameObject() : nullptr;
}

// Null matches no member, so passing it puts everyone back to their home order.
void CharacterManager::UpdateCrewOrderInLayer(const Crew* _updateCrew) {
    for (int i = 0; i < kCrewSlotCount; ++i)
        if (Crew* crew = GetCrew(CrewSlot{i}))
            crew->SetOrderInLayer(crew == _updateCrew ? kDraggedCrewOrderInLayer : crew->m_homeOrderInLayer);
}

void CharacterManager::AllReturnCrew() {
    for (int i = 0; i < kCrewSlotCount; ++i)
        if (Crew* crew = GetCrew(CrewSlot{i})) crew->RequestReturn();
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

// Crew numbers are one above their slots, so 3 means slot 2; the captain's number is tested first.
engine::GameObject* CharacterManager::GetCharacterObject(int _characterID) {
    if (_characterID == kCaptainID) return GetCaptainObject();
    return GetCrewObject(CrewSlot{_characterID - 1});
}

bool CharacterManager::IsDragCharacter(int _characterID) {
    if (_characterID == kCaptainID) {
        const Captain* captain = GetCaptain();
        return captain && captain->isDrag();
    }
    const Crew* crew = GetCrew(CrewSlot{_characterID - 1});
    return crew && crew->isDrag();
}

void CharacterManager::AllSetCharacterAttackFlag(bool _enable) {
    if (Captain* captain = GetCaptain()) captain->SetPauseAttack(!_enable);
    // Pauses count up for the crew, but enabling clears them all at once: after two calls with
    // false, one with true brings the count from 2 to 0.
    for (int i = 0; i < kCrewSlotCount; ++i)
        if (Crew* crew = GetCrew(CrewSlot{i})) crew->attackPause(_enable ? 0 : crew->attackPause() + 1);
}

// The ship goes back to where the scene put it, and takes the pose of that place.
void CharacterManager::OnBeginWarp() {
    for (const engine::Ref<FriendIcon>& icon : m_friendIconList)
        if (FriendIcon* shown = icon.get()) shown->Stop();
    for (int i = 0; i < kCrewSlotCount; ++i) {
        engine::Ref<Crew>& slot = m_crewDatas[static_cast<std::size_t>(i)];
        if (Crew* crew = slot.get()) {
            // The name is read from the member, so this comes before its destruction.
            GRCrew::SetCrewFriendValue(crew->nameType(), 0);
            engine::Destroy(crew->gameObject());
        }
        // Cleared at once, so lookups stop finding the member whenever its object actually goes.
        slot = nullptr;
    }
    GRCaptain::SetCaptainFriendValue(0);
    ClearDistanceMap();
    // The ship is kept and moved, unlike the crew; its pose is updated after the move because it
    // depends on the new place.
    if (Captain* captain = m_captain.get()) {
        captain->transform()->SetPosition(m_initialCaptainPos);
        captain->UpdateSidePose();
    }
}

}  // namespace zuGame
