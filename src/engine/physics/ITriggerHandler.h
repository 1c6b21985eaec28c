#pragma once
// Trigger contacts, delivered to the behaviours of both objects, each with the other's collider.
// A behaviour receives them by also deriving from this interface, as it does for pointer events,
// and overrides only what it needs:
//
//   class Spot : public Behaviour, public ITriggerHandler {
//       void OnTriggerEnter(Collider2D& other) override;
//   };
//
// A pair of colliders (at least one a trigger, on layers the collision matrix lets meet, on two
// different objects) raises, in the trigger-contacts slot of the frame: enter on the first frame
// the two overlap, stay on every later frame they still overlap, exit on the frame they stop. In
// one frame all exits come first, then enters, then stays. A collider that leaves the world
// (disabled, its object deactivated or destroyed) raises the exits of its contacts at once.
// Only active and enabled behaviours receive, and never those of an object pending destruction.
namespace engine {

class Collider2D;

class ITriggerHandler {
public:
    virtual ~ITriggerHandler() = default;
    virtual void OnTriggerEnter(Collider2D& other) {}
    virtual void OnTriggerStay(Collider2D& other) {}
    virtual void OnTriggerExit(Collider2D& other) {}
};

}  // namespace engine
