#pragma once
// A panel that slides open from y = 0 to the anchored position it was made at, and closed back,
// on the easeOutQuart curve in scaled time. A slide started while the other was half done goes on
// from the elapsed time reached (CopyProgress and CalcProgress set it first when wanted). The
// closing slide deactivates the panel at its end.
#include <cstdint>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Sequence.h"

namespace engine {
class RectTransform;
}

namespace zuSystem {

class zuMenuBase : public engine::Behaviour {
public:
    // Editor-set; a time of 0 slides at once.
    float inTime = 0.5f;
    float outTime = 0.5f;
    // Held for the editor; the panel does not read it.
    engine::Ref<engine::GameObject> hideBtn;

    float elaspedTime() const { return m_elaspedTime; }
    void SetElaspedTime(float _time) { m_elaspedTime = _time; }
    engine::Vector2 openPos() const { return m_openPos; }
    engine::Vector2 closePos() const { return m_closePos; }

    void OnOpen(bool _quick);
    // Starts the closing slide only while the panel is active.
    void OnClose(bool _quick);
    bool IsBusy() const { return IsOpening() || IsClosing(); }
    bool IsOpening() const { return m_openCoroutine != 0; }
    bool IsClosing() const { return m_closeCoroutine != 0; }
    void StopCoroutine();
    void CopyProgress(const zuMenuBase& _src);
    // The elapsed time whose curve point first reaches the panel's position, stepping by the frame
    // time; it stops at the curve's end, and at 0 when the frame time is 0.
    void CalcProgress(bool open);

    void Awake() override;

protected:
    engine::Sequence Open(bool _quick);
    engine::Sequence Close(bool _quick);

private:
    engine::Vector2 Position() const;
    void Place(engine::Vector2 _pos);
    // t along a slide of `_duration` seconds at the current elapsed time.
    float Progress(float _duration) const;

    engine::Vector2 m_openPos;
    engine::Vector2 m_closePos;
    float m_elaspedTime = 0;
    std::uint64_t m_openCoroutine = 0;
    std::uint64_t m_closeCoroutine = 0;
};

}  // namespace zuSystem
