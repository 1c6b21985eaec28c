#pragma once
// The costume (colour-change) button: each tap dresses the mothership in the next costume the
// player owns, and the spots take the same skin. The worn costume is GRCaptain::shipCostumeIndex,
// saved with the captain; the warp scene asks for its skin name so the ship warps in it.
//
// Row 0 is the default costume; every other row is a costume bound to an owned-item slot. The
// button shows only when some costume beyond the default is owned.
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/StaticState.h"
#include "rules/PurchaseItemType.h"

namespace engine {
class Image;
class Sprite;
}  // namespace engine

namespace zuGame {

class ShipCostumeManager final : public engine::Behaviour {
public:
    struct Data {
        std::string skinName;
        engine::Ref<engine::Image> image;
        std::shared_ptr<engine::Sprite> spriteOn;
        std::shared_ptr<engine::Sprite> spriteOff;
        PurchaseItemType itemType = PurchaseItemType::None;
        bool selected = false;
    };

    // Editor-set: the rows, row 0 the default, and the mothership's skeleton.
    std::vector<Data> m_data;
    engine::Ref<engine::SkeletonAnimation> m_shipAnimation;

    static ShipCostumeManager* instance() { return m_instance.get(); }
    // The worn costume's skin; empty without a manager or with a saved index outside the rows.
    static std::string GetShipSkinName();

    // Icons, the button's visibility and the worn skin from the saved index and the owned flags.
    void UpdateCostumeIcon();
    // The button's click handler.
    void OnColorChangeButon();

protected:
    void Awake() override;
    void Start() override;

private:
    static bool IsAvailable(const Data& _row);
    static void SetIcon(const Data& _row, bool _on);
    // Dresses the ship and the spots in the row's skin.
    void Wear(const Data& _row);

    static inline engine::Ref<ShipCostumeManager> m_instance;
    static inline const bool s_resetRegistered =
        engine::RegisterStaticReset([] { m_instance = engine::Ref<ShipCostumeManager>(); });
};

}  // namespace zuGame
