#pragma once
// The UFO that crosses the battle screen: it flies in from one side, stops at the far edge, comes
// back to the near edge, stops, crosses again, stops, and leaves on the side it came from. It takes
// one tap per flight and tells its manager through the touch callback; it tells it again when it has
// gone. Its flight runs on scaled time, and it stands still while `Waiting` (a video plays).
// The path points are computed once per process, from the first UFO's place and the safe area.
#include <array>
#include <functional>
#include <string>

#include "engine/anim/AnimationState.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/PointerEvents.h"
#include "engine/core/Ref.h"

namespace zuGame {

class UFO final : public engine::Behaviour, public engine::IPointerDownHandler {
public:
    enum class State { NONE = 0, IDLE = 1, MOVE = 2, STOP = 3, OUT = 4 };
    struct MoveData {
        int beginIndex = 0;
        int endIndex = 0;
        float xDir = 1;
    };
    using EventCallBack = std::function<void(engine::GameObject*)>;

    static constexpr int s_moveLegNum = 4;

    State state() const { return m_state; }
    void AddTouchTrigger(EventCallBack _cb) { m_touchCb = std::move(_cb); }
    void AddExitTrigger(EventCallBack _cb) { m_exitCb = std::move(_cb); }
    void Waiting() { m_waiting = true; }
    bool waiting() const { return m_waiting; }
    bool CanTouch() const { return m_canTouch; }
    void RunWay() { ChangeStateOUT(); }

    void ChangeStateMOVE();
    void ChangeStateSTOP();
    void ChangeStateIDLE();
    void ChangeStateSTART();
    void ChangeStateOUT();
    void ChangeStateDESTROY();
    void CalcMoveData();
    void UpdateScale();

    // The press takes the tap: a UFO on its way may have left the finger by the release.
    void OnPointerDown(engine::PointerEventData& data) override;

    static const std::array<engine::Vector3, s_moveLegNum>& movePionts() { return s_movePionts; }
    int movePt() const { return m_movePt; }
    float height() const { return m_height; }

    // Set by the object template.
    engine::Vector3 m_viewportMoveRangeMin{0, 0, 0};
    engine::Vector3 m_viewportMoveRangeMax{1, 1, 1};
    float m_initialSpeed = 10;
    float m_accelSpeed = 10;
    float m_idleTime = 6;

protected:
    void OnEnable() override;
    void Start() override;
    void Update() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    static void ResetStatics();
    static const bool s_resetRegistered;
    static inline engine::Vector3 s_moveRangeMin{};
    static inline engine::Vector3 s_moveRangeMax{};
    static inline bool s_setuped = false;
    static inline std::array<engine::Vector3, s_moveLegNum> s_movePionts{};

    void SetupMovePoints();
    void PlayAnimation(const char* _name, bool _loop);
    void OnCompleteAnimation(const engine::TrackEntry& _entry);

    engine::Ref<engine::SkeletonAnimation> m_skeAnimation;
    EventCallBack m_touchCb;
    EventCallBack m_exitCb;
    State m_state = State::NONE;
    float m_elaspedTime = 0;
    float m_speed = 0;
    float m_height = 0;
    bool m_canTouch = true;
    bool m_waiting = false;
    std::array<MoveData, s_moveLegNum> m_moveDatas{};
    int m_movePt = 0;
    bool m_listening = false;
};

}  // namespace zuGame
