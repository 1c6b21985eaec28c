#include "stage/GameMain.h"

#include <memory>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/PointerInput.h"
#include "engine/core/Resources.h"
#include "engine/core/Time.h"
#include "framework/zuCoroutineHelper.h"
#include "framework/zuGameTime.h"
#include "framework/zuGlobalBehaviour.h"
#include "framework/zuGuideServices.h"
#include "framework/zuMenuControllerBase.h"
#include "rules/GRCrew.h"
#include "rules/GRPlaylog.h"
#include "rules/GameUtility.h"
#include "rules/SavedValue.h"
#include "rules/save/SaveDataManager.h"
#include "rules/services/DebugServices.h"
#include "rules/services/MenuServices.h"

namespace zuGame {
namespace {

const std::string& RootName() {
    return zuSystem::zuGlobalBehaviour<SaveDataManager>::m_globalRootName;
}

}  // namespace

void GameMain::InstanciateGolobalReference() {
    auto rootTemplate = engine::Resources::Load<engine::ObjectTemplate>(RootName());
    if (!rootTemplate) {
        engine::Log::Error("no object template '", RootName(), "' for the global root");
        return;
    }
    engine::GameObject* root =
        engine::Engine::Current().Instantiate(*rootTemplate, nullptr, false, &RootName());
    if (root) engine::DontDestroyOnLoad(root);
}

void GameMain::Awake() {
    s_bootGameMain = true;
    m_loaded = false;
    InstanciateGolobalReference();
    StartSequence(MainSequence());
}

engine::Sequence GameMain::MainSequence() {
    for (int breakCount = 1;; ++breakCount) {
        zuSystem::zuGameTime* clock = zuSystem::zuGameTime::Instance();
        if ((clock && clock->setuped()) || breakCount >= kClockWaitFrames) break;
        co_await engine::NextFrame{};
    }
    // A failed load shows the system-error dialog itself (closing it quits); the boot goes on.
    if (SaveDataManager* saves = SaveDataManager::Instance()) saves->Load();
    const bool doneIntro = GRPlaylog::doneIntro() || !GRCrew::joinedCrewList().empty();
    if (engine::Camera* camera = dummyCameraObject.get()) engine::Destroy(camera->gameObject());
    dummyCameraObject = {};

    if (auto prefab = engine::Resources::Load<engine::ObjectTemplate>(loadinObject))
        m_go = engine::Instantiate(*prefab);
    else
        engine::Log::Error("no loading screen template '", loadinObject, "'");
    if (m_go) m_loadingSeq = StartSequence(LoadingSequence(m_go, doneIntro));
    GRPlaylog::bootCount(CountUp(GRPlaylog::bootCount()));

    const auto loadOp =
        engine::SceneManager::LoadSceneAsync(m_stageScenePath, engine::LoadSceneMode::Additive);
    while (loadOp && !loadOp->isDone()) co_await engine::NextFrame{};
    co_await engine::NextFrame{};

    engine::Scene* loadScene = engine::SceneManager::GetSceneByName(m_stageScenePath);
    if (!loadScene) {
        // Nothing could be played behind the loading screen: the run ends.
        engine::Log::Error("the stage scene '", m_stageScenePath, "' cannot be loaded");
        s_stageSceneFailed = true;
        engine::Engine::Current().RequestQuit();
        co_return;
    }
    for (engine::GameObject* go : loadScene->rootObjects()) {
        if (go && go->name() == RootName()) {
            engine::Destroy(go);
            break;
        }
    }
    engine::SceneManager::SetActiveScene(loadScene);
    co_await engine::NextFrame{};

    engine::Time::SetTimeScale(1);
    m_loaded = true;
    // Dialogs asked for before now (the unreadable save's) are shown in the stage scene, once its
    // time runs, so the pause they hold is not undone.
    MenuServices::Get().StageSceneActive();
    const auto loadingRunning = [this] { return engine::Engine::Current().IsSequenceRunning(m_loadingSeq); };
    if (loadingRunning()) co_await engine::WaitUntil{[loadingRunning] { return !loadingRunning(); }};
    // An unreadable save leaves no game to start; its error dialog ends the run. The loading
    // screen goes all the same: it is drawn in front of every menu and would hide the dialog.
    if (!SaveDataManager::loadFailed()) {
        GameUtility::StartGame(doneIntro);
        co_await engine::NextFrame{};
    }
    if (engine::GameObject* go = m_go.get()) engine::Destroy(go);
    m_go = {};
}

engine::Sequence GameMain::LoadingSequence(engine::Ref<engine::GameObject> _go, bool _doneIntro) {
    // The loading screen's controller belongs to the guide subsystem.
    if (_doneIntro) zuSystem::zuGuideServices::Get().ShowLoadingMenu(_go.get());
    co_await engine::NextFrame{};
    while (!m_loaded) co_await engine::NextFrame{};
    if (!_doneIntro) co_return;
    zuSystem::zuGuideServices::Get().OnLoadingMenu(_go.get());
    co_await zuSystem::zuCoroutineHelper::s_waitForSeconds_05;
}

// Off the phone the back key quits nothing: with no menu open it does nothing, and closing the
// window quits. The debug overlay, while open, takes the key before the menus behind it.
void GameMain::Update() {
    if (!engine::Input::GetKeyDown(engine::KeyCode::Escape)) return;
    if (DebugServices::Get().OnBackKey()) return;
    zuSystem::zuMenuControllerBase::OnBackMenu();
}

}  // namespace zuGame
