/*
 * Shows a timed spot and gives its effect to one character at a time. ExecuteSpot starts the
 * clock, trigger contacts keep a list of the character ids touching the circle, and Update picks a
 * dragged one from that list by distance. OnSpotEffect and OffSpotEffect change the holder and
 * report it to CharacterServices. Animation completions do the rest: "in" leads to a loop, and
 * "out" switches the object off, which makes the spot free for SpotManager again.
 */
#include "stage/Spot.h"

#include <algorithm>
#include <utility>

#include "data/SoundDataID.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Collider2D.h"
#include "rules/services/CharacterServices.h"
#include "stage/SoundManager.h"

namespace zuGame {
namespace {

constexpr int kTrack = 0;
constexpr int kCaptainID = 0;

}  // namespace

// Keeps the squared radius so that distance tests need no square root. Without a circle both
// values stay 0.
void Spot::Awake() {
    m_skeAnimation = GetComponent<engine::SkeletonAnimation>();
    if (const auto* circle = GetComponent<engine::CircleCollider2D>()) {
        m_colOffsetY = circle->offset().y;
        m_colSqrRadius = circle->radius() * circle->radius();
    }
    if (engine::SkeletonAnimation* animation = m_skeAnimation.get())
        animation->state().completions().Add<&Spot::OnCompleteAnimation>(this);
}

void Spot::OnDestroy() {
    if (engine::SkeletonAnimation* animation = m_skeAnimation.get())
        animation->state().completions().Remove<&Spot::OnCompleteAnimation>(this);
}

void Spot::PlayAnimation(const char* _name, bool _loop) {
    if (engine::SkeletonAnimation* animation = m_skeAnimation.get())
        animation->state().SetAnimation(kTrack, _name, _loop);
}

void Spot::ExecuteSpot(float _effectTime) {
    gameObject()->SetActive(true);
    m_characterID = s_noCharacter;
    // OnTriggerExit ignores contacts that end after the time is up, so ids from the last showing
    // may still be listed here.
    m_inSpotCharacterList.clear();
    m_effectTime = _effectTime;
    PlayAnimation("in", false);
    SoundManager::Play(SoundDataID::SpotSE);
}

void Spot::StopSpot() {
    // Set before OffSpotEffect, which chooses "out" by seeing that no time is left.
    m_effectTime = s_inactiveTime;
    OffSpotEffect();
}

void Spot::OnSpotEffect(int _id) {
    if (_id < 0 || m_effectTime <= 0) return;
    PlayAnimation("loop_full", true);
    m_characterID = _id;
    CharacterServices& characters = CharacterServices::Get();
    if (_id == kCaptainID)
        characters.CaptainOnSpotEffect(*gameObject());
    else
        characters.CrewOnSpotEffect(_id, *gameObject());
}

void Spot::OffSpotEffect() {
    if (m_effectTime <= 0)
        PlayAnimation("out", false);
    else if (m_characterID != s_noCharacter)
        PlayAnimation("loop_empty", true);
    if (m_characterID == s_noCharacter) return;
    // The holder is cleared before CharacterServices is told, so a call back into this spot finds
    // it already empty.
    const int holder = std::exchange(m_characterID, s_noCharacter);
    CharacterServices& characters = CharacterServices::Get();
    if (holder == kCaptainID)
        characters.CaptainOffSpotEffect();
    else
        characters.CrewOffSpotEffect(holder);
}

void Spot::OnCompleteAnimation(const engine::TrackEntry& _entry) {
    if (_entry.trackIndex != kTrack) return;
    if (_entry.name() == "in") {
        if (m_characterID == s_noCharacter)
            PlayAnimation("loop_empty", true);
        else
            PlayAnimation("loop_full", true);
    } else if (_entry.name() == "out") {
        gameObject()->SetActive(false);
    }
}

bool Spot::SqrDistanceTo(int _id, float& _sqr) const {
    const engine::GameObject* character = CharacterServices::Get().GetCharacterObject(_id);
    if (!character) return false;
    const engine::Vector3 spot = transform()->position();
    const engine::Vector3 at = character->transform()->position();
    const float dx = spot.x - at.x;
    const float dy = spot.y + m_colOffsetY - at.y;
    _sqr = dx * dx + dy * dy;
    return true;
}

void Spot::Update() {
    // Comparing exactly works because this mark is assigned, not counted down to.
    if (m_effectTime == s_inactiveTime) return;
    m_effectTime -= engine::Time::deltaTime();
    if (m_effectTime <= 0) {
        OffSpotEffect();
        // Without this mark the next frame would run the ending again and restart "out".
        m_effectTime = s_inactiveTime;
        return;
    }
    float sqr = 0;
    if (m_characterID == s_noCharacter) {
        // Only a character the player is dragging takes a free spot, so that is asked first: the
        // others' places are not needed. Nothing in the walk changes the list (contacts come in
        // the physics phase), so it needs no copy.
        for (const int id : m_inSpotCharacterList) {
            if (!CharacterServices::Get().IsDragCharacter(id) || !SqrDistanceTo(id, sqr)) continue;
            if (sqr <= m_colSqrRadius) {
                OnSpotEffect(id);
                return;
            }
        }
    } else if (SqrDistanceTo(m_characterID, sqr) && sqr >= m_colSqrRadius + s_leaveSqrSlack) {
        // With radius 1 a spot is taken at a squared distance of up to 1 and lost from 1.05, about
        // 1.025 units. The gap keeps a character on the rim from taking and losing it by turns.
        OffSpotEffect();
    }
}

void Spot::OnTriggerEnter(engine::Collider2D& other) {
    if (m_effectTime <= 0) return;
    const int id = CharacterServices::Get().GetCharacterID(*other.gameObject());
    if (id >= 0) m_inSpotCharacterList.push_back(id);
}

void Spot::OnTriggerExit(engine::Collider2D& other) {
    if (m_effectTime <= 0) return;
    const int id = CharacterServices::Get().GetCharacterID(*other.gameObject());
    if (id < 0) return;
    if (id == m_characterID) OffSpotEffect();
    const auto it = std::find(m_inSpotCharacterList.begin(), m_inSpotCharacterList.end(), id);
    // One entry goes per exit, so an id that entered twice stays listed until its second exit.
    if (it != m_inSpotCharacterList.end()) m_inSpotCharacterList.erase(it);
}

}  // namespace zuGame
