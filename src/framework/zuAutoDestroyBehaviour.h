#pragma once
// Base of the movers that must go when they leave the screen (pick-ups, bullets). Each frame it
// tests its object's world position against the rectangle the main camera shows; at or beyond an
// edge it offers the object to the subclass (`OnAutoDestroy`), and unless the subclass deals with
// it, gives it back to the object-template factory (pooled copies idle, others are destroyed).
//
// The rectangle is measured once per process, by the first instance that starts while a main
// camera exists. Until then nothing is tested: an unmeasured rectangle would count every position
// as out and throw away every mover made before the camera.
#include "engine/core/Behaviour.h"

namespace zuSystem {

// The camera's view in world units.
struct zuWorldRect {
    float xMin = 0, yMin = 0, xMax = 0, yMax = 0;
};

class zuAutoDestroyBehaviour : public engine::Behaviour {
public:
    using WorldRect = zuWorldRect;

    static bool initialized() { return s_initialized; }
    static const WorldRect& worldRect() { return s_worldRect; }
    bool isEnable() const { return m_isEnable; }

protected:
    zuAutoDestroyBehaviour() = default;

    void Awake() override {}
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    // The edge test; subclasses call it from theirs.
    void Update() override;
    // The object is at or beyond the edge: true when the subclass has dealt with it.
    virtual bool OnAutoDestroy() { return false; }

private:
    static void Initialize();
    static void ResetStatics();
    static const bool s_resetRegistered;
    static inline bool s_initialized = false;
    static inline WorldRect s_worldRect{};

    bool m_isEnable = true;
};

}  // namespace zuSystem
