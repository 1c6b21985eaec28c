#pragma once
// The boot scene's entry: makes the one global root, waits a bounded time for the game clock, loads
// the save, covers the screen with the loading screen, counts the boot, loads the stage scene on
// top of the boot scene, drops the stage scene's own root copy, makes the stage scene active and
// starts play. It then lives for the whole process and turns the back key into closing the top
// menu; with none open the key does nothing.
#include <cstdint>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Sequence.h"
#include "engine/core/StaticState.h"

namespace zuGame {

class GameMain : public engine::Behaviour {
public:
    // Clock tests before the save is loaded anyway: at most this many minus one frame waits.
    static constexpr int kClockWaitFrames = 60;

    // Editor-set: the scene loaded on top of the boot scene, the loading screen's object template
    // (its root carries the loading screen's controller), and a camera that draws the boot scene
    // until the save is loaded (may be empty).
    std::string m_stageScenePath;
    std::string loadinObject;
    engine::Ref<engine::Camera> dummyCameraObject;

    // Whether a boot-scene GameMain was created in this process.
    static bool bootGameMain() { return s_bootGameMain; }
    // Whether the stage scene could not be loaded (the run is then asked to end).
    static bool stageSceneFailed() { return s_stageSceneFailed; }
    bool loaded() const { return m_loaded; }
    // The loading screen, from its creation to one frame after play starts; none otherwise.
    engine::GameObject* loadingScreen() const { return m_go.get(); }

    static void InstanciateGolobalReference();

    void Awake() override;
    void Update() override;

private:
    engine::Sequence MainSequence();
    engine::Sequence LoadingSequence(engine::Ref<engine::GameObject> _go, bool _doneIntro);

    bool m_loaded = false;
    engine::Ref<engine::GameObject> m_go;
    std::uint64_t m_loadingSeq = 0;

    static inline bool s_bootGameMain = false;
    static inline bool s_stageSceneFailed = false;
    static inline const bool s_resetRegistered = engine::RegisterStaticReset([] {
        s_bootGameMain = false;
        s_stageSceneFailed = false;
    });
};

}  // namespace zuGame
