#pragma once
// A tween that can be started, stopped, paused and resumed by whoever holds it.
namespace zuSystem {

class zuITween {
public:
    virtual ~zuITween() = default;
    virtual void Play() = 0;
    virtual void Stop() = 0;
    virtual void Resume() = 0;
    virtual void Pause() = 0;
};

}  // namespace zuSystem
