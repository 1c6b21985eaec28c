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
#include "game/StagePresentation.h"
#include "game/StageScene.h"
#include "game/TextAssets.h"
#include "game/TransitionMenus.h"
#include "game/UfoSpotScene.h"
#include "stage/GameMain.h"

namespace zuGame {
namespace {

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

void RegisterStageScene() {
    engine::SceneManager::RegisterScene(kStageSceneName,
                                        [](engine::Scene&) { BuildStageScene(StageEnemyTemplates()); });
}

}  // namespace

bool RegisterGameContent(const std::string& assetsDir) {
    if (!engine::Settings::Load(assetsDir)) return false;
    engine::SkeletonCache::SetFolder(assetsDir + "/skeletons");
    // The tables, the texts, the effects and the skeletons are files read each alone, so up to four
    // threads read them at once, the tables (the largest) first. What the reads found is then
    // reported in the order of reading them one by one: the effects, the skeletons (checked here),
    // the tables, then the texts.
    const std::vector<GameDataTableImport> imports = GameDataTableImports(assetsDir + "/tables");
    const std::vector<TextTableFile> texts = TextTableFiles(assetsDir + "/text");
    const std::vector<std::string> skeletonNames = SkeletonNames(GameSkeletonUses());
    GameDataTables tables(imports.size());
    std::vector<std::shared_ptr<const engine::SkeletonData>> skeletons(skeletonNames.size());
    bool effects = false;
    std::string error;
    std::vector<std::function<void()>> reads;
    for (std::size_t i = 0; i < imports.size(); ++i)
        reads.emplace_back([&, i] { tables[i] = {imports[i].name, imports[i].read()}; });
    for (const TextTableFile& text : texts) reads.emplace_back([&text] { text.table->Load(text.path); });
    reads.emplace_back(
        [&] { effects = engine::ParticleEffects::LoadFile(assetsDir + "/effects/particles.json", error); });
    for (std::size_t i = 0; i < skeletonNames.size(); ++i) {
        // A broken skeleton is read again by the check, which reports it.
        reads.emplace_back([&, i] {
            std::string ignored;
            skeletons[i] =
                engine::SkeletonCache::LoadFile(engine::SkeletonCache::Path(skeletonNames[i]), ignored);
        });
    }
    std::exception_ptr filesFailed;
    try {
        engine::RunConcurrently(reads.size(), 3, [&](std::size_t i) { reads[i](); });
    } catch (const zuSystem::zuDataLoadError&) {
        filesFailed = std::current_exception();
    }
    for (std::size_t i = 0; i < skeletons.size(); ++i)
        if (skeletons[i]) engine::SkeletonCache::Add(skeletonNames[i], std::move(skeletons[i]));
    if (!effects || !CheckSkeletons(GameSkeletonUses(), error)) {
        engine::Log::Error("cannot start: ", error);
        return false;
    }
    try {
        if (filesFailed) std::rethrow_exception(filesFailed);
        RegisterGameDataTables(std::move(tables));
        RegisterTextTables(texts);
        RegisterSoundAssets(assetsDir + "/sounds");
    } catch (const zuSystem::zuDataLoadError& e) {
        engine::Log::Error("cannot start: ", e.what());
        return false;
    }
    InstallGameServices();
    RegisterIconAssets(assetsDir + "/icons");
    RegisterGlobalReferencesTemplate();
    RegisterEnemyTemplates();
    RegisterLoadingScreenTemplate();
    RegisterItemTemplates();
    RegisterEffectTemplates();
    RegisterStagePresentationTemplates();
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
    RegisterBootScene();
    RegisterStageScene();
    return true;
}

}  // namespace zuGame
