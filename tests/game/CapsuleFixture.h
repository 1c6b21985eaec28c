#pragma once
// The capsule page and the battle's boost indicators in a game in progress, played by taps.
#include <string>

#include "MainTabFixture.h"
#include "characters/buff/GameBuffManager.h"
#include "data/PerkEffectNameDef.h"
#include "engine/core/GameObject.h"
#include "framework/zuButton2.h"
#include "ui/hud/PerkBarItem.h"
#include "ui/hud/UITabMainPerk.h"

class CapsuleFixture : public MainTabFixture {
protected:
    using Buff = zuGame::GameBuffManager::BuffType;
    using Perk = zuGame::PerkEffectNameDef;
    using Slot = zuGame::UITabMainPerk::TextSlot;

    static zuGame::UITabMainPerk* Page() { return engine::FindObjectOfType<zuGame::UITabMainPerk>(); }
    static zuGame::PerkBarItem* Bar(Perk perk) {
        zuGame::UITabMainPerk* page = Page();
        return page ? page->bar(perk) : nullptr;
    }
    static zuSystem::zuGlyphTextPanel* Text(Perk perk, Slot slot) {
        zuGame::PerkBarItem* bar = Bar(perk);
        const auto i = static_cast<std::size_t>(slot);
        return bar && i < bar->texts().size() ? bar->texts()[i].get() : nullptr;
    }
    static std::string Label(Perk perk, Slot slot) {
        const zuSystem::zuGlyphTextPanel* text = Text(perk, slot);
        return text ? text->label() : "";
    }
    // The label is drawn: its object is active and its text enabled.
    static bool Shown(Perk perk, Slot slot) {
        const zuSystem::zuGlyphTextPanel* text = Text(perk, slot);
        return text && text->gameObject()->activeInHierarchy() && text->enabled();
    }
    static zuSystem::zuButton2* Action(Perk perk) {
        zuGame::PerkBarItem* bar = Bar(perk);
        return bar && !bar->buttons().empty() ? bar->buttons()[0].get() : nullptr;
    }
    static zuSystem::zuButton2::State ActionState(Perk perk) {
        const zuSystem::zuButton2* button = Action(perk);
        return button ? button->state() : zuSystem::zuButton2::State::DISABLE;
    }
    // "Use_Perk_001" for the second perk.
    static std::string ButtonOf(Perk perk) {
        const int index = static_cast<int>(perk) - 1;
        return std::string("Use_Perk_") + (index < 10 ? "00" : "0") + std::to_string(index);
    }
    static bool IndicatorShown(Buff buff) {
        const zuGame::GameBuffManager* manager = zuGame::GameBuffManager::instance();
        const engine::GameObject* indicator = manager ? manager->indicator(buff) : nullptr;
        return indicator && indicator->activeInHierarchy();
    }
    static int Count(Buff buff) {
        const zuGame::GameBuffManager* manager = zuGame::GameBuffManager::instance();
        return manager ? manager->count(buff) : -1;
    }
    // The game runs with a coarse step for a long stretch, as a player leaving it running would.
    void RunLong(float seconds) {
        const float dt = options.dt;
        options.dt = 0.5f;
        RunSeconds(seconds);
        options.dt = dt;
    }
};
