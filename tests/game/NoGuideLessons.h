#pragma once
// For tests of a screen or of the guide's own machinery: the game without its lessons, so none
// points, pauses or closes a menu in their way.
#include <cstddef>

#include "ui/guide/GameGuideManager.h"
#include "ui/guide/GuideType.h"
#include "ui/guide/TabGuideLessons.h"

inline void RemoveGuideLessons() {
    for (std::size_t type = 0; type < zuGame::kGuideTypeNum; ++type)
        zuGame::GameGuideManager::SetLesson(static_cast<zuGame::GuideType>(type), nullptr);
}

// The lessons taught through the main tabs, for tests of the battlefield's lessons.
inline void RemoveTabGuideLessons() {
    for (const auto& taught : zuGame::TabGuideLessons())
        zuGame::GameGuideManager::SetLesson(taught.type, nullptr);
}
