#pragma once
// For tests of a screen or of the guide's own machinery: the game without its lessons, so none
// points, pauses or closes a menu in their way.
#include <cstddef>

#include "ui/guide/GameGuideManager.h"
#include "ui/guide/GuideType.h"

inline void RemoveGuideLessons() {
    for (std::size_t type = 0; type < zuGame::kGuideTypeNum; ++type)
        zuGame::GameGuideManager::SetLesson(static_cast<zuGame::GuideType>(type), nullptr);
}

// The lessons taught through the main tabs, for tests of the battlefield's lessons.
inline void RemoveTabGuideLessons() {
    using zuGame::GuideType;
    for (const GuideType type : {GuideType::CaptainLevelUp, GuideType::CrewUnlock, GuideType::BuildHyperCore,
                                 GuideType::CaptainSkillLevelUp, GuideType::MemoryLovelUp, GuideType::CaptainModule,
                                 GuideType::Mission, GuideType::Warp})
        zuGame::GameGuideManager::SetLesson(type, nullptr);
}

// The battlefield's and the dialogs' lessons, for tests of the lessons taught through the main tabs.
inline void RemoveBattleGuideLessons() {
    using zuGame::GuideType;
    for (const GuideType type : {GuideType::EnemyTap01, GuideType::UFOTap01, GuideType::CrewCombo, GuideType::CrewMove,
                                 GuideType::BossLeave, GuideType::ShipCommand, GuideType::Spot, GuideType::Review})
        zuGame::GameGuideManager::SetLesson(type, nullptr);
}
