#pragma once
// The check any screen runs headless on its laid-out tree: every bound reference set, no two
// sibling buttons overlapping, every label's text inside its rectangle in all nine languages
// (measured with the languages' fonts through SDL2_ttf), every button at least the theme's touch
// target on its short side, no image or skeleton shown as a placeholder for want of its art. Sizes
// are the laid-out rectangles in reference-screen pixels, so run it on a screen at rest (not mid
// pop-in). The language is switched through the text database and
// switched back; without a text database the labels are measured as they stand.
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "ui/kit/Theme.h"

namespace zuGame::kit {

class ScreenCheck {
public:
    struct Fault {
        enum class Kind { UnboundReference, OverlappingButtons, TextOverflow, SmallButton, NoArt };
        Kind kind;
        // The object's path from the checked root ("Dialog/Panel/Confirm").
        std::string where;
        std::string detail;
    };
    // A reference the screen expects, by its field name, and whether it is set.
    struct Reference {
        std::string name;
        bool set;
    };

    static std::vector<Fault> Run(engine::GameObject& root, const std::vector<Reference>& references = {},
                                  const Theme& theme = Theme::Default());
    // One line per fault, for a test's failure message.
    static std::string Describe(const std::vector<Fault>& faults);
};

}  // namespace zuGame::kit
