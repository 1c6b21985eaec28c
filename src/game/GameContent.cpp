/*
 * Loads the game's asset files and registers its templates and scenes, in two phases. First the
 * files are read on several threads into a ContentFiles value; then a single thread checks the
 * results, reports the first problem in a fixed order and registers everything. The split keeps
 * the error message independent of which thread finishes first. Settings and the skeleton folder
 * come before the reads, and the templates and scenes are registered only after every check has
 * passed.
 */
#include "game/GameContent.h"

#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/anim/SkeletonCache.h"
#include "engine/core/Camera.h"
#include "engine/core/ConcurrentTasks.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/device/Settings.h"
#include "engine/fx/ParticleEffects.h"
#include "framework/zuGDBase.h"
#include "game/CapsulePage.h"
#include "game/CaptainCommandMenuTemplate.h"
#include "game/CaptainMenuTemplate.h"
#include "game/ComboWeapons.h"
#include "game/CrewMenuTemplate.h"
#include "game/CrewScene.h"
#include "game/DialogMenuTemplate.h"
#include "game/EffectTemplates.h"
#include "game/EnemyInfoHud.h"
#include "game/EquipMenuTemplate.h"
#include "game/GameDataAssets.h"
#include "game/GameServices.h"
#include "game/GameSkeletons.h"
#include "game/GlobalReferences.h"
#include "game/GuideMenuTemplates.h"
#include "game/GuideScene.h"
#include "game/HyperCoreTemplates.h"
#include "game/IconAssets.h"
#include "game/ItemScene.h"
#include "game/LoadingScreen.h"
#include "game/MainTabBars.h"
#include "game/MissionMenuTemplate.h"
#include "game/OptionMenuTemplate.h"
#include "game/PresentMenuTemplate.h"
#include "game/RecordMenuTemplate.h"
#include "game/ShipScene.h"
#include "game/ShopMenuTemplate.h"
#include "game/SoundAssets.h"
#include "game/StageArt.h"
#include "game/StagePresentation.h"
#include "game/StageScene.h"
#include "game/TextAssets.h"
#include "game/TransitionMenus.h"
#include "game/UfoSpotScene.h"
#include "stage/GameMain.h"

namespace zuGame {
namespace {

// The boot scene holds only a camera and GameMain. The stage scene and the loading screen are
// handed over as names, so they have to be registered under those same constants.
void RegisterBootScene() {
    engine::SceneManager::RegisterScene(kBootSceneName, [](engine::Scene&) {
        engine::GameObject* camera = engine::GameObject::Create("Dummy Camera");
        camera->transform()->SetPosition({0, 0, -10});
        // GameMain makes the global root and loads the stage scene on top of this one.
        auto* main = engine::GameObject::Create("GameMain")->AddComponent<GameMain>();
        main->m_stageScenePath = kStageSceneName;
        main->loadinObject = kLoadingScreenName;
        main->dummyCameraObject = camera->AddComponent<engine::Camera>();
    });
}

// StageEnemyTemplates() is called inside the builder, so the enemy templates are fetched when the
// scene is built and not at registration.
void RegisterStageScene() {
    engine::SceneManager::RegisterScene(kStageSceneName,
                                        [](engine::Scene&) { BuildStageScene(StageEnemyTemplates()); });
}

// What the start-up's file reads found, kept to be reported in the order of reading them one by one.
struct ContentFiles {
    std::vector<TextTableFile> texts;
    // Runs parallel to the skeletons below: the same index means the same skeleton. An entry there
    // stays null when its file could not be loaded.
    std::vector<std::string> skeletonNames;
    GameDataTables tables;
    std::vector<std::shared_ptr<const engine::SkeletonData>> skeletons;
    bool effects = false;
    std::string effectsError;
    // The first failure, by the order of the reads, of a table or a text.
    std::exception_ptr failed;
};

// The tables, the texts, the effects and the skeletons are files read each alone, so up to four
// threads read them at once, the tables (the largest) first, and make the icons beside them.
// Nothing is registered here.
ContentFiles ReadContentFiles(const std::string& assetsDir) {
    const std::vector<GameDataTableImport> imports = GameDataTableImports(assetsDir + "/tables");
    ContentFiles files;
    files.texts = TextTableFiles(assetsDir + "/text");
    files.skeletonNames = SkeletonNames(GameSkeletonUses());
    // Both result lists get their full size before any task starts. Each task then writes only the
    // slot of its own index, so no lock is needed and no list grows while another thread writes to
    // it.
    files.tables.resize(imports.size());
    files.skeletons.resize(files.skeletonNames.size());
    // The position in this list is the task's number. With the 18 tables, tasks 0 to 17 read
    // tables and 18 makes the icons; with two texts, 19 and 20 load those, 21 loads the effects,
    // and the skeletons follow from 22.
    std::vector<std::function<void()>> reads;
    // The index is captured by value because the loop variable changes, while the files and
    // imports are captured by reference and have to outlive the run below.
    for (std::size_t i = 0; i < imports.size(); ++i)
        reads.emplace_back([&, i] { files.tables[i] = {imports[i].name, imports[i].read()}; });
    reads.emplace_back([&] { MakeIconAssets(assetsDir + "/icons"); });
    // A text is loaded into the table its entry already holds, so the list of texts must not be
    // changed or moved until the tasks are done.
    for (const TextTableFile& text : files.texts)
        reads.emplace_back([&text] { text.table->Load(text.path); });
    // The flag and the message are written by this one task alone and read only after the run.
    reads.emplace_back([&] {
        files.effects =
            engine::ParticleEffects::LoadFile(assetsDir + "/effects/particles.json", files.effectsError);
    });
    for (std::size_t i = 0; i < files.skeletonNames.size(); ++i) {
        // A broken skeleton is read again by the check, which reports it.
        reads.emplace_back([&, i] {
            std::string ignored;
            files.skeletons[i] =
                engine::SkeletonCache::LoadFile(engine::SkeletonCache::Path(files.skeletonNames[i]), ignored);
        });
    }
    // A broken table or text is kept and not reported here, because a problem with the effects or
    // skeletons has to be reported first. Other exception types are not caught and leave the
    // function.
    try {
        engine::RunConcurrently(reads.size(), 3, [&](std::size_t i) { reads[i](); });
    } catch (const zuSystem::zuDataLoadError&) {
        files.failed = std::current_exception();
    }
    return files;
}

}  // namespace

// Returns false at the first problem, before any template or scene is registered. The skeleton
// folder and the skeletons already added to the cache are not undone, in line with the rule that
// the game must not start then.
bool RegisterGameContent(const std::string& assetsDir) {
    if (!engine::Settings::Load(assetsDir)) return false;
    // The read tasks ask the cache for each skeleton's path by name alone, so the folder has to be
    // set before they start.
    engine::SkeletonCache::SetFolder(assetsDir + "/skeletons");
    ContentFiles files = ReadContentFiles(assetsDir);
    // Reported in the order of reading one by one: the effects, the skeletons (checked here), the
    // tables, then the texts.
    for (std::size_t i = 0; i < files.skeletons.size(); ++i)
        if (files.skeletons[i])
            engine::SkeletonCache::Add(files.skeletonNames[i], std::move(files.skeletons[i]));
    // Starts with the effects' message. If the effects failed, the check after the || is skipped
    // and that message is the one logged; otherwise the skeleton check gets the string to fill.
    std::string error = files.effectsError;
    if (!files.effects || !CheckSkeletons(GameSkeletonUses(), error)) {
        engine::Log::Error("cannot start: ", error);
        return false;
    }
    try {
        // Rethrown inside the try block, so a failure kept from the threads takes the same path as
        // one thrown by the registrations below: logged, then false.
        if (files.failed) std::rethrow_exception(files.failed);
        RegisterGameDataTables(std::move(files.tables));
        RegisterTextTables(files.texts);
        RegisterSoundAssets(assetsDir + "/sounds");
    } catch (const zuSystem::zuDataLoadError& e) {
        engine::Log::Error("cannot start: ", e.what());
        return false;
    }
    InstallGameServices();
    // Uses the same folder that the icon task was given during the reads, so the two paths have to
    // be changed together.
    RegisterIconAssets(assetsDir + "/icons");
    RegisterGlobalReferencesTemplate();
    RegisterEnemyTemplates();
    RegisterLoadingScreenTemplate();
    RegisterItemTemplates();
    RegisterEffectTemplates();
    RegisterStagePresentationTemplates();
    RegisterStageArtTemplates(assetsDir + "/stages");
    RegisterUfoTemplate();
    RegisterShipTemplates();
    RegisterCrewTemplates();
    RegisterComboWeaponTemplates();
    RegisterMainTabBarTemplates();
    RegisterCapsuleBarTemplate();
    RegisterDialogMenuTemplate();
    RegisterTransitionMenuTemplates();
    RegisterCaptainMenuTemplates();
    RegisterEquipMenuTemplates();
    RegisterCaptainCommandMenuTemplate();
    RegisterCrewMenuTemplates();
    RegisterHyperCoreTemplates();
    RegisterMissionMenuTemplates();
    RegisterShopMenuTemplate();
    RegisterOptionMenuTemplate();
    RegisterPresentMenuTemplates();
    RegisterRecordMenuTemplates();
    RegisterReviewMenuTemplate();
    RegisterDialogShareMenuTemplate();
    RegisterGuideTemplates();
    RegisterDamageNumberTemplate();
    // The scenes come last, once the templates that their builders use are registered.
    RegisterBootScene();
    RegisterStageScene();
    return true;
}

}  // namespace zuGame
