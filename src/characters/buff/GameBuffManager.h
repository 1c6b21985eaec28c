#pragma once
// The battle screen's boost indicators: one object per kind of boost, shown while at least one
// captain command or perk of that kind runs. The rules switch them through the two static
// operations as their effects start and end; at its start the component switches on what the loaded
// save left running. It does no work per frame.
//
// A scene component with a static instance (the first one made keeps it); the static operations do
// nothing while there is none.
#include <array>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "rules/services/CharacterServices.h"

namespace zuGame {

class GameBuffManager : public engine::Behaviour {
public:
    using BuffType = CharacterServices::BuffType;
    static constexpr int kBuffNum = static_cast<int>(BuffType::MAX);
    static constexpr const char* kBuffInEffect = "vfx_buff_in";

    // Editor-set: the indicator of each kind, by BuffType value.
    std::vector<engine::Ref<engine::GameObject>> m_goBuffs;

    static GameBuffManager* instance() { return m_instance.get(); }
    // A source of `_type` started; with `_effect` the indicator plays its appear effect.
    static void EnableBuff(BuffType _type, bool _effect);
    // A source of `_type` ended; the indicator hides when none is left.
    static void DisableBuff(BuffType _type);

    int count(BuffType _type) const;
    engine::GameObject* indicator(BuffType _type) const;

    void Awake() override;
    void Start() override;

private:
    void Enable(int _index, bool _effect);
    void Disable(int _index);
    static void PlaceOnIndicator(engine::GameObject& _vfx, engine::GameObject& _buff);

    static inline engine::Ref<GameBuffManager> m_instance;
    std::array<int, kBuffNum> m_cntBuffs{};
};

}  // namespace zuGame
