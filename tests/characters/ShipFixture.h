#pragma once
// The whole game set up headless from a save whose opening was seen, stepped until the first enemy
// stands on stage: the scene's own ship, gun and character manager, with helpers to reach them.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "CheckoutOptions.h"
#include "characters/CharacterManager.h"
#include "characters/ship/Captain.h"
#include "characters/weapons/BulletGun.h"
#include "characters/weapons/WeaponGun.h"
#include "engine/core/GameObject.h"
#include "game/CommandLine.h"
#include "game/GameFixture.h"
#include "game/GameRun.h"
#include "game/ShipScene.h"
#include "rules/GRPlaylog.h"
#include "rules/GRStage.h"
#include "stage/Enemy.h"
#include "stage/GameMain.h"

namespace shiptest {

constexpr float kFrame = 1.0f / 60.0f;

class ShipFixture : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        PrepareSave([] { zuGame::GRPlaylog::doneIntro(true); });
        zuGame::CommandLine options = CheckoutOptions();
        options.headless = true;
        std::string error;
        ASSERT_TRUE(zuGame::SetUpGame(*engine, options, false, error)) << error;
        ASSERT_TRUE(StepUntil([] {
            const auto* main = engine::FindObjectOfType<zuGame::GameMain>();
            return main && main->loaded() && !main->loadingScreen() && Enemy();
        }));
        ship = zuGame::CharacterManager::GetCaptain();
        ASSERT_NE(ship, nullptr);
        gun = ship->m_weaponGun.get();
        ASSERT_NE(gun, nullptr);
    }

    // The current enemy while it is alive on stage.
    static zuGame::Enemy* Enemy() {
        zuGame::Enemy* enemy = zuGame::GRStage::spawnEnemy().get();
        return enemy && enemy->life() > 0 && enemy->gameObject()->activeInHierarchy() ? enemy : nullptr;
    }
    // Frame by frame until `done` holds; false when it did not within `limit` frames.
    bool StepUntil(const std::function<bool()>& done, int limit = 600) {
        for (int i = 0; i < limit && !done(); ++i) Step(1, kFrame);
        return done();
    }
    // The gun's bullets in flight.
    static std::vector<zuGame::BulletGun*> Bullets() {
        std::vector<zuGame::BulletGun*> flying;
        for (zuGame::BulletGun* b : engine::FindObjectsOfType<zuGame::BulletGun>())
            if (b->gameObject()->activeInHierarchy()) flying.push_back(b);
        return flying;
    }
    const std::string& BlasterAnimation() const {
        static const std::string none;
        const engine::TrackEntry* current = ship->m_aniBlaster->state().GetCurrent(0);
        return current ? current->name() : none;
    }

    zuGame::Captain* ship = nullptr;
    zuGame::WeaponGun* gun = nullptr;
};

}  // namespace shiptest
