#include "game/StageScene.h"

#include <array>
#include <cstddef>
#include <vector>

#include "characters/ship/Captain.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/Camera.h"
#include "engine/core/Engine.h"
#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "framework/zuGauss.h"
#include "framework/zuMenuControllerBase.h"
#include "framework/zuSafeAreaScreen.h"
#include "framework/zuUIColorChanger.h"
#include "game/BuffIndicators.h"
#include "game/CaptainCommandPanel.h"
#include "game/ComboScene.h"
#include "game/EnemyInfoHud.h"
#include "game/GuideScene.h"
#include "game/HudCounters.h"
#include "game/ItemScene.h"
#include "game/MainTabScene.h"
#include "game/MenuScene.h"
#include "game/SceneParts.h"
#include "game/SectorBadgeHud.h"
#include "game/ShipCostumeButton.h"
#include "game/ShipScene.h"
#include "game/ShopMenuTemplate.h"
#include "game/SoundAssets.h"
#include "game/StagePresentation.h"
#include "game/TopButtons.h"
#include "game/UfoSpotScene.h"
#include "stage/BattleView.h"
#include "stage/Enemy.h"
#include "stage/EnemyCollision.h"
#include "stage/GameFader.h"
#include "stage/GamePause.h"
#include "stage/ItemManager.h"
#include "stage/StageCollider.h"
#include "stage/StageEffect.h"
#include "stage/StageMain.h"
#include "stage/VfxPlayManager.h"
#include "ui/hud/CrewRewardButton.h"
#include "ui/hud/UIComboFeverInfo.h"
#include "ui/hud/UITabMain.h"

namespace zuGame {
namespace {

const std::string kRootName = "zuGlobalReferences";
const std::vector<std::string> kEnemySkeletons = {"enemy_001", "enemy_002", "enemy_003",
                                                  "enemy_004", "enemy_005", "enemy_006"};

engine::BoxCollider2D* BuildHitBox(const std::string& name) {
    engine::GameObject* go = engine::GameObject::Create(name);
    go->AddComponent<EnemyCollision>();
    return go->AddComponent<engine::BoxCollider2D>();
}

// The crew-side box is the middle of the skeleton, so crew shots land on the body, not its edge.
constexpr float kCrewBoxShare = 0.8f;

// A shape the stage's hit box copies at each spawn (StageMain::SetupEnemyCollision). Switched off:
// hits reach the enemy only through the stage's hit boxes.
engine::BoxCollider2D* EnemyBoxShape(const std::string& name, engine::GameObject& enemy,
                                     engine::Vector2 skeleton, float share) {
    auto* box = Child(name, enemy)->AddComponent<engine::BoxCollider2D>();
    box->SetSize({skeleton.x * share, skeleton.y * share});
    // The skeleton stands on its origin: the box is centred on its middle.
    box->SetOffset({0, skeleton.y * 0.5f});
    box->SetEnabled(false);
    return box;
}

}  // namespace

void RegisterEnemyTemplates() {
    std::vector<std::string> names = kEnemySkeletons;
    names.push_back("mineorite");
    for (const std::string& name : names) {
        engine::Resources::RegisterTemplate(name, [name](engine::GameObject& root) {
            auto* animation = root.AddComponent<engine::SkeletonAnimation>();
            auto* enemy = root.AddComponent<Enemy>();
            enemy->m_skeAnimation = animation;
            if (!animation->SetSkeleton(name)) {
                engine::Log::Error("enemy template '", name, "': no skeleton");
                return;
            }
            const engine::Vector2 size = animation->data()->size();
            enemy->m_toCaptainCollider = EnemyBoxShape("ToCaptainCollider", root, size, 1);
            enemy->m_toCrewCollider = EnemyBoxShape("ToCrewCollider", root, size, kCrewBoxShare);
        });
    }
}

const std::vector<std::string>& StageEnemyTemplates() {
    return kEnemySkeletons;
}

bool BuildStageScene(const std::vector<std::string>& _enemyPrefabs) {
    if (_enemyPrefabs.size() < kMinEnemyTemplates) {
        engine::Log::Error("the stage scene needs at least ", kMinEnemyTemplates, " enemy templates, got ",
                           _enemyPrefabs.size());
        return false;
    }
    // Inert beside the boot scene's root (the boot destroys it); the root when the scene runs alone.
    if (auto root = engine::Resources::Load<engine::ObjectTemplate>(kRootName))
        engine::Engine::Current().Instantiate(*root, nullptr, false, &kRootName);

    engine::GameObject* camera = engine::GameObject::Create("Main Camera");
    camera->SetTag("MainCamera");
    camera->transform()->SetPosition({0, 0, -10});
    camera->AddComponent<engine::Camera>()->SetSharpFromCanvasOrder(
        zuSystem::zuMenuControllerBase::kMenuCanvasOrder);
    auto* gauss = camera->AddComponent<zuSystem::zuGauss>();
    // The stage's shakes move the view.
    auto* shakes = camera->AddComponent<engine::Animator>();
    AddStageShakes(*shakes);

    BuildSoundManager(*engine::GameObject::Create("SoundManager"));
    engine::GameObject::Create("GamePause")->AddComponent<GamePause>()->m_gauss = gauss;
    engine::GameObject* vfx = engine::GameObject::Create("VfxPlayManager");
    vfx->AddComponent<VfxPlayManager>()->m_vfxParent = Child("VfxParent", *vfx);

    engine::GameObject* stage = engine::GameObject::Create("StageMain");
    auto* stageMain = stage->AddComponent<StageMain>();
    stageMain->enemyPrefabs = _enemyPrefabs;
    stageMain->m_mineoritePrefab = "mineorite";
    stageMain->m_enemyCollisionToCaptain = BuildHitBox("EnemyCollisionToCaptain");
    stageMain->m_enemyCollisionToCrew = BuildHitBox("EnemyCollisionToCrew");
    stageMain->enemyParent = engine::GameObject::Create("EnemyParent");
    // The stage art is UI on a world canvas one reference screen big, behind every world object.
    engine::GameObject* stageData = engine::GameObject::Create("StageDataParent");
    auto* stageCanvas = stageData->AddComponent<engine::Canvas>();
    stageCanvas->renderMode = engine::Canvas::RenderMode::WorldSpace;
    stageCanvas->sortingOrder = -100;
    stageData->AddComponent<engine::RectTransform>()->SetSizeDelta(engine::Canvas::kReferenceSize);
    stageMain->m_stageDataParent = stageData;
    ItemManager& items = BuildItemManager();

    engine::GameObject* canvas = engine::GameObject::Create("Canvas");
    canvas->AddComponent<engine::Canvas>();
    engine::GameObject* area = Child("StageCollider", *canvas);
    FullRect(*area);
    engine::Layers::Define(kStageTapLayer, "StageTap");
    area->SetLayer(kStageTapLayer);
    for (int layer = 0; layer < engine::Layers::kCount; ++layer)
        engine::Physics2D::IgnoreLayerCollision(kStageTapLayer, layer);
    auto* box = area->AddComponent<engine::BoxCollider2D>();
    area->AddComponent<StageCollider>()->m_collision = box;
    engine::GameObject* fader = Child("GameFader", *canvas);
    FullRect(*fader);
    fader->AddComponent<engine::Image>();
    fader->AddComponent<GameFader>();

    // The main tab panel on its canvas, and the ending's canvas in front of it.
    auto* mainTabs = engine::GameObject::Create("CanvasMainTabBase")->AddComponent<engine::Canvas>();
    mainTabs->sortingOrder = 10;
    UITabMain* tabMain = BuildMainTabPanel(*mainTabs->gameObject());
    auto* endingCanvas = engine::GameObject::Create("CanvasEnding")->AddComponent<engine::Canvas>();
    endingCanvas->sortingOrder = 50;
    auto* effect = engine::GameObject::Create("StageEffect")->AddComponent<StageEffect>();
    effect->m_animator = shakes;
    effect->m_stageParent = stageData;
    effect->m_introPrefab = kStageIntroTemplate;
    effect->m_endingPrefab = kStageEndingTemplate;
    effect->m_endingParentCanvas = endingCanvas;
    effect->m_canvasMainTabBase = mainTabs;

    // The UFOs' flight and the spots' areas are fractions of the safe area.
    engine::GameObject* safeArea = Child("SafeArea", *canvas);
    canvas->AddComponent<zuSystem::zuSafeAreaScreen>()->m_panel = FullRect(*safeArea);
    BuildRewardServices();
    BuildUfoAndSpotManagers();
    engine::GameObject& shopStuff = BuildShopStuff();
    // An open page draws the view back; the backdrop and the shop figure stay where they are.
    auto* view = camera->AddComponent<BattleView>();
    view->m_pageTop = tabMain->m_rtfTabMain;
    view->m_screenFixed.push_back(stageData->transform());
    view->m_screenFixed.push_back(shopStuff.transform());
    Captain* captain = BuildCharacters();
    CrewComboAttack& combo = BuildCrewCombo();
    // The fever gauge fades itself in and out.
    BuildComboFeverGauge();
    if (auto* crewReward = engine::FindObjectOfType<CrewRewardButton>(true))
        crewReward->m_uiComboFever = engine::FindObjectOfType<UIComboFeverInfo>(true);
    // The rest of the HUD, and the shop figure with it, is hidden while the opening plays (neither
    // drawn nor tapped over the story) and fades out with the ending.
    const std::array<engine::GameObject*, 2> enemyInfo = BuildEnemyInfoHud();
    std::vector<engine::Ref<zuSystem::zuUIColorChanger>> hudChangers = {
        shopStuff.GetComponent<zuSystem::zuUIColorChanger>()};
    for (engine::GameObject* hud :
         {&BuildShipCostumeButton(captain->m_aniMotherShip.get()), &BuildHudCounters(items),
          &BuildCaptainCommandPanel(), enemyInfo[0], enemyInfo[1], &BuildBuffIndicators(),
          &BuildSectorBadge(), &BuildTopButtons()})
        hudChangers.emplace_back(hud->AddComponent<zuSystem::zuUIColorChanger>());
    for (const engine::Ref<zuSystem::zuUIColorChanger>& changer : hudChangers) {
        effect->m_introColorChanger.push_back(changer);
        effect->m_endingColorChanger.push_back(changer);
    }
    // The pick-ups' targets stay on their counters while the view draws back.
    for (const engine::Ref<engine::GameObject>* target :
         {&items.m_mineralTargetObject, &items.m_batteryTargetObject})
        if (engine::GameObject* go = target->get()) view->m_screenFixed.push_back(go->transform());
    captain->m_lifeBar = enemyInfo[0]->GetComponent<engine::RectTransform>();
    BuildMenuDatabase();
    BuildGuide(*tabMain, combo);
    return true;
}

}  // namespace zuGame
