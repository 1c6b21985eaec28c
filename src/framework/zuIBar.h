#pragma once
// The shape of a list row: its labels, buttons and images by slot. Each screen agrees with its row
// template on what each slot means (in the main tab bars, button 0 acts and button 1 opens details).
#include <vector>

#include "engine/core/Ref.h"
#include "engine/ui/Image.h"

namespace zuSystem {

class zuGlyphTextPanel;
class zuButton2;

class zuIBar {
public:
    using Texts = std::vector<engine::Ref<zuGlyphTextPanel>>;
    using Buttons = std::vector<engine::Ref<zuButton2>>;
    using Images = std::vector<engine::Ref<engine::Image>>;

    virtual ~zuIBar() = default;
    virtual Texts& GetTexts() = 0;
    virtual Buttons& GetButtons() = 0;
    virtual Images& GetImages() = 0;
};

}  // namespace zuSystem
