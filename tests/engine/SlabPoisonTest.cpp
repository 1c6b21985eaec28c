// Components live in the slab allocator's slots; under AddressSanitizer a freed slot, and the guard
// after every slot, are poisoned, so a component used after it was freed or written past its end is
// caught. Only the sanitizer build has these tests.
#include <gtest/gtest.h>

#if defined(__SANITIZE_ADDRESS__)

#include "EngineFixture.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"

namespace {

class Payload : public engine::Behaviour {
public:
    int value = 7;
};

using SlabPoisonDeathTest = EngineFixture;
using SlabPoisonTest = EngineFixture;

TEST_F(SlabPoisonDeathTest, AComponentReadAfterItWasFreedIsCaught) {
    engine::GameObject* go = engine::GameObject::Create("holder");
    Payload* payload = go->AddComponent<Payload>();
    EXPECT_DEATH(
        {
            engine::DestroyImmediate(payload);
            volatile int read = payload->value;
            static_cast<void>(read);
        },
        "use-after-poison");
}

TEST_F(SlabPoisonDeathTest, AWritePastAComponentIsCaught) {
    Payload* payload = engine::GameObject::Create("holder")->AddComponent<Payload>();
    EXPECT_DEATH(
        {
            // The first byte after the component's slot (its size rounded up to the granule).
            constexpr std::size_t kSlot = (sizeof(Payload) + 15) / 16 * 16;
            reinterpret_cast<volatile char*>(payload)[kSlot] = 1;
        },
        "use-after-poison");
}

TEST_F(SlabPoisonTest, ASlotGivenOutAgainIsWhole) {
    engine::GameObject* go = engine::GameObject::Create("holder");
    engine::DestroyImmediate(go->AddComponent<Payload>());
    Payload* again = go->AddComponent<Payload>();
    EXPECT_EQ(again->value, 7);
    again->value = 8;
    EXPECT_EQ(go->GetComponent<Payload>()->value, 8);
}

}  // namespace

#endif
