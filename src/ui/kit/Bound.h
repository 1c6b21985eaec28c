#pragma once
// What a layout bound on an object (Layout::Bind, Layout::Slot): one entry per reference, naming it
// by the type it asked for, with the component it found (none when the object had no such
// component). The screen check reports every entry whose component is missing or gone.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace zuGame::kit {

class Bound final : public engine::Component {
public:
    struct Entry {
        std::string type;
        engine::Ref<engine::Object> target;
    };
    std::vector<Entry> entries;
};

}  // namespace zuGame::kit
