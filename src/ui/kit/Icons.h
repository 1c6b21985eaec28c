#pragma once
// Icons by name for the screens: the icon database's sprite, or, for a name the database does not
// hold, a placeholder of the name's own colour, logged once per name. A placeholder icon (no art
// yet, PlaceholderSprite) is shown with a short caption taken from its name, so a player can tell
// icons apart.
#include <memory>
#include <string>

#include "engine/render/Sprite.h"

namespace zuGame::kit {

class Icons {
public:
    Icons() = delete;
    static std::shared_ptr<engine::Sprite> Get(const std::string& name);
    // The name without its file-like parts: "img_icon_battery_l" reads "battery",
    // "img_crew_head_003" "head 003".
    static std::string Caption(const std::string& name);
};

}  // namespace zuGame::kit
