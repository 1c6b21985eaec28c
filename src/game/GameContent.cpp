#include "game/GameContent.h"

#include <exception>
#include <future>
#include <optional>
#include <string>
#include <utility>

#include "engine/anim/SkeletonCache.h"
#include "engine/core/Camera.h"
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
    // The skeletons are checked on a second thread while the tables are read: the two share
    // nothing. Each failure waits for both, and is reported in the order they were checked in before:
    // the effects, the skeletons, then the tables.
    auto skeletons = std::async(std::launch::async, [] {
        std::string error;
        return CheckSkeletons(GameSkeletonUses(), error) ? std::nullopt : std::optional(error);
    });
    std::string error;
    if (!engine::ParticleEffects::LoadFile(assetsDir + "/effects/particles.json", error)) {
        // The check's result is dropped once it ends.
        engine::Log::Error("cannot start: ", error);
        return false;
    }
    GameDataTables tables;
    std::exception_ptr tablesFailed;
    try {
        tables = ImportGameDataTables(assetsDir + "/tables");
    } catch (const zuSystem::zuDataLoadError&) {
        tablesFailed = std::current_exception();
    }
    if (const std::optional<std::string> skeletonError = skeletons.get()) {
        engine::Log::Error("cannot start: ", *skeletonError);
        return false;
    }
    try {
        if (tablesFailed) std::rethrow_exception(tablesFailed);
        RegisterGameDataTables(std::move(tables));
        RegisterTextAssets(assetsDir + "/text");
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
