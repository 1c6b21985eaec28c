/*
 * Flies a UFO through four legs of a path shared by all UFOs, with a pause between legs. Update
 * moves it and times the idle pause, while completed animations carry it from stop to idle, from
 * start to the next leg, and from out to its return to the factory. The first UFO measures the
 * path in Start; later flights begin in OnEnable. Callbacks last for one flight and have to be
 * attached again after each spawn.
 */
#include "stage/UFO.h"

#include "data/SoundDataID.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/StaticState.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "framework/zuPrefabFactory.h"
#include "framework/zuSafeAreaScreen.h"
#include "stage/SoundManager.h"

namespace zuGame {
namespace {

constexpr int kTrack = 0;
// How far beyond the flight area the UFO enters and leaves, as a share of the safe area.
constexpr float kOffScreen = 0.15f;

// The two flights: from the right (P3 -> P2 -> P1 -> P2 -> P3) and from the left.
constexpr std::array<UFO::MoveData, UFO::s_moveLegNum> kFromRight{
    {{3, 2, -1}, {2, 1, 1}, {1, 2, -1}, {2, 3, 1}}};
constexpr std::array<UFO::MoveData, UFO::s_moveLegNum> kFromLeft{
    {{0, 1, 1}, {1, 2, -1}, {2, 1, 1}, {1, 0, -1}}};

}  // namespace

const bool UFO::s_resetRegistered = engine::RegisterStaticReset(&UFO::ResetStatics);

// Clearing s_setuped makes the next UFO's Start measure the path again.
void UFO::ResetStatics() {
    s_moveRangeMin = {};
    s_moveRangeMax = {};
    s_setuped = false;
    s_movePionts = {};
}

void UFO::OnEnable() {
    // OnEnable runs for each reuse of the object; the flag keeps the listener from being added
    // twice.
    if (!m_listening) {
        m_listening = true;
        m_skeAnimation = GetComponent<engine::SkeletonAnimation>();
        if (engine::SkeletonAnimation* animation = m_skeAnimation.get())
            animation->state().completions().Add<&UFO::OnCompleteAnimation>(this);
    }
    // The first UFO has no path yet and waits for Start. A reused object begins its next flight
    // here, because Start does not run a second time.
    if (s_setuped) CalcMoveData();
}

void UFO::Start() {
    if (!s_setuped) SetupMovePoints();
}

void UFO::OnDisable() {
    m_touchCb = nullptr;
    m_exitCb = nullptr;
}

void UFO::OnDestroy() {
    if (engine::SkeletonAnimation* animation = m_skeAnimation.get())
        animation->state().completions().Remove<&UFO::OnCompleteAnimation>(this);
}

void UFO::SetupMovePoints() {
    using zuSystem::zuSafeAreaScreen;
    zuSafeAreaScreen::ViewportToWorldPoint(m_viewportMoveRangeMin, s_moveRangeMin);
    zuSafeAreaScreen::ViewportToWorldPoint(m_viewportMoveRangeMax, s_moveRangeMax);
    const float width = zuSafeAreaScreen::GetWorldWidth();
    const float height = zuSafeAreaScreen::GetWorldHeight();
    // This UFO's place supplies y and z for the path. The flight replaces y with m_height but
    // keeps z.
    for (engine::Vector3& point : s_movePionts) point = transform()->position();
    // With a range of -5 to 5, a width of 10 and a height of 20, the outer points lie at -6.5 and
    // 8.
    s_movePionts[0].x = s_moveRangeMin.x - kOffScreen * width;
    s_movePionts[1].x = s_moveRangeMax.x;
    s_movePionts[2].x = s_moveRangeMin.x;
    // A share of the height, not the width: the exit on the right lies further out than on the left.
    s_movePionts[3].x = s_moveRangeMax.x + kOffScreen * height;
    s_setuped = true;
    CalcMoveData();
}

void UFO::CalcMoveData() {
    m_canTouch = true;
    m_waiting = false;
    m_elaspedTime = 0;
    m_height = engine::Random::Range(s_moveRangeMin.y, s_moveRangeMax.y);
    m_moveDatas = engine::Random::RangeInclusive(0, 1) == 1 ? kFromRight : kFromLeft;
    const engine::Vector3& start = s_movePionts[m_moveDatas[0].beginIndex];
    transform()->SetPosition({start.x, m_height, start.z});
    m_movePt = 0;
    ChangeStateMOVE();
    UpdateScale();
    SoundManager::Play(SoundDataID::UFOMoveSE);
}

void UFO::PlayAnimation(const char* _name, bool _loop) {
    if (engine::SkeletonAnimation* animation = m_skeAnimation.get())
        animation->state().SetAnimation(kTrack, _name, _loop);
}

void UFO::ChangeStateMOVE() {
    m_state = State::MOVE;
    m_elaspedTime = 0;
    m_speed = m_initialSpeed;
    PlayAnimation("move", true);
}

void UFO::ChangeStateSTOP() {
    // Update does nothing in this state; the end of the stop animation leads on to IDLE.
    m_state = State::STOP;
    m_elaspedTime = 0;
    PlayAnimation("stop", false);
}

void UFO::ChangeStateIDLE() {
    m_elaspedTime = 0;
    SoundManager::Play(SoundDataID::UFOIdleSE);
    m_state = State::IDLE;
    PlayAnimation("idle", true);
}

void UFO::ChangeStateSTART() {
    // m_movePt already names the next leg, so the sprite turns before it takes off.
    UpdateScale();
    SoundManager::Stop(SoundDataID::UFOIdleSE);
    SoundManager::Play(SoundDataID::UFOMoveSE);
    // NONE holds the UFO in place until the start animation completes and ChangeStateMOVE follows.
    m_state = State::NONE;
    PlayAnimation("start", false);
}

void UFO::ChangeStateOUT() {
    SoundManager::Stop(SoundDataID::UFOIdleSE);
    SoundManager::Stop(SoundDataID::UFOMoveSE);
    SoundManager::Play(SoundDataID::UFOTapSE);
    m_state = State::OUT;
    PlayAnimation("out", false);
}

void UFO::ChangeStateDESTROY() {
    m_state = State::NONE;
    // Taken first: giving the object back clears the callbacks.
    if (EventCallBack exit = m_exitCb) exit(gameObject());
    if (zuSystem::zuPrefabFactory* factory = zuSystem::zuPrefabFactory::Instance())
        factory->Destroy(gameObject());
    else
        engine::Destroy(gameObject());
}

void UFO::UpdateScale() {
    // The remainder keeps the index inside the array once m_movePt has reached 4.
    const float xDir = m_moveDatas[static_cast<std::size_t>(m_movePt % s_moveLegNum)].xDir;
    transform()->SetLocalScale({xDir >= 0 ? 1.0f : -1.0f, 1, 1});
}

void UFO::OnCompleteAnimation(const engine::TrackEntry& _entry) {
    if (_entry.trackIndex != kTrack) return;
    const std::string& name = _entry.name();
    // After OUT, a stop or start animation that still completes must not pull the UFO back into
    // its flight.
    if (m_state != State::OUT) {
        if (name == "stop") ChangeStateIDLE();
        if (name == "start") ChangeStateMOVE();
    } else if (name == "out") {
        ChangeStateDESTROY();
    }
}

void UFO::OnPointerDown(engine::PointerEventData&) {
    if (m_canTouch && m_touchCb) {
        // Called through a copy, because a handler that disables the object clears m_touchCb
        // during the call.
        EventCallBack touch = m_touchCb;
        touch(gameObject());
    }
    m_canTouch = false;
}

void UFO::Update() {
    // Halts movement and the idle timer only. The out animation ends through its own event, so a
    // waiting UFO can still be sent away.
    if (m_waiting) return;
    const float dt = engine::Time::deltaTime();
    m_elaspedTime += dt;
    if (m_state == State::MOVE) {
        const MoveData& leg = m_moveDatas[static_cast<std::size_t>(m_movePt)];
        const bool right = leg.xDir >= 0;
        engine::Vector3 pos = transform()->position();
        pos.x += (right ? 1.0f : -1.0f) * m_speed * dt;
        pos.y = m_height;
        // Speed builds up within a leg: from 10 with an acceleration of 10 it is about 20 after
        // one second. ChangeStateMOVE resets it.
        m_speed += m_accelSpeed * dt;
        const engine::Vector3& target = s_movePionts[static_cast<std::size_t>(leg.endIndex)];
        const float left = target.x - pos.x;
        // The end point still lies ahead. Flying left from x 4 to 1, the difference is -3 and the
        // leg goes on; at 0 or above it is over.
        if (right ? left >= 0 : left < 0) {
            transform()->SetPosition(pos);
            return;
        }
        // An overshoot is cut back to the end point, so the next leg starts exactly there.
        transform()->SetPosition({target.x, m_height, target.z});
        ++m_movePt;
        // The first three legs end in a stop; after the fourth the object goes back.
        if (m_movePt < s_moveLegNum)
            ChangeStateSTOP();
        else
            ChangeStateDESTROY();
    } else if (m_state == State::IDLE && m_elaspedTime > m_idleTime) {
        ChangeStateSTART();
    }
}

}  // namespace zuGame
