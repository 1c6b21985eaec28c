// The battle stays in view: with any tab page open or none, early and late in the game, with no
// crew up to a full team, the ship, the enemy and its life bar (with the boss timer) stand wholly in
// the band between the top HUD and the page (or the HUD over the footer), every member at home shows
// its upper half there, nothing the HUD takes taps on lies over any of them, and no member covers
// the ship, the enemy, its bar or the head and upper body of a member drawn behind it. A tap on what
// shows of a member takes that member. The stage-change card stands above the bar, the ship and the
// page. Coins and batteries land on their counters while the view draws back. What is dropped over
// the ship is picked up again where it is drawn; the ship is never dragged over the life bar; a new
// member appears at a free home. Shapes are measured as drawn:
// each skeleton's rectangle through its placement (turned and mirrored as it is drawn), projected through the
// main camera.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "MainTabFixture.h"
#include "characters/CharacterManager.h"
#include "characters/crew/Crew.h"
#include "characters/ship/Captain.h"
#include "data/CrewNameDef.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/Camera.h"
#include "engine/core/Random.h"
#include "engine/core/Resources.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RichTextLabel.h"
#include "framework/zuMenuControllerBase.h"
#include "game/CrewScene.h"
#include "rules/GRCrew.h"
#include "rules/GRInventory.h"
#include "rules/GRPlaylog.h"
#include "rules/GRStage.h"
#include "stage/BattleView.h"
#include "stage/Enemy.h"
#include "stage/ItemManager.h"
#include "stage/Mineral.h"
#include "ui/hud/UIEnemyInfo.h"
#include "ui/hud/UIInventoryInfo.h"
#include "ui/menus/StageChangeMenuController.h"

namespace {

using engine::Vector2;

// A convex shape on the screen, in screen pixels.
struct Quad {
    std::array<Vector2, 4> p;
    engine::Rect Box() const {
        float x0 = p[0].x, x1 = p[0].x, y0 = p[0].y, y1 = p[0].y;
        for (const Vector2& v : p) {
            x0 = std::min(x0, v.x);
            x1 = std::max(x1, v.x);
            y0 = std::min(y0, v.y);
            y1 = std::max(y1, v.y);
        }
        return {x0, y0, x1 - x0, y1 - y0};
    }
};

Quad FromRect(const engine::Rect& r) {
    return {{{{r.x, r.y}, {r.x + r.width, r.y}, {r.x + r.width, r.y + r.height}, {r.x, r.y + r.height}}}};
}

// Separating axes: two convex quads overlap when no edge's normal separates them (touching is apart).
bool Overlap(const Quad& a, const Quad& b) {
    for (const Quad* shape : {&a, &b}) {
        for (std::size_t i = 0; i < 4; ++i) {
            const Vector2 e = shape->p[(i + 1) % 4] - shape->p[i];
            const Vector2 n{-e.y, e.x};
            float a0 = 1e30f, a1 = -1e30f, b0 = 1e30f, b1 = -1e30f;
            for (const Vector2& v : a.p) {
                a0 = std::min(a0, n.x * v.x + n.y * v.y);
                a1 = std::max(a1, n.x * v.x + n.y * v.y);
            }
            for (const Vector2& v : b.p) {
                b0 = std::min(b0, n.x * v.x + n.y * v.y);
                b1 = std::max(b1, n.x * v.x + n.y * v.y);
            }
            const float slack = 1e-3f * std::max(1.0f, std::abs(n.x) + std::abs(n.y));
            if (a1 <= b0 + slack || b1 <= a0 + slack) return false;
        }
    }
    return true;
}

bool Contains(const Quad& q, Vector2 p) {
    float sign = 0;
    for (std::size_t i = 0; i < 4; ++i) {
        const Vector2 e = q.p[(i + 1) % 4] - q.p[i], d = p - q.p[i];
        const float cross = e.x * d.y - e.y * d.x;
        if (std::abs(cross) < 1e-3f) return false;
        if (sign == 0) sign = cross;
        if ((cross > 0) != (sign > 0)) return false;
    }
    return true;
}

bool Inside(const engine::Rect& inner, const engine::Rect& outer) {
    constexpr float kSlack = 0.5f;
    return inner.x >= outer.x - kSlack && inner.y >= outer.y - kSlack &&
           inner.x + inner.width <= outer.x + outer.width + kSlack &&
           inner.y + inner.height <= outer.y + outer.height + kSlack;
}

std::string Show(const engine::Rect& r) {
    return "(" + std::to_string(static_cast<int>(r.x)) + ", " + std::to_string(static_cast<int>(r.y)) + ", " +
           std::to_string(static_cast<int>(r.width)) + " x " + std::to_string(static_cast<int>(r.height)) +
           ")";
}

// A skeleton as it is drawn: its rectangle (standing on its origin) through its transform, mirrored
// when turned about y; `from` and `to` cut a band of its height (0 feet, 1 top).
Quad Drawn(const engine::SkeletonAnimation& skeleton, float from = 0, float to = 1) {
    const engine::Transform* t = skeleton.transform();
    const engine::Vector3 o = t->TransformPoint({0, 0, 0});
    engine::Vector3 ax = t->TransformPoint({1, 0, 0}) - o, ay = t->TransformPoint({0, 1, 0}) - o;
    if (std::fabs(std::remainder(t->eulerAngles().y, 360.0f)) > 90) {
        ax.x = -ax.x;
        ay.x = -ay.x;
    }
    const Vector2 size = skeleton.data()->size();
    const engine::Camera* camera = engine::Camera::main();
    Quad q;
    const std::array<Vector2, 4> local{{{-size.x / 2, size.y * from},
                                        {size.x / 2, size.y * from},
                                        {size.x / 2, size.y * to},
                                        {-size.x / 2, size.y * to}}};
    for (std::size_t i = 0; i < 4; ++i) {
        const engine::Vector3 world = o + ax * local[i].x + ay * local[i].y;
        q.p[i] = camera->WorldToScreenPoint(world).xy();
    }
    return q;
}

struct Shape {
    std::string name;
    Quad quad;
    // For a member: its order in layer (drawn in front of the lower orders) and its object.
    int order = 0;
    const engine::GameObject* object = nullptr;
};

// What the HUD takes taps on: every shown image and label that is a raycast target on a shown
// screen canvas below the menus whose raycaster is on. The stage's own tap area is no such piece.
std::vector<Shape> HudTargets() {
    std::vector<Shape> targets;
    engine::Canvas::LayoutAll();
    auto canvasOf = [](engine::GameObject* go) -> engine::Canvas* {
        for (engine::Transform* t = go->transform(); t; t = t->parent())
            if (auto* canvas = t->gameObject()->GetComponent<engine::Canvas>()) return canvas;
        return nullptr;
    };
    auto add = [&](engine::GameObject* go) {
        engine::Canvas* canvas = canvasOf(go);
        if (!canvas || !canvas->IsShown() || canvas->renderMode != engine::Canvas::RenderMode::ScreenSpace ||
            canvas->sortingOrder >= zuSystem::zuMenuControllerBase::kMenuCanvasOrder)
            return;
        const auto* raycaster = canvas->GetComponent<engine::CanvasRaycaster>();
        if (!raycaster || !raycaster->isActiveAndEnabled()) return;
        if (const auto* rt = go->GetComponent<engine::RectTransform>())
            targets.push_back({go->name(), FromRect(rt->screenRect())});
    };
    for (engine::Image* image : engine::FindObjectsOfType<engine::Image>())
        if (image->raycastTarget && image->isActiveAndEnabled()) add(image->gameObject());
    for (engine::RichTextLabel* label : engine::FindObjectsOfType<engine::RichTextLabel>())
        if (label->raycastTarget && label->isActiveAndEnabled()) add(label->gameObject());
    return targets;
}

struct Case {
    int stage;
    int crew;
};

class BattleViewGameTest : public MainTabFixture {
protected:
    void StartAt(const Case& c) {
        Start([c] {
            zuGame::GRStage::stageNo(c.stage);
            zuGame::GRPlaylog::maxStageNo(std::max(c.stage, 100));
            zuGame::GRPlaylog::collectBatteryNum(1);
            zuGame::GRInventory::SetMineral(1e300);
            for (int i = 0; i < c.crew; ++i)
                ASSERT_NE(zuGame::GRCrew::BuildCrew(), zuGame::CrewNameDef::Unknown);
            zuGame::GRInventory::SetMineral(0);
        });
        // The members have come in and turned to the enemy.
        RunSeconds(4);
    }

    // The band in screen pixels: the top HUD down to the open page's top edge or the HUD over the
    // footer.
    static engine::Rect Band() {
        const float k = static_cast<float>(engine::Screen::height()) / engine::Canvas::kReferenceSize.y;
        float bottom = zuGame::BattleView::kBandBottom * k;
        if (zuGame::UITabMain* tab = Panel())
            if (const engine::RectTransform* slide = tab->m_rtfTabMain.get()) {
                const engine::Rect r = slide->screenRect();
                bottom = std::max(bottom, r.y + r.height);
            }
        return {0, bottom, static_cast<float>(engine::Screen::width()),
                zuGame::BattleView::kBandTop * k - bottom};
    }

    // The battle's shapes that must stay in view (whole) and the members' upper halves.
    static std::vector<Shape> Battle(std::vector<Shape>& heads, std::vector<Shape>& members) {
        std::vector<Shape> battle;
        zuGame::Captain* captain = zuGame::CharacterManager::GetCaptain();
        EXPECT_NE(captain, nullptr);
        if (!captain) return battle;
        battle.push_back({"the ship's body", Drawn(*captain->m_aniBody)});
        battle.push_back({"the ship's blaster", Drawn(*captain->m_aniBlaster)});
        zuGame::Enemy* enemy = zuGame::GRStage::spawnEnemy().get();
        EXPECT_NE(enemy, nullptr);
        if (enemy && enemy->skeletonAnimation())
            battle.push_back({"the enemy", Drawn(*enemy->skeletonAnimation())});
        auto* info = engine::FindObjectOfType<zuGame::UIEnemyInfo>();
        EXPECT_NE(info, nullptr);
        // Hidden between enemies, it is not drawn and its rectangles are not kept up to date.
        const auto* infoCanvas = info ? info->GetComponent<engine::Canvas>() : nullptr;
        if (infoCanvas && infoCanvas->IsShown())
            battle.push_back({"the enemy's life bar and boss timer",
                              FromRect(info->GetComponent<engine::RectTransform>()->screenRect())});
        for (int id = 1; id <= zuGame::kCrewCount; ++id) {
            zuGame::Crew* crew = zuGame::CharacterManager::GetCrew(static_cast<zuGame::CrewNameDef>(id));
            if (!crew) continue;
            const engine::SkeletonAnimation& skeleton = *crew->skeletonAnimation();
            const std::string name = crew->gameObject()->name();
            heads.push_back({name + "'s upper half", Drawn(skeleton, 0.5f, 1), skeleton.sortingOrder(),
                             crew->gameObject()});
            members.push_back({name, Drawn(skeleton), skeleton.sortingOrder(), crew->gameObject()});
        }
        return battle;
    }

    void ExpectInView(const std::string& page) {
        engine::Canvas::LayoutAll();
        const engine::Rect band = Band();
        std::vector<Shape> heads, members;
        const std::vector<Shape> battle = Battle(heads, members);
        const std::vector<Shape> hud = HudTargets();
        ASSERT_FALSE(hud.empty());
        std::vector<const Shape*> seen;
        for (const Shape& s : battle) seen.push_back(&s);
        for (const Shape& s : heads) seen.push_back(&s);
        for (const Shape* s : seen) {
            EXPECT_TRUE(Inside(s->quad.Box(), band))
                << page << ": " << s->name << " " << Show(s->quad.Box()) << " leaves the band " << Show(band);
            for (const Shape& piece : hud)
                EXPECT_FALSE(Overlap(s->quad, piece.quad))
                    << page << ": " << piece.name << " " << Show(piece.quad.Box()) << " covers " << s->name
                    << " " << Show(s->quad.Box());
        }
        for (std::size_t i = 0; i < members.size(); ++i) {
            for (const Shape& s : battle)
                EXPECT_FALSE(Overlap(members[i].quad, s.quad))
                    << page << ": " << members[i].name << " covers " << s.name;
            // A member drawn behind another may have its legs hidden, never its upper half; of two
            // drawn at one order, neither hides the other's.
            for (std::size_t j = 0; j < heads.size(); ++j) {
                if (i == j || members[i].order < heads[j].order) continue;
                EXPECT_FALSE(Overlap(members[i].quad, heads[j].quad))
                    << page << ": " << members[i].name << " " << Show(members[i].quad.Box()) << " covers "
                    << heads[j].name << " " << Show(heads[j].quad.Box());
            }
        }
    }
};

class BattleViewCaseTest : public BattleViewGameTest, public ::testing::WithParamInterface<Case> {};

TEST_P(BattleViewCaseTest, TheBattleStaysInViewWithEveryPage) {
    const Case c = GetParam();
    StartAt(c);
    ASSERT_EQ(zuGame::GRCrew::joinedCrewNum(), c.crew);
    ExpectInView("no page");
    for (const char* footer :
         {"FooterCaptain", "FooterCrew", "FooterModule", "FooterHyperCore", "FooterCapsule"}) {
        Open(footer);
        ASSERT_EQ(Panel()->state(), zuSystem::zuTab::STATE::SHOW) << footer;
        ExpectInView(footer);
    }
}

// The card of a new sector, fully shown over the battle: every part lies above an open page and clear
// of the enemy's life bar and the ship, which show through it as its background fades out.
TEST_F(BattleViewGameTest, TheStageChangeCardStandsAboveTheBarTheShipAndThePage) {
    StartAt({1500, 25});
    for (const char* footer : {"", "FooterCrew"}) {
        if (*footer) Open(footer);
        engine::Canvas::LayoutAll();
        const engine::Rect band = Band();
        std::vector<Shape> heads, members;
        std::vector<Shape> clear;
        for (const Shape& s : Battle(heads, members))
            if (s.name != "the enemy") clear.push_back(s);
        bool covered = false;
        zuGame::StageChangeMenuController::ShowStageChange(
            zuGame::GRStage::stageNo(), [&covered](zuGame::StageChangeTiming timing) {
                covered = covered || timing == zuGame::StageChangeTiming::BEGIN;
            });
        ASSERT_TRUE(RunUntil([&] { return covered; }, 300));
        engine::Canvas::LayoutAll();
        const auto& card = zuGame::StageChangeMenuController::instance()->m_infoStageChange;
        std::vector<Shape> parts;
        for (const auto& image : card.imageParts)
            if (image)
                parts.push_back({image->gameObject()->name(),
                                 FromRect(image->GetComponent<engine::RectTransform>()->screenRect())});
        for (const auto& label : card.tlParts)
            if (label)
                parts.push_back({label->gameObject()->name(),
                                 FromRect(label->GetComponent<engine::RectTransform>()->screenRect())});
        ASSERT_EQ(parts.size(), 6u);
        for (const Shape& part : parts) {
            EXPECT_GE(part.quad.Box().y, band.y)
                << footer << ": the card's " << part.name << " " << Show(part.quad.Box());
            for (const Shape& s : clear)
                EXPECT_FALSE(Overlap(part.quad, s.quad))
                    << footer << ": the card's " << part.name << " " << Show(part.quad.Box()) << " covers "
                    << s.name << " " << Show(s.quad.Box());
        }
        ASSERT_TRUE(RunUntil([] { return !zuGame::StageChangeMenuController::IsShow(); }, 600));
    }
}

// With a page open, a member at home is taken by a tap on its upper half, and a drag of it towards
// the page stops where its upper half still shows above the page.
TEST_F(BattleViewGameTest, AMemberAtHomeIsTappedAndDraggedAboveAnOpenPage) {
    StartAt({1500, 25});
    Open("FooterCrew");
    engine::Canvas::LayoutAll();
    const engine::Rect band = Band();
    // On the left half and the right, leaning, and in the middle.
    for (const int id : {1, 2, 23, 24, 25}) {
        const auto name = static_cast<zuGame::CrewNameDef>(id);
        zuGame::Crew* crew = zuGame::CharacterManager::GetCrew(name);
        ASSERT_NE(crew, nullptr);
        const engine::Rect head = Drawn(*crew->skeletonAnimation(), 0.5f, 1).Box();
        const Vector2 at{head.x + head.width / 2, head.y + head.height / 2};
        engine::GameObject* front = engine->pointerInput().RaycastFront(at);
        EXPECT_EQ(front, crew->gameObject())
            << crew->gameObject()->name() << " lies under " << (front ? front->name() : "nothing");
        const engine::Vector3 home = crew->transform()->position();
        engine->pointerInput().PointerDown(at);
        RunFrames(1);
        for (int i = 1; i <= 10; ++i) {
            engine->pointerInput().PointerMove({at.x, at.y - static_cast<float>(i) * 60});
            RunFrames(1);
        }
        engine->pointerInput().PointerUp({at.x, at.y - 600});
        RunFrames(1);
        const engine::Rect moved = Drawn(*crew->skeletonAnimation(), 0.5f, 1).Box();
        EXPECT_NE(crew->transform()->position().y, home.y)
            << crew->gameObject()->name() << " was not dragged";
        EXPECT_GE(moved.y, band.y - 0.5f)
            << crew->gameObject()->name() << " " << Show(moved) << " went under the page";
    }
}

// Wherever a member shows, in front of every member drawn behind it, a tap there takes it: its
// collider stands where it is drawn (mirrored on the left half) and the pointer takes the row in
// front first.
TEST_F(BattleViewGameTest, ATapOnWhatShowsOfAMemberTakesThatMember) {
    StartAt({1500, 25});
    zuGame::CharacterManager::AllSetCharacterAttackFlag(false);
    for (const char* footer : {"", "FooterCrew"}) {
        if (*footer) Open(footer);
        engine::Canvas::LayoutAll();
        const engine::Rect band = Band();
        std::vector<Shape> heads, members;
        Battle(heads, members);
        ASSERT_EQ(members.size(), static_cast<std::size_t>(zuGame::kCrewCount));
        int tapped = 0;
        for (const Shape& member : members) {
            const Quad& q = member.quad;
            for (int u = 1; u < 6; ++u) {
                for (int v = 1; v < 10; ++v) {
                    // A grid of points over the drawn rectangle, inside its edges.
                    const float a = static_cast<float>(u) / 6, b = static_cast<float>(v) / 10;
                    const Vector2 p = q.p[0] + (q.p[1] - q.p[0]) * a + (q.p[3] - q.p[0]) * b;
                    if (!Inside({p.x, p.y, 0, 0}, band)) continue;
                    const bool hidden = std::any_of(members.begin(), members.end(), [&](const Shape& other) {
                        return other.object != member.object && other.order >= member.order &&
                               Contains(other.quad, p);
                    });
                    if (hidden) continue;
                    const engine::GameObject* front = engine->pointerInput().RaycastFront(p);
                    EXPECT_EQ(front, member.object)
                        << footer << ": a tap at (" << p.x << ", " << p.y << ") on " << member.name
                        << " takes " << (front ? front->name() : "nothing");
                    ++tapped;
                }
            }
        }
        EXPECT_GT(tapped, zuGame::kCrewCount * 20) << footer;
    }
}

// Coins and batteries land on their counters as the screen shows them, with a page open or none:
// the targets they fly to stand over the counters' icons, and a coin flying while a page opens and the
// view draws back follows its counter there.
TEST_F(BattleViewGameTest, PickUpsLandOnTheirCountersWhileTheViewDrawsBack) {
    StartAt({1500, 0});
    zuGame::CharacterManager::AllSetCharacterAttackFlag(false);
    const auto screenOf = [](const engine::GameObject* go) {
        return engine::Camera::main()->WorldToScreenPoint(go->transform()->position()).xy();
    };
    const auto iconOf = [](const char* name) {
        return engine::GameObject::Find(name)->GetComponent<engine::RectTransform>()->screenRect();
    };
    const auto flying = [] {
        const auto coins = engine::FindObjectsOfType<zuGame::Mineral>();
        return std::any_of(coins.begin(), coins.end(), [](const zuGame::Mineral* coin) {
            return coin->state() != zuGame::Mineral::State::Invalid;
        });
    };
    for (int i = 0; i < 300 && flying(); ++i) RunFrames(1);
    ASSERT_FALSE(flying());
    zuGame::ItemManager* items = zuGame::ItemManager::instance();
    ASSERT_NE(items, nullptr);
    const auto* view = engine::FindObjectOfType<zuGame::BattleView>();
    ASSERT_NE(view, nullptr);
    for (const char* footer : {"", "FooterCaptain"}) {
        if (*footer) Open(footer);
        ASSERT_EQ(view->zoom() > 1, *footer != '\0');
        engine::Canvas::LayoutAll();
        for (const auto& [target, icon] : {std::pair{items->m_mineralTargetObject, "MineralIcon"},
                                           {items->m_batteryTargetObject, "BatteryIcon"}}) {
            ASSERT_NE(target.get(), nullptr);
            const Vector2 at = screenOf(target.get());
            EXPECT_TRUE(Inside({at.x, at.y, 0, 0}, iconOf(icon)))
                << footer << ": " << target->name() << " at (" << at.x << ", " << at.y << ") is not on "
                << icon << " " << Show(iconOf(icon));
        }
    }
    Tap("FooterCaptain");
    RunSeconds(1);
    ASSERT_EQ(view->zoom(), 1);
    // Out of the ship, the page sliding in as the coin flies.
    const double minerals = zuGame::GRInventory::mineral();
    const engine::Vector3 ship = zuGame::CharacterManager::GetCaptain()->transform()->position();
    // The coin's launch angle and strength are drawn at random: one thrown off the screen is
    // credited where it leaves and never reaches the counter.
    engine::Random::InitState(1);
    zuGame::ItemManager::CreateBonusMineralByWorldPos(ship, 0, 1, 1, true);
    const engine::Rect tab = iconOf("FooterCaptain");
    engine->pointerInput().Tap({tab.x + tab.width / 2, tab.y + tab.height / 2});
    const float startZoom = view->zoom();
    Vector2 last{};
    float zoom = startZoom;
    for (int i = 0; i < 300 && flying(); ++i) {
        for (const zuGame::Mineral* coin : engine::FindObjectsOfType<zuGame::Mineral>())
            if (coin->state() != zuGame::Mineral::State::Invalid) last = screenOf(coin->gameObject());
        zoom = view->zoom();
        RunFrames(1);
    }
    EXPECT_GT(zoom, startZoom + 0.05f) << "the view did not draw back while the coin flew";
    EXPECT_EQ(zuGame::GRInventory::mineral(), minerals + 1);
    const auto& fired = zuGame::UIInventoryInfo::instance()->m_aniMineral->firedTriggers();
    ASSERT_FALSE(fired.empty()) << "the coin left the screen";
    EXPECT_EQ(fired.back(), "OnGet") << "the coin left the screen";
    // Its last place before it touched the counter's trigger: on the icon, or a step short of it.
    engine::Canvas::LayoutAll();
    const engine::Rect icon = iconOf("MineralIcon");
    const float reach = icon.height;
    EXPECT_TRUE(Inside({last.x, last.y, 0, 0},
                       {icon.x - reach, icon.y - reach, icon.width + 2 * reach, icon.height + 2 * reach}))
        << "the coin landed at (" << last.x << ", " << last.y << "), away from the counter " << Show(icon);
}

// Whatever the player drops in the move range is picked up again by a press where it is drawn: a
// member of the back row (at the ship's depth) or of the front row dropped over the ship, by its
// middle, and the ship beside it by what shows of it. A press on a front member's head never moves
// the member behind it.
TEST_F(BattleViewGameTest, WhatIsDroppedOverTheShipIsPickedUpAgainWhereItIsDrawn) {
    StartAt({1, 25});
    zuGame::CharacterManager::AllSetCharacterAttackFlag(false);
    zuGame::Captain* ship = zuGame::CharacterManager::GetCaptain();
    ASSERT_NE(ship, nullptr);
    engine::PointerInput& pointer = engine->pointerInput();
    // The stage's shakes would move the view under the finger.
    engine::Animator* shakes = engine::Camera::main()->GetComponent<engine::Animator>();
    ASSERT_NE(shakes, nullptr);
    shakes->SetEnabled(false);
    const auto drag = [&](Vector2 from, Vector2 to) {
        pointer.PointerDown(from);
        RunFrames(1);
        for (int i = 1; i <= 8; ++i) {
            pointer.PointerMove(from + (to - from) * (static_cast<float>(i) / 8));
            RunFrames(1);
        }
        pointer.PointerUp(to);
        RunFrames(2);
    };
    const auto screen = [](engine::Vector3 world) {
        return engine::Camera::main()->WorldToScreenPoint(world).xy();
    };
    const auto middle = [&](const engine::Component& c) {
        return screen(c.GetComponent<engine::BoxCollider2D>()->bounds().center);
    };
    const auto upperBody = [](const zuGame::Crew& crew) {
        const Quad q = Drawn(*crew.skeletonAnimation(), 0.6f, 0.9f);
        return (q.p[0] + q.p[1] + q.p[2] + q.p[3]) * 0.25f;
    };
    // Picks up what lies under `at`, moves it a little and puts it back: which of the two moved.
    const auto picks = [&](Vector2 at, const engine::Transform* a, const engine::Transform* b) {
        const engine::Vector3 atA = a->position(), atB = b->position();
        drag(at, at + Vector2{40, 0});
        const bool movedA = a->position() != atA, movedB = b->position() != atB;
        const_cast<engine::Transform*>(a)->SetPosition(atA);
        const_cast<engine::Transform*>(b)->SetPosition(atB);
        // Every member back at the order it is drawn at from home.
        zuGame::CharacterManager::UpdateCrewOrderInLayer(nullptr);
        RunFrames(1);
        return std::pair{movedA, movedB};
    };
    const engine::Vector3 home = ship->transform()->position();
    int handedToShip = 0;
    // Crew 21 stands in the back row, at the ship's depth; crew 1 in the front row.
    for (const int id : {21, 1}) {
        zuGame::Crew* member = zuGame::CharacterManager::GetCrew(static_cast<zuGame::CrewNameDef>(id));
        ASSERT_NE(member, nullptr);
        const engine::Vector3 memberHome = member->transform()->position();
        // Its feet on the ship's feet, on its middle, near its top, and beside.
        for (const engine::Vector3 offset :
             {engine::Vector3{0, 0, 0}, engine::Vector3{0, 0.35f, 0}, engine::Vector3{0, 0.7f, 0},
              engine::Vector3{0, 1.1f, 0}, engine::Vector3{0.5f, 0.3f, 0}, engine::Vector3{-0.6f, 0.9f, 0}}) {
            SCOPED_TRACE("crew " + std::to_string(id) + " dropped at +(" + std::to_string(offset.x) + ", " +
                         std::to_string(offset.y) + ")");
            // From home, by its upper body.
            member->transform()->SetPosition(memberHome);
            RunFrames(1);
            const Vector2 grab = upperBody(*member);
            drag(grab, grab + screen(home + offset) - screen(member->transform()->position()));
            ASSERT_NEAR(member->transform()->position().x, home.x + offset.x, 0.05f);
            ASSERT_NEAR(member->transform()->position().y, home.y + offset.y, 0.05f);
            ASSERT_EQ(ship->transform()->position(), home);
            ASSERT_TRUE(Overlap(Drawn(*member->skeletonAnimation()), Drawn(*ship->m_aniBody)));
            // Again by its middle, where it is drawn over the ship.
            EXPECT_EQ(picks(middle(*member), member->transform(), ship->transform()), std::pair(true, false))
                << "the member was not picked up again";
            // A press on the member nearer the ship's middle than its own takes the ship behind it.
            const Vector2 shipMiddle = middle(*ship), memberMiddle = middle(*member);
            const Quad body = Drawn(*member->skeletonAnimation());
            int handed = 0;
            for (int u = 1; u < 8; ++u)
                for (int v = 1; v < 8; ++v) {
                    const Vector2 p = body.p[0] + (body.p[1] - body.p[0]) * (static_cast<float>(u) / 8) +
                                      (body.p[3] - body.p[0]) * (static_cast<float>(v) / 8);
                    const Vector2 toShip = p - shipMiddle, toMember = p - memberMiddle;
                    // Clear of the line between the two, and on the ship's drawn body.
                    if (toShip.x * toShip.x + toShip.y * toShip.y + 400 >
                            toMember.x * toMember.x + toMember.y * toMember.y ||
                        !Contains(Drawn(*ship->m_aniBody), p) || handed > 0)
                        continue;
                    EXPECT_EQ(picks(p, member->transform(), ship->transform()), std::pair(false, true))
                        << "a press at (" << p.x << ", " << p.y << ") nearer the ship's middle";
                    ++handed;
                    ++handedToShip;
                }
            // The ship by what shows of it beside the member.
            const Quad drawn = Drawn(*member->skeletonAnimation()),
                       hull = Drawn(*ship->m_aniBody, 0.2f, 0.8f);
            Vector2 shows{};
            bool found = false;
            for (int u = 1; u < 10 && !found; ++u)
                for (int v = 1; v < 10 && !found; ++v) {
                    const Vector2 p = hull.p[0] + (hull.p[1] - hull.p[0]) * (static_cast<float>(u) / 10) +
                                      (hull.p[3] - hull.p[0]) * (static_cast<float>(v) / 10);
                    const engine::Rect near = drawn.Box();
                    if (p.x > near.x - 8 && p.x < near.x + near.width + 8 && p.y > near.y - 8 &&
                        p.y < near.y + near.height + 8)
                        continue;
                    shows = p;
                    found = true;
                }
            ASSERT_TRUE(found);
            EXPECT_EQ(picks(shows, member->transform(), ship->transform()), std::pair(false, true))
                << "the ship was not picked up beside the member";
        }
        member->transform()->SetPosition(memberHome);
        RunFrames(1);
    }
    EXPECT_GT(handedToShip, 4);
    // At home in rows: a press on a front member's head where it hides the feet of one behind.
    std::vector<Shape> heads, members;
    Battle(heads, members);
    int pairs = 0;
    for (const Shape& front : members) {
        for (const Shape& back : members) {
            if (back.order >= front.order || !Overlap(front.quad, back.quad)) continue;
            const Quad head =
                Drawn(*front.object->GetComponent<zuGame::Crew>()->skeletonAnimation(), 0.6f, 1);
            for (int u = 1; u < 6; ++u) {
                const Vector2 p = head.p[0] + (head.p[1] - head.p[0]) * (static_cast<float>(u) / 6) +
                                  (head.p[3] - head.p[0]) * 0.5f;
                if (!Contains(back.quad, p)) continue;
                EXPECT_EQ(picks(p, front.object->transform(), back.object->transform()),
                          std::pair(true, false))
                    << back.name << " moved at a press on the head of " << front.name;
                ++pairs;
                break;
            }
        }
    }
    EXPECT_GT(pairs, 0);
}

// The ship dragged as far up as the finger goes stops under the enemy's life bar, whatever page is
// open; it still goes up to the bar.
TEST_F(BattleViewGameTest, TheShipIsNeverDraggedOverTheLifeBar) {
    StartAt({1500, 0});
    zuGame::CharacterManager::AllSetCharacterAttackFlag(false);
    zuGame::Captain* ship = zuGame::CharacterManager::GetCaptain();
    auto* info = engine::FindObjectOfType<zuGame::UIEnemyInfo>();
    ASSERT_NE(info, nullptr);
    engine::Camera::main()->GetComponent<engine::Animator>()->SetEnabled(false);
    engine::PointerInput& pointer = engine->pointerInput();
    const engine::Vector3 home = ship->transform()->position();
    for (const char* footer : {"", "FooterCaptain"}) {
        if (*footer) Open(footer);
        for (int i = 0; i < 120 && !info->GetComponent<engine::Canvas>()->IsShown(); ++i) RunFrames(1);
        ASSERT_TRUE(info->GetComponent<engine::Canvas>()->IsShown()) << footer;
        engine::Canvas::LayoutAll();
        const Vector2 from =
            engine::Camera::main()
                ->WorldToScreenPoint(ship->GetComponent<engine::BoxCollider2D>()->bounds().center)
                .xy();
        pointer.PointerDown(from);
        RunFrames(1);
        for (int i = 1; i <= 12; ++i) {
            pointer.PointerMove(from + Vector2{0, 60.0f * static_cast<float>(i)});
            RunFrames(1);
        }
        engine::Canvas::LayoutAll();
        const engine::Rect bar = info->GetComponent<engine::RectTransform>()->screenRect();
        const engine::Rect hull = Drawn(*ship->m_aniBody).Box();
        EXPECT_LE(hull.y + hull.height, bar.y + 1)
            << footer << ": the ship " << Show(hull) << " reaches over "
            << "the bar " << Show(bar);
        EXPECT_GE(hull.y + hull.height, bar.y - 2) << footer << ": the ship stopped short of the bar";
        pointer.PointerUp(from + Vector2{0, 720});
        RunFrames(1);
        ship->transform()->SetPosition(home);
        RunFrames(1);
    }
}

// A new member appears at its own home or, where another character stands on it, at the free home
// nearest to it, drawn and walking back as a member of that home: never on top of one already there.
TEST_F(BattleViewGameTest, ANewMemberAppearsAtAFreeHome) {
    // Five have joined in the first run's order: crew 2 comes next.
    StartAt({1, 5});
    zuGame::CharacterManager::AllSetCharacterAttackFlag(false);
    engine::Camera::main()->GetComponent<engine::Animator>()->SetEnabled(false);
    zuGame::Crew* first = zuGame::CharacterManager::GetCrew(zuGame::CrewNameDef::crew_001);
    ASSERT_NE(first, nullptr);
    ASSERT_EQ(zuGame::CharacterManager::GetCrew(zuGame::CrewNameDef::crew_002), nullptr);
    const engine::Vector3 taken = zuGame::CrewHomePosition(zuGame::CrewNameDef::crew_002);
    const auto screen = [](engine::Vector3 world) {
        return engine::Camera::main()->WorldToScreenPoint(world).xy();
    };
    const Quad body = Drawn(*first->skeletonAnimation(), 0.6f, 0.9f);
    const Vector2 grab = (body.p[0] + body.p[1] + body.p[2] + body.p[3]) * 0.25f;
    const Vector2 to = grab + screen(taken) - screen(first->transform()->position());
    engine::PointerInput& pointer = engine->pointerInput();
    pointer.PointerDown(grab);
    RunFrames(1);
    for (int i = 1; i <= 10; ++i) {
        pointer.PointerMove(grab + (to - grab) * (static_cast<float>(i) / 10));
        RunFrames(1);
    }
    pointer.PointerUp(to);
    RunFrames(2);
    const engine::Vector3 dropped = first->transform()->position();
    ASSERT_NEAR(dropped.x, taken.x, 0.05f);
    ASSERT_NEAR(dropped.y, taken.y, 0.05f);

    zuGame::GRInventory::SetMineral(1e300);
    ASSERT_EQ(zuGame::GRCrew::BuildCrew(), zuGame::CrewNameDef::crew_002);
    RunSeconds(1);
    zuGame::Crew* joined = zuGame::CharacterManager::GetCrew(zuGame::CrewNameDef::crew_002);
    ASSERT_NE(joined, nullptr);
    const engine::Vector3 at = joined->transform()->position();
    EXPECT_GT(std::hypot(at.x - dropped.x, at.y - dropped.y), 0.5f) << "it stands on crew 1";
    int home = 0;
    for (int id = 1; id <= zuGame::kCrewCount; ++id) {
        const auto name = static_cast<zuGame::CrewNameDef>(id);
        if (zuGame::CrewHomePosition(name) != at) continue;
        home = id;
        EXPECT_TRUE(id == 2 || zuGame::CharacterManager::GetCrew(name) == nullptr)
            << "the home of crew " << id << ", who has joined";
        EXPECT_EQ(joined->skeletonAnimation()->sortingOrder(), zuGame::CrewHomeOrderInLayer(name));
    }
    EXPECT_NE(home, 0) << "crew 2 stands at no home";
    EXPECT_NE(home, 2);
    // It walks back to that home from wherever it is dragged.
    joined->transform()->SetPosition(at + engine::Vector3{0.5f, 0.3f, 0});
    joined->RequestReturn();
    RunSeconds(2);
    EXPECT_EQ(joined->transform()->position(), at);
}

const Case kCases[] = {{1, 0}, {1, 1}, {1, 5}, {1, 25}, {1500, 0}, {1500, 1}, {1500, 5}, {1500, 25}};

INSTANTIATE_TEST_SUITE_P(StagesAndTeams, BattleViewCaseTest, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<Case>& info) {
                             return "Stage" + std::to_string(info.param.stage) + "Crew" +
                                    std::to_string(info.param.crew);
                         });

}  // namespace
