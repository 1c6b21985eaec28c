#pragma once
// The tutorial guide of the stage scene: its manager, the guide icon's template and home, the dimming
// mask, and the guide pointers of the main tab panel's footer and mission buttons (the pages' bars
// and the command panel place their own with AddGuidePointer). The mask and the
// icon draw on canvases above the menus (the icon above the mask), so they stay sharp over the
// pause blur and the icon is seen over every screen it points into; a menu opened over what they
// point at hides both while it is shown, and the full-screen transitions cover both.
#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "framework/zuMenuControllerBase.h"
#include "ui/guide/GuideType.h"

namespace zuGame {

// The mask above the menus, below the dialog (which the lessons open with the mask off); the icon
// draws one above it while it is on.
inline constexpr int kGuideMaskOrder = zuSystem::zuMenuControllerBase::kMenuCanvasOrder + 5;

class CrewComboAttack;
class GameGuideManager;
class UITabMain;

inline constexpr const char* kGuideIconTemplate = "GameGuide";

void RegisterGuideTemplates();
GameGuideManager* BuildGuide(UITabMain& _tabMain, CrewComboAttack& _combo);
// The guide pointer of a button: the icon stands on the button's top edge.
void AddGuidePointer(engine::GameObject& _button, GuidePointType _type);

}  // namespace zuGame
