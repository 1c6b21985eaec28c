#pragma once
// A fresh engine with the game's content registered and its data folder in a scratch folder, and
// the save written or read through the save manager itself, each time on a fresh engine and fresh
// static state over the same folder, as a separate run of the game would.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <iterator>
#include <string>

#include "EngineFixture.h"
#include "ScratchDir.h"
#include "engine/device/DataFolder.h"
#include "game/GameContent.h"
#include "rules/save/SaveDataManager.h"

class GameFixture : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        Registered();
    }

    // The save a new game starts with, changed by `change`, written; then a fresh engine.
    void PrepareSave(const std::function<void()>& change) {
        zuGame::SaveDataManager* saves = zuGame::SaveDataManager::Instance();
        ASSERT_NE(saves, nullptr);
        saves->Load();
        change();
        ASSERT_TRUE(saves->Save()) << saves->lastError();
        Restart();
    }
    // The save on disk read into the rules of a fresh engine.
    void ReadSave() {
        Restart();
        zuGame::SaveDataManager* saves = zuGame::SaveDataManager::Instance();
        ASSERT_NE(saves, nullptr);
        ASSERT_TRUE(std::filesystem::exists(SavePath()));
        saves->Load();
        ASSERT_FALSE(zuGame::SaveDataManager::loadFailed()) << saves->lastError();
    }
    std::filesystem::path SavePath() const { return scratch.path() / zuGame::SaveDataManager::kFileName; }
    std::string SaveBytes() const {
        std::ifstream in(SavePath(), std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }
    // Installed after the content on every fresh engine.
    virtual void InstallDoubles() {}

    ScratchDir scratch;

private:
    void Restart() {
        EngineFixture::TearDown();
        EngineFixture::SetUp();
        Registered();
    }
    void Registered() {
        engine::DataFolder::SetOverride(scratch.path().string());
        ASSERT_TRUE(zuGame::RegisterGameContent(HALVORA_SOURCE_DIR "/assets"));
        InstallDoubles();
    }
};
