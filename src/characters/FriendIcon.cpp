/*
 * Runs the friend mark through idle, playing and stopping, and keeps it at the midpoint of its two
 * characters. The owner calls Setup before Play, as Play places the mark from the stored ids. Stop
 * only begins the ending; the completion callback of "reset" makes the mark idle and hides it.
 */
#include "characters/FriendIcon.h"

#include "characters/CharacterManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/StaticState.h"
#include "engine/core/Transform.h"

namespace zuGame {

engine::Vector3 FriendIcon::s_workVec{1, 1, 1};
const bool FriendIcon::s_resetRegistered = engine::RegisterStaticReset([] { s_workVec = {1, 1, 1}; });

void FriendIcon::Awake() {
    m_skeAnimation = GetComponent<engine::SkeletonAnimation>();
}

void FriendIcon::Start() {
    if (engine::SkeletonAnimation* animation = m_skeAnimation.get())
        animation->state().completions().Add<&FriendIcon::OnCompleteAnimation>(this);
}

void FriendIcon::OnDestroy() {
    if (engine::SkeletonAnimation* animation = m_skeAnimation.get())
        animation->state().completions().Remove<&FriendIcon::OnCompleteAnimation>(this);
}

void FriendIcon::Setup(int _self, int _other) {
    m_self = _self;
    m_other = _other;
}

void FriendIcon::Play() {
    gameObject()->SetActive(true);
    // Placed at once, so a reused mark does not first appear where its last pair stood.
    Place();
    // A mark taken over while playing keeps its loop and only moves. One that is stopping falls
    // through and starts again with "in".
    if (m_state == IconState::PLAYING) return;
    if (engine::SkeletonAnimation* animation = m_skeAnimation.get()) {
        animation->state().SetAnimation(0, "in", false);
        animation->state().AddAnimation(0, "loop", true);
    }
    m_state = IconState::PLAYING;
}

void FriendIcon::Stop() {
    if (m_state != IconState::PLAYING) return;
    if (engine::SkeletonAnimation* animation = m_skeAnimation.get())
        animation->state().SetAnimation(0, "reset", false);
    m_state = IconState::STOPING;
}

void FriendIcon::Update() {
    Place();
}

void FriendIcon::Place() {
    const engine::GameObject* self = CharacterManager::GetCharacterObject(m_self);
    const engine::GameObject* other = CharacterManager::GetCharacterObject(m_other);
    if (!self || !other) return;
    const engine::Vector3 from = self->transform()->position();
    s_workVec = from + (other->transform()->position() - from) * 0.5f;
    transform()->SetPosition(s_workVec);
}

void FriendIcon::OnCompleteAnimation(const engine::TrackEntry& _entry) {
    // "in" and "loop" complete too, and a mark restarted during "reset" is no longer stopping;
    // neither may hide it.
    if (m_state != IconState::STOPING || _entry.name() != "reset") return;
    m_state = IconState::IDLE;
    Setup(0, 0);
    gameObject()->SetActive(false);
}

}  // namespace zuGame
