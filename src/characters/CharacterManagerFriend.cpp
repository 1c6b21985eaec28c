// The friend pairing of the character manager: distances, eligibility, pairs and their icons.
#include "characters/CharacterManager.h"
#include "characters/FriendIcon.h"
#include "data/GDCrewFriend.h"
#include "data/GamedataManager.h"
#include "data/SoundDataID.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/StaticState.h"
#include "engine/core/Transform.h"
#include "framework/zuGameObjectHelper.h"
#include "framework/zuPrefabFactory.h"
#include "rules/GRCaptain.h"
#include "rules/GRCrew.h"
#include "rules/GameEvents.h"
#include "stage/SoundManager.h"

namespace zuGame {
namespace {

// A missing table gives null just as a missing row can, and the callers below take null as a
// character with no friends.
const GDCrewFriend::Data* FriendRow(int _characterID) {
    const GDCrewFriend* table = GamedataManager::GDCrewFriend();
    return table ? table->GetData(static_cast<CrewNameDef>(_characterID)) : nullptr;
}

// The row's entry naming that member: the first one, or the last one when several do.
const GDCrewFriend::Friend* FriendEntry(const GDCrewFriend::Data* _row, int _otherID, bool _last) {
    if (!_row) return nullptr;
    const GDCrewFriend::Friend* found = nullptr;
    for (const GDCrewFriend::Friend& entry : _row->friendData) {
        if (static_cast<int>(entry.crewNameType) != _otherID) continue;
        found = &entry;
        // Without this break the scan runs on, so a later duplicate replaces the earlier one.
        if (!_last) break;
    }
    return found;
}

// The row of `_self` names `_other` at an unlock level below `_other`'s level.
bool ListsUnlocked(int _self, int _other) {
    const GDCrewFriend::Data* row = FriendRow(_self);
    if (!row) return false;
    const int level = GRCrew::GetCrewLevel(static_cast<CrewNameDef>(_other));
    // Duplicates are each tried, so one entry that is still locked does not decide it. With the
    // other member at level 5 and two entries unlocking at 5 and 3, the first fails (5 < 5) and
    // the second passes.
    for (const GDCrewFriend::Friend& entry : row->friendData)
        if (static_cast<int>(entry.crewNameType) == _other && entry.unlockLevel < level) return true;
    return false;
}

// Reads the icon's own active flag, which Play sets and the end of the "reset" animation clears.
// An icon that is still stopping therefore counts as shown.
bool IsShown(const FriendIcon& _icon) {
    return _icon.gameObject()->activeSelf();
}

}  // namespace

// Kept symmetric: a measured distance is written to both [a][b] and [b][a], so either character's
// row can be searched without measuring again.
float CharacterManager::m_crewDistanceMap[kCharacterNum][kCharacterNum];
std::vector<engine::Ref<FriendIcon>> CharacterManager::m_friendIconList;
// Both statics outlive any single manager, so they are reset together. This definition stays below
// them because statics in one source file are initialised from top to bottom.
const bool CharacterManager::s_resetRegistered = engine::RegisterStaticReset([] {
    ClearDistanceMap();
    m_friendIconList.clear();
});

void CharacterManager::ClearDistanceMap() {
    for (auto& row : m_crewDistanceMap)
        for (float& cell : row) cell = -1;
}

// The answer is the same whichever id comes first, so a pair refused from one side is refused from
// the other as well.
bool CharacterManager::CanFriendCharacter(int selfID, int _otherID) {
    if (selfID == _otherID) return false;
    if (selfID == kCaptainID || _otherID == kCaptainID) {
        const int crewID = selfID == kCaptainID ? _otherID : selfID;
        return GRCrew::GetCrewMemoryLevel(static_cast<CrewNameDef>(crewID)) > 1;
    }
    return ListsUnlocked(selfID, _otherID) && ListsUnlocked(_otherID, selfID);
}

int CharacterManager::FindFriend(int _characterID) {
    // Any start value above kFriendSqrDistance works, since the reach test below is separate.
    float best = 1000;
    int found = -1;
    for (int id = 0; id < kCharacterNum; ++id) {
        if (id == _characterID) continue;
        const float d = m_crewDistanceMap[_characterID][id];
        // Unmeasured cells (-1) fail the d >= 0 test, and a distance of exactly 0.5625 still
        // counts. The strict comparison with best leaves a tie with the lower id. The rule lookup
        // comes last, so it runs only for candidates that are near enough. With eligible friends
        // at 0.40 and then 0.25, the second wins; one at 0.60 is out of reach.
        if (d < best && d <= kFriendSqrDistance && d >= 0 && CanFriendCharacter(_characterID, id)) {
            found = id;
            best = d;
        }
    }
    return found;
}

// Measures the moved character against everyone present, then searches its row. An id out of
// range, or a character without an object, changes nothing.
void CharacterManager::UpdateFriendEffect(int _characterID) {
    CharacterManager* manager = m_instance.get();
    if (!manager || _characterID < 0 || _characterID >= kCharacterNum) return;
    const engine::GameObject* self = GetCharacterObject(_characterID);
    if (!self) return;
    const engine::Vector3 at = self->transform()->position();
    for (int id = 0; id < kCharacterNum; ++id) {
        if (id == _characterID) continue;
        const engine::GameObject* other = GetCharacterObject(id);
        if (!other) continue;
        const engine::Vector3 d = other->transform()->position() - at;
        const float sqr = d.x * d.x + d.y * d.y + d.z * d.z;
        m_crewDistanceMap[_characterID][id] = sqr;
        // The mirrored cell keeps the other character's row current, which the partner's search
        // further down depends on.
        m_crewDistanceMap[id][_characterID] = sqr;
    }
    const int found = FindFriend(_characterID);
    if (found != -1) {
        manager->PlayFriendIcon(_characterID, found);
        return;
    }
    const int partner = manager->StopFriendIcon(_characterID);
    if (partner == -1) return;
    // The partner did not move, so its row is used as it stands. It cannot find the character it
    // just lost, because that search failed on the same distance and the same symmetric rule.
    const int next = FindFriend(partner);
    if (next != -1) manager->PlayFriendIcon(partner, next);
}

// An icon already stopping holds a pair whose bonuses were cleared when it stopped; clearing them
// again would take the bonus of a member that has paired anew since.
void CharacterManager::PlayFriendIcon(int _self, int _other) {
    // One pass settles every icon that touches either member. The first one found is taken over
    // for the new pair and any further one is stopped. If 1-2 and 3-4 are paired and 2 now joins
    // 3, the icon of 1-2 becomes 2-3 and the icon of 3-4 stops; all four bonuses are cleared
    // before 2 and 3 receive theirs.
    FriendIcon* taken = nullptr;
    FriendIcon* idle = nullptr;
    for (const engine::Ref<FriendIcon>& ref : m_friendIconList) {
        FriendIcon* icon = ref.get();
        if (!icon) continue;
        // Hidden icons must be set aside before Find is asked: their ids are both 0, which would
        // match the captain.
        if (!IsShown(*icon)) {
            if (icon->IsEmpty()) idle = icon;
            continue;
        }
        if (!icon->Find(_self) && !icon->Find(_other)) continue;
        const bool playing = icon->iconState() == FriendIcon::IconState::PLAYING;
        // Uses the ids of the old pair, so it has to run before Setup overwrites them.
        if (playing) OffCharacterFriendValue(icon->self(), icon->other());
        if (taken) {
            icon->Stop();
            continue;
        }
        // The sound marks a new pair. A pair confirmed again while its icon plays stays silent,
        // and IsSame must be asked while the icon still holds its old ids.
        if (!(playing && icon->IsSame(_self, _other))) SoundManager::Play(SoundDataID::FriendSE);
        icon->Setup(_self, _other);
        icon->Play();
        taken = icon;
    }
    // Has to follow the loop, since clearing an old pair there would zero a bonus granted earlier.
    // It also precedes the icon's creation, so a pair whose icon cannot be made still gets its
    // bonus.
    OnCharacterFriendValue(_self, _other);
    if (taken) return;
    SoundManager::Play(SoundDataID::FriendSE);
    FriendIcon* icon = idle ? idle : MakeFriendIcon();
    if (!icon) return;
    icon->Setup(_self, _other);
    icon->Play();
}

int CharacterManager::StopFriendIcon(int _self) {
    for (const engine::Ref<FriendIcon>& ref : m_friendIconList) {
        FriendIcon* icon = ref.get();
        // Only a playing icon stands for a live pair. One that is stopping still carries its ids,
        // but its bonuses are already gone.
        if (!icon || !IsShown(*icon) || icon->iconState() != FriendIcon::IconState::PLAYING) continue;
        if (!icon->Find(_self)) continue;
        OffCharacterFriendValue(icon->self(), icon->other());
        icon->Stop();
        // The ids can still be read here because Stop leaves them in place; they are cleared when
        // "reset" completes.
        return icon->self() == _self ? icon->other() : icon->self();
    }
    return -1;
}

FriendIcon* CharacterManager::MakeFriendIcon() {
    zuSystem::zuPrefabFactory* factory = zuSystem::zuPrefabFactory::Instance();
    engine::GameObject* go = factory ? factory->Instantiate(m_friendIconPrefab) : nullptr;
    FriendIcon* icon = go ? go->GetComponent<FriendIcon>() : nullptr;
    if (!icon) {
        engine::Log::Error("CharacterManager: no friend icon template '", m_friendIconPrefab, "'");
        // An instance without the icon component is of no use to the list, so it is removed
        // instead of being left in the scene.
        if (go) engine::Destroy(go);
        return nullptr;
    }
    zuSystem::zuGameObjectHelper::SetParent(go, m_effectParent.get(), false);
    m_friendIconList.push_back(icon);
    return icon;
}

// Each member's bonus comes from its own row, and the captain's side uses the fixed percentage. If
// a row names the partner twice, with values 5 and 10, `_self` takes 5 while `_other` would take
// 10, so the argument order matters. A missing entry leaves that member's value as it was.
void CharacterManager::OnCharacterFriendValue(int _self, int _other) {
    const auto self = static_cast<CrewNameDef>(_self);
    const auto other = static_cast<CrewNameDef>(_other);
    if (_self != kCaptainID && _other != kCaptainID) {
        if (const GDCrewFriend::Friend* entry = FriendEntry(FriendRow(_self), _other, false))
            GRCrew::SetCrewFriendValue(self, entry->effectValue);
        if (const GDCrewFriend::Friend* entry = FriendEntry(FriendRow(_other), _self, true))
            GRCrew::SetCrewFriendValue(other, entry->effectValue);
    } else {
        GRCaptain::SetCaptainFriendValue(kCaptainFriendValue);
        // Sent before the crew member's value is set, so a listener can rely only on the captain's
        // value here.
        GameEvents::captainFriendBonusEvent.Invoke();
        GRCrew::SetCrewFriendValue(_self == kCaptainID ? other : self, kCaptainFriendValue);
    }
    GameEvents::crewFriendBonusEvent.Invoke(self, other);
}

// Writes zero instead of subtracting, which is enough because a character holds at most one pair's
// bonus.
void CharacterManager::OffCharacterFriendValue(int _self, int _other) {
    const auto self = static_cast<CrewNameDef>(_self);
    const auto other = static_cast<CrewNameDef>(_other);
    if (_self != kCaptainID && _other != kCaptainID) {
        GRCrew::SetCrewFriendValue(self, 0);
        GRCrew::SetCrewFriendValue(other, 0);
    } else {
        GRCaptain::SetCaptainFriendValue(0);
        GameEvents::captainFriendBonusEvent.Invoke();
        GRCrew::SetCrewFriendValue(_self == kCaptainID ? other : self, 0);
    }
    GameEvents::crewFriendBonusEvent.Invoke(self, other);
}

void CharacterManager::OnMemoryLevelReset() {
    // A nonzero bonus shows that the captain is paired. Its pairs rest on the memory level, so the
    // pair is broken here without searching for a new friend.
    if (GRCaptain::GetCaptainFriendValue() != 0) StopFriendIcon(kCaptainID);
}

void CharacterManager::LogAbsentFriends(CrewNameDef _nameType) {
    const GDCrewFriend::Data* row = FriendRow(static_cast<int>(_nameType));
    if (!row) return;
    for (const GDCrewFriend::Friend& entry : row->friendData)
        if (GRCrew::GetCrewLevel(entry.crewNameType) <= 0)
            engine::Log::Info("CharacterManager: friend '", entry.crewName, "' of '", row->name,
                              "' has not joined; skipped");
}

}  // namespace zuGame
