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
// one frame all exits come first, then enters, then stays. A collider disabled or deactivated
// raises the exits of its contacts at once. One pending destruction is out of every query at once
// and takes part in no further contact; its exits are raised by the next trigger step or when it
// goes at the end of the frame, whichever comes first.
// Only active and enabled behaviours of an active object receive, and never those of an object
// pending destruction: a collider switched off tells both objects, a deactivated or destroyed
// object tells only the other. Within a pair the collider that joined the world first hears first;
// when one leaves, the side that stays hears first.
#include <type_traits>

namespace engine {

class Collider2D;

class ITriggerHandler {
public:
    // Counted by the object it is added to, so contacts skip objects with no handler.
    static constexpr bool kHandlesTriggers = true;
    // Stays, asked of every pair on every frame, go only to handlers that override the hook (one
    // redeclared out of reach here counts).
    template <class T>
    static constexpr bool OverridesStay() {
        if constexpr (requires { &T::OnTriggerStay; })
            return !std::is_same_v<decltype(&T::OnTriggerStay), void (ITriggerHandler::*)(Collider2D&)>;
        else
            return true;
    }

    virtual ~ITriggerHandler() = default;
    virtual void OnTriggerEnter(Collider2D& other) {}
    virtual void OnTriggerStay(Collider2D& other) {}
    virtual void OnTriggerExit(Collider2D& other) {}
};

}  // namespace engine
