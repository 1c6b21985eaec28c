#pragma once
// The stage presentation's editor-made parts: the opening and ending templates, and the shake
// animations of the stage animator.
#include <string>

namespace engine {
class Animator;
}

namespace zuGame {

inline const std::string kStageIntroTemplate = "StageIntro";
inline const std::string kStageEndingTemplate = "StageEnding";

// The opening and the ending, each a full-screen UI tree with its pictures, texts and particles.
void RegisterStagePresentationTemplates();
// The states "Shake_Shoot", "Shake_Lv1" and "Shake_Lv2" with their triggers: short jolts of the
// animator's object, the strong one longest.
void AddStageShakes(engine::Animator& _animator);

}  // namespace zuGame
