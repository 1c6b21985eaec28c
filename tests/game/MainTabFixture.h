#pragma once
// The whole game booted headless from a prepared save, with the main tab panel played by taps on
// named buttons through the pointer input.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>

#include "CheckoutOptions.h"
#include "PlayFixture.h"
#include "data/GDCommon.h"
#include "data/GamedataManager.h"
#include "engine/core/Camera.h"
#include "engine/core/PointerInput.h"
#include "engine/core/Time.h"
#include "engine/render/SdlRenderer.h"
#include "game/FrameLoop.h"
#include "game/GameRun.h"
#include "rules/GROption.h"
#include "rules/GRPlaylog.h"
#include "rules/GRStage.h"
#include "rules/save/SaveDataManager.h"
#include "stage/Enemy.h"
#include "stage/GameMain.h"
#include "ui/hud/UITabMain.h"
#include "ui/hud/UITabMainCaptain.h"
#include "ui/hud/UITabMainCrew.h"
#include "ui/kit/Taps.h"
#include "ui/menus/ShopStuff.h"

class MainTabFixture : public PlayFixture {
protected:
    // Where screen pictures go: HALVORA_SCREENSHOT_DIR when set, else `fallback`.
    static std::filesystem::path PictureFolder(const std::filesystem::path& fallback) {
        const char* kept = std::getenv("HALVORA_SCREENSHOT_DIR");
        return kept ? std::filesystem::path(kept) : fallback;
    }
    // Keeps the screen as `renderer` draws it in English and in Japanese, as <name>-<language>.png
    // in `dir` (two frames each to redraw in the language), then back in English for `settle`
    // frames.
    void KeepPictures(const engine::SdlRenderer& renderer, const std::filesystem::path& dir,
                      const std::string& name, int settle) {
        for (const zuSystem::LanguageCode code : {zuSystem::LanguageCode::en, zuSystem::LanguageCode::ja}) {
            zuGame::GROption::SetLanguage(code);
            RunFrames(2);
            const std::string file = name + "-" + std::string(zuSystem::LanguageCodeName(code)) + ".png";
            EXPECT_TRUE(renderer.SavePng((dir / file).string())) << file;
        }
        zuGame::GROption::SetLanguage(zuSystem::LanguageCode::en);
        RunFrames(settle);
    }
    void SetUp() override {
        PlayFixture::SetUp();
        options.dt = 1.0f / 30.0f;
    }
    // A returning player at stage 100, where the enemy is far too strong to die here, so no coin
    // changes the wallet between the taps. The guide has unlocked the captain, module, hyper core
    // and capsule pages on the way.
    void Start(const std::function<void()>& change = {}, bool intro = true) {
        PrepareSave([&] {
            zuGame::GRPlaylog::doneIntro(intro);
            zuGame::GRPlaylog::doneSpot(false);
            zuGame::GRStage::stageNo(100);
            zuGame::GRPlaylog::maxStageNo(100);
            zuGame::GRPlaylog::maxCaptainLevel(2);
            zuGame::GRPlaylog::collectModuleNum(1);
            zuGame::GRPlaylog::collectHyperCoreNum(1);
            zuGame::GRPlaylog::collectBatteryNum(1);
            if (change) change();
        });
        StartGame();
        ASSERT_TRUE(RunUntil([] { return Loaded(); }, 60 * 30));
        if (intro) {
            ASSERT_TRUE(RunUntil([] { return Playing(); }, 60 * 30));
        }
    }
    // The running game saved, then started again from that save.
    void SaveAndRestart() {
        ASSERT_TRUE(zuGame::SaveDataManager::Instance()->Save());
        ASSERT_TRUE(zuGame::SaveDataManager::Instance()->WaitForWriter());
        PrepareSave([] {});
        StartGame();
        ASSERT_TRUE(RunUntil([] { return Playing(); }, 60 * 30));
    }
    void RunSeconds(float seconds) { RunFrames(static_cast<std::int64_t>(std::ceil(seconds / options.dt))); }
    // A tap on the named button, and the frames until its click (the end of its release).
    void Tap(const std::string& name) {
        std::string error;
        ASSERT_TRUE(zuGame::kit::Taps::Tap(*engine, name, &error)) << error;
        RunSeconds(0.35f);
    }
    // Opens a page from the footer and waits for its slide.
    void Open(const std::string& footer) {
        Tap(footer);
        RunSeconds(0.6f);
    }
    // A finger drag of `dy` screen pixels over the named list, upward for a positive `dy`.
    void Drag(const std::string& list, float dy) {
        const engine::Rect r = Find(list)->GetComponent<engine::RectTransform>()->screenRect();
        const engine::Vector2 from{r.x + r.width / 2, r.y + r.height / 2};
        constexpr int kSteps = 10;
        engine->pointerInput().PointerDown(from);
        RunFrames(1);
        for (int i = 1; i <= kSteps; ++i) {
            engine->pointerInput().PointerMove({from.x, from.y + dy * static_cast<float>(i) / kSteps});
            RunFrames(1);
        }
        engine->pointerInput().PointerUp({from.x, from.y + dy});
        RunSeconds(0.5f);
    }
    // A tap on the shop's figure on the battlefield, a little above its foot.
    void TapShopFigure() {
        const auto* stuff = engine::FindObjectOfType<zuGame::ShopStuff>();
        ASSERT_NE(stuff, nullptr);
        const engine::Vector3 at = engine::Camera::main()->WorldToScreenPoint(stuff->transform()->position() +
                                                                              engine::Vector3{0, 0.5f, 0});
        engine->pointerInput().Tap(at.xy());
    }
    static bool Loaded() {
        const auto* main = engine::FindObjectOfType<zuGame::GameMain>();
        return main && main->loaded() && !main->loadingScreen();
    }
    static bool Playing() {
        const zuGame::Enemy* enemy = zuGame::GRStage::spawnEnemy().get();
        return Loaded() && enemy && enemy->life() > 0;
    }
    static zuGame::UITabMain* Panel() { return engine::FindObjectOfType<zuGame::UITabMain>(); }
    static engine::GameObject* Find(const std::string& name) {
        engine::GameObject* found = nullptr;
        engine::Engine::Current().ForEachObject(true, [&](engine::GameObject* go) {
            if (go->name() == name) found = go;
        });
        return found;
    }
    static zuSystem::zuButton2* ButtonNamed(const std::string& name) {
        engine::GameObject* go = Find(name);
        return go ? go->GetComponent<zuSystem::zuButton2>() : nullptr;
    }
    static zuSystem::zuIntBarItem* CaptainBar(int key) {
        auto* page = engine::FindObjectOfType<zuGame::UITabMainCaptain>();
        return page ? page->bar(key) : nullptr;
    }
    static zuSystem::zuIntBarItem* CrewBar(zuGame::CrewNameDef name) {
        auto* page = engine::FindObjectOfType<zuGame::UITabMainCrew>();
        if (!page) return nullptr;
        for (const auto& bar : page->itemList())
            if (bar && bar->key() == static_cast<int>(name)) return bar.get();
        return nullptr;
    }
    static std::string Label(zuSystem::zuIntBarItem* bar, std::size_t slot) {
        return bar && slot < bar->texts().size() && bar->texts()[slot] ? bar->texts()[slot]->label() : "";
    }
    static int CaptainMaxLevel() { return zuGame::GamedataManager::GDCommon()->captainMaxLevel(); }
};
