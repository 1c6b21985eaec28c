#pragma once
// For tests of a screen or of the guide's own machinery: the game without its lessons, so none
// points, pauses or closes a menu in their way.
#include <cstddef>
#include <span>

#include "ui/guide/BattleGuideLessons.h"
#include "ui/guide/GameGuideManager.h"
#include "ui/guide/GuideType.h"
#include "ui/guide/TabGuideLessons.h"

inline void RemoveGuideLessons() {
    for (std::size_t type = 0; type < zuGame::kGuideTypeNum; ++type)
        zuGame::GameGuideManager::SetLesson(static_cast<zuGame::GuideType>(type), nullptr);
}

// The lessons one lesson file lists.
inline void RemoveLessons(std::span<const zuGame::GameGuideManager::TypedLesson> lessons) {
    for (const auto& taught : lessons) zuGame::GameGuideManager::SetLesson(taught.type, nullptr);
}

// The lessons taught through the main tabs, for tests of the battlefield's lessons.
inline void RemoveTabGuideLessons() {
    RemoveLessons(zuGame::TabGuideLessons());
}

// The battlefield's and the dialogs' lessons, for tests of the lessons taught through the main tabs.
inline void RemoveBattleGuideLessons() {
    RemoveLessons(zuGame::BattleGuideLessons());
}
