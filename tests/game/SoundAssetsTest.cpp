#include <gtest/gtest.h>

#include <string>

#include "EngineFixture.h"
#include "ScratchDir.h"
#include "engine/audio/AudioSource.h"
#include "game/SoundAssets.h"
#include "stage/SoundManager.h"
#include "stage/SoundSetTable.h"

namespace {
using zuGame::SoundDataID;
using zuGame::SoundManager;
using zuGame::SoundType;

const std::string kSoundDir = HALVORA_SOURCE_DIR "/assets/sounds";

class SoundAssetsTest : public EngineFixture {};

TEST_F(SoundAssetsTest, TheSampleTablePlaysEverySoundWithTheTypeItsPlayerIsMadeWith) {
    zuGame::RegisterSoundAssets(kSoundDir);
    SoundManager* manager = zuGame::BuildSoundManager(*engine::GameObject::Create("SoundManager"));
    ASSERT_EQ(manager->m_soundSets.size(), 42u);
    ASSERT_EQ(manager->m_audioSources.size(), 30u);
    SoundManager::StartGame();
    for (int i = 0; i < 42; ++i) {
        const auto id = static_cast<SoundDataID>(i);
        const zuGame::SoundSet* row = SoundManager::GetSoundSet(id);
        ASSERT_NE(row, nullptr);
        // The row's type replaces the player's at every play, so they must agree.
        EXPECT_EQ(row->type, manager->_GetSoundPlayer(id)->type()) << "row " << i;
        EXPECT_GT(row->clip->length(), 0.0f) << "row " << i;
        SoundManager::Play(id);
        ASSERT_NE(manager->_GetSoundPlayer(id)->audioSource(), nullptr) << "row " << i;
        EXPECT_TRUE(manager->_GetSoundPlayer(id)->audioSource()->isPlaying()) << "row " << i;
    }
    EXPECT_TRUE(SoundManager::GetSoundSet(SoundDataID::MainBGM)->loop);
    EXPECT_TRUE(SoundManager::GetSoundSet(SoundDataID::OpeningEnv)->loop);
}

TEST_F(SoundAssetsTest, ABrokenTableRegistersNothing) {
    const ScratchDir scratch;
    EXPECT_THROW(zuGame::RegisterSoundAssets(scratch.File("no_sounds_here")), zuSystem::zuDataLoadError);
    EXPECT_EQ(engine::Resources::Load<engine::AudioClip>("bgm_main"), nullptr);
    EXPECT_EQ(engine::Resources::Load<zuGame::SoundSetTable>("SoundSet"), nullptr);
}

}  // namespace
