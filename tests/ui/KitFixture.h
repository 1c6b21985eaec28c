/*
 * Prepares a test in a fixed order: the engine, the text and icon assets, the template that
 * carries both databases, English as the language, and last the canvas. The databases sit on two
 * child objects of the template and are filled from the assets registered before them.
 */
#pragma once
// The game's texts, fonts and icons behind a screen canvas, as the screens see them: the global
// text database (English shown) and icon database, and a menu canvas to build on.
#include <string>

#include "EngineFixture.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "framework/zuIconDatabase.h"
#include "framework/zuTextDatabaseManager.h"
#include "game/IconAssets.h"
#include "game/TextAssets.h"
#include "ui/kit/Canvases.h"

class KitFixture : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        zuGame::RegisterTextAssets(HALVORA_SOURCE_DIR "/assets/text");
        zuGame::RegisterIconAssets(HALVORA_SOURCE_DIR "/assets/icons");
        // The callback fills the template's root, so it has to be registered before the first
        // Instance() call below looks for a database.
        engine::Resources::RegisterTemplate("zuGlobalReferences", [](engine::GameObject& root) {
            engine::GameObject* text = engine::GameObject::Create("text");
            text->transform()->SetParent(root.transform(), false);
            text->AddComponent<zuSystem::zuTextDatabaseManager>()->m_languageTextDatas =
                zuGame::LanguageTextDatas();
            engine::GameObject* icons = engine::GameObject::Create("icons");
            icons->transform()->SetParent(root.transform(), false);
            zuGame::SetIconLists(*icons->AddComponent<zuSystem::zuIconDatabase>());
        });
        // A fatal failure here leaves SetUp at once and GoogleTest then skips the test body, so no
        // test goes on with a null canvas.
        ASSERT_NE(zuSystem::zuIconDatabase::Instance(), nullptr);
        ASSERT_NE(zuSystem::zuTextDatabaseManager::Instance(), nullptr);
        Language(zuSystem::LanguageCode::en);
        canvas = zuGame::kit::Canvases::Menu("Menu");
    }
    void Language(zuSystem::LanguageCode code) {
        zuSystem::zuTextDatabaseManager::Instance()->ChangeLaunguage(code, true);
    }

    // Null until SetUp has finished. Its name, Menu, is the first part of the paths that the
    // screen check reports.
    engine::GameObject* canvas = nullptr;
};
