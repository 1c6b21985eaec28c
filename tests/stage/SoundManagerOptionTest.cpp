// The sound manager takes its music, ambience and effect switches from the options when it is
// created (the save is loaded before the stage scene exists).
#include <gtest/gtest.h>

#include "EngineFixture.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "rules/save/SDOption.h"
#include "stage/SoundManager.h"

namespace {

using namespace zuGame;

class SoundManagerOptionTest : public EngineFixture {};

TEST_F(SoundManagerOptionTest, SwitchesFollowTheLoadedOptions) {
    struct Case {
        bool bgm, se;
    };
    for (const Case c : {Case{false, true}, Case{true, false}, Case{true, true}}) {
        SDOption record;
        record.m_enableBGM = c.bgm;
        record.m_enableSE = c.se;
        record.Load();
        engine::GameObject* go = engine::GameObject::Create("SoundManager");
        go->AddComponent<SoundManager>();
        SoundManager::StartGame();
        EXPECT_EQ(SoundManager::GetMasterVolume(SoundType::BGM), c.bgm ? 1 : 0);
        EXPECT_EQ(SoundManager::GetMasterVolume(SoundType::ENV), c.bgm ? 1 : 0);
        EXPECT_EQ(SoundManager::GetMasterVolume(SoundType::SE), c.se ? 1 : 0);
        EXPECT_EQ(SoundManager::GetMasterVolume(SoundType::SE_SUB), c.se ? 1 : 0);
        engine::Destroy(go);
        Step();
    }
}

}  // namespace
