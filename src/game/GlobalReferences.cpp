/*
 * Registers a builder that puts the game's shared managers together on one root object. The
 * managers become components of the root, a run of helpers fills the one prefab factory, and the
 * icon and text managers receive their data as they are added. The text manager alone sits on a
 * child object.
 */
#include "game/GlobalReferences.h"

#include "engine/core/Resources.h"
#include "framework/zuEventManager.h"
#include "framework/zuGameTime.h"
#include "framework/zuIconDatabase.h"
#include "framework/zuPrefabFactory.h"
#include "framework/zuTextDatabaseManager.h"
#include "game/ComboWeapons.h"
#include "game/CrewScene.h"
#include "game/EffectTemplates.h"
#include "game/GameDataAssets.h"
#include "game/IconAssets.h"
#include "game/ShipScene.h"
#include "game/StageArt.h"
#include "game/TextAssets.h"
#include "game/UfoSpotScene.h"
#include "rules/save/SaveDataManager.h"

namespace zuGame {

void RegisterGlobalReferencesTemplate() {
    engine::Resources::RegisterTemplate("zuGlobalReferences", [](engine::GameObject& root) {
        AddGamedataManager(root);
        root.AddComponent<zuSystem::zuEventManager>();
        // The pointer is kept because every helper below fills this same factory; a new family of
        // prefabs needs its own call in this run.
        auto* factory = root.AddComponent<zuSystem::zuPrefabFactory>();
        AddEffectPrefabs(*factory);
        AddUfoPrefab(*factory);
        AddShipPrefabs(*factory);
        AddCrewPrefabs(*factory);
        AddComboWeaponPrefabs(*factory);
        AddStageArtPrefabs(*factory);
        root.AddComponent<zuSystem::zuGameTime>();
        SetIconLists(*root.AddComponent<zuSystem::zuIconDatabase>());
        root.AddComponent<SaveDataManager>();
        // Changing language replaces the objects under the text manager's own object, so it
        // lives on a child of its own.
        engine::GameObject* text = engine::GameObject::Create("zuTextDatabaseManager");
        text->transform()->SetParent(root.transform(), false);
        text->AddComponent<zuSystem::zuTextDatabaseManager>()->m_languageTextDatas = LanguageTextDatas();
    });
}

}  // namespace zuGame
