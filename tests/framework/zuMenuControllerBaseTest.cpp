// The menu stack: camera, ducking, back key, close-all and pop-in; and the menu registry.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "EngineFixture.h"
#include "LogCapture.h"
#include "engine/core/Camera.h"
#include "engine/core/PointerInput.h"
#include "engine/core/Time.h"
#include "framework/zuGuideServices.h"
#include "framework/zuMenuControllerBase.h"
#include "framework/zuMenuDatabaseManager.h"
#include "framework/zuSoundServices.h"

namespace {

using engine::GameObject;
using zuSystem::EaseType;
using zuSystem::zuMenuControllerBase;
using zuSystem::zuMenuDatabaseManager;
using zuSystem::zuSoundServices;

// Menus and sound write to this one list, so the order between a hide and a volume change can be
// checked. It points at the fixture's log, and is null outside a test.
std::vector<std::string>* g_log = nullptr;

// A menu that logs its hides; one with `refuse` set stays open (as a menu closing a sub-panel first).
class TestMenu : public zuMenuControllerBase {
public:
    bool refuse = false;
    void _Hide() override {
        // Logged before the base class acts, so a hide stands ahead of the "restore" it causes,
        // and a refused hide is logged too.
        g_log->push_back("hide " + gameObject()->name());
        if (!refuse) zuMenuControllerBase::_Hide();
    }
};

// Records the fades in place of playing sound. Only the BGM fade writes to the shared log, so one
// ducking appears there once although two volumes change.
class RecordingSound final : public zuSoundServices {
public:
    struct Fade {
        float volume, time;
        EaseType ease;
    };
    std::vector<Fade> bgm, sesub;
    void FadeMasterVolumeBGM(float _volume, float _fadeTime, EaseType _easeType) override {
        bgm.push_back({_volume, _fadeTime, _easeType});
        g_log->push_back(_volume < 1 ? "duck" : "restore");
    }
    void FadeMasterVolumeSESUB(float _volume, float _fadeTime, EaseType _easeType) override {
        sesub.push_back({_volume, _fadeTime, _easeType});
    }
};

class zuMenuControllerBaseTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        g_log = &log;
        zuSoundServices::Install(&sound);
        GameObject* registry = GameObject::Create("MenuDatabase");
        // Kept inactive until the camera is assigned, because the registry reads it on activation.
        registry->SetActive(false);
        camera = GameObject::Create("MenuCamera")->AddComponent<engine::Camera>();
        registry->AddComponent<zuMenuDatabaseManager>()->m_cameraMenu = camera;
        registry->SetActive(true);
        for (const char* name : {"A", "B", "C", "R"}) {
            GameObject* go = GameObject::Create(name);
            // Menus start hidden; showing one is what activates it.
            go->SetActive(false);
            menus[name] = go->AddComponent<TestMenu>();
        }
        menus["R"]->refuse = true;
    }
    void TearDown() override {
        // The engine goes first: destroying a shown menu can still fade the volumes, and that
        // writes through g_log.
        EngineFixture::TearDown();
        g_log = nullptr;
    }
    // "+X" shows X, "-X" hides X, "back" presses back, "all" closes all.
    void Run(const std::vector<std::string>& ops) {
        for (const std::string& op : ops) {
            if (op == "back")
                zuMenuControllerBase::OnBackMenu();
            else if (op == "all")
                zuMenuControllerBase::AllCloseMenu();
            else if (op[0] == '+')
                menus.at(op.substr(1))->_Show();
            else
                menus.at(op.substr(1))->_Hide();
        }
    }

    std::vector<std::string> log;
    RecordingSound sound;
    engine::Camera* camera = nullptr;
    std::map<std::string, TestMenu*> menus;
};

// Operations in the notation of Run(), then the stack depth, the camera state and the log expected
// after them.
struct StackCase {
    const char* name;
    std::vector<std::string> ops;
    int count;
    bool camera;
    std::vector<std::string> log;
};

// Showing A twice enters it once, so one hide empties the stack. Hiding B while only A is shown
// logs the call but leaves the count at 1 and restores nothing. With A, R, B stacked, closing all
// hides B, stops at R, which refuses, and never reaches A, so two menus remain.
TEST_F(zuMenuControllerBaseTest, StackDrivesCameraAndDucking) {
    const std::vector<StackCase> cases = {
        {"ShowTwiceThenOneHide", {"+A", "+A", "-A"}, 0, false, {"duck", "hide A", "restore"}},
        {"HideTheLastOfTwo", {"+A", "+B", "-B"}, 1, true, {"duck", "hide B"}},
        {"HideBothNewestFirst", {"+A", "+B", "-B", "-A"}, 0, false, {"duck", "hide B", "hide A", "restore"}},
        {"HideAMenuNotShown", {"+A", "-B"}, 1, true, {"duck", "hide B"}},
        {"CloseAllThree",
         {"+A", "+B", "+C", "all"},
         0,
         false,
         {"duck", "hide C", "hide B", "hide A", "restore"}},
        {"CloseAllStopsAtARefusal", {"+A", "+R", "+B", "all"}, 2, true, {"duck", "hide B", "hide R"}},
        {"CloseAllWithNoneShown", {"all"}, 0, false, {}},
    };
    for (const StackCase& c : cases) {
        SCOPED_TRACE(c.name);
        Run(c.ops);
        EXPECT_EQ(zuMenuControllerBase::drawMenuCount(), c.count);
        EXPECT_EQ(camera->enabled(), c.camera);
        EXPECT_EQ(zuMenuDatabaseManager::IsEnableMenuCamera(), c.camera);
        EXPECT_EQ(log, c.log);
        // Back to an empty stack for the next case.
        for (auto& [name, menu] : menus) menu->refuse = false;
        // Works only because the refusal was lifted just before; otherwise R would stay on the
        // stack into the next case.
        zuMenuControllerBase::AllCloseMenu();
        menus["R"]->refuse = true;
        // Cleared last, because the clean-up above logs hides and volume changes of its own.
        log.clear();
    }
}

TEST_F(zuMenuControllerBaseTest, ShownMenusAreActiveAndHiddenOnesNot) {
    // A lies below B, so this takes a menu out from under the top one.
    Run({"+A", "+B", "-A"});
    EXPECT_FALSE(menus["A"]->isShow());
    EXPECT_TRUE(menus["B"]->isShow());
    EXPECT_FALSE(menus["C"]->isShow());
}

TEST_F(zuMenuControllerBaseTest, DucksAtTheFirstMenuAndRestoresAtTheLast) {
    Run({"+A", "+B"});
    // The second menu adds no further fade; only the step from none to one ducks the volumes.
    ASSERT_EQ(sound.bgm.size(), 1u);
    ASSERT_EQ(sound.sesub.size(), 1u);
    EXPECT_FLOAT_EQ(sound.bgm[0].volume, 0.5f);
    EXPECT_FLOAT_EQ(sound.sesub[0].volume, 0.3f);
    for (const auto& f : {sound.bgm[0], sound.sesub[0]}) {
        EXPECT_FLOAT_EQ(f.time, 0.6f);
        EXPECT_EQ(f.ease, EaseType::linear);
    }
    Run({"-B", "-A"});
    // Again one more fade each: hiding B leaves A shown, and only hiding A restores the volumes,
    // in 0.5 s where the ducking took 0.6 s.
    ASSERT_EQ(sound.bgm.size(), 2u);
    ASSERT_EQ(sound.sesub.size(), 2u);
    for (const auto& f : {sound.bgm[1], sound.sesub[1]}) {
        EXPECT_FLOAT_EQ(f.volume, 1.0f);
        EXPECT_FLOAT_EQ(f.time, 0.5f);
        EXPECT_EQ(f.ease, EaseType::linear);
    }
}

// The boot's per-frame back-key step.
class BackKeyProbe : public engine::Behaviour {
public:
    // One answer for each frame in which the key went down; true means that a menu took the key.
    std::vector<bool> answers;
    void Update() override {
        if (engine::Input::GetKeyDown(engine::KeyCode::Escape))
            answers.push_back(zuMenuControllerBase::OnBackMenu());
    }
};

TEST_F(zuMenuControllerBaseTest, BackKeyClosesOnlyTheTopMenu) {
    auto* probe = GameObject::Create("Boot")->AddComponent<BackKeyProbe>();
    Run({"+A", "+B"});
    engine->pointerInput().KeyDown(engine::KeyCode::Escape);
    Step();
    EXPECT_TRUE(menus["A"]->isShow());
    EXPECT_FALSE(menus["B"]->isShow());
    // A frame without a new press. GetKeyDown holds for the frame of the press only, so A must
    // stay open.
    Step();
    EXPECT_TRUE(menus["A"]->isShow()) << "one press, one menu";
    engine->pointerInput().KeyDown(engine::KeyCode::Escape);
    Step();
    EXPECT_FALSE(menus["A"]->isShow());
    // The stack is empty by now, so this third press gives false.
    engine->pointerInput().KeyDown(engine::KeyCode::Escape);
    Step();
    EXPECT_EQ(probe->answers, (std::vector<bool>{true, true, false})) << "false tells the boot to quit";
}

TEST_F(zuMenuControllerBaseTest, PopInRunsOnUnscaledTimeWhilePaused) {
    GameObject* panel = GameObject::Create("Panel");
    TestMenu* menu = menus["A"];
    menu->m_tfShowScaleAnimation = panel->transform();
    // Scaled time stands still, so any movement below comes from unscaled time.
    engine::Time::SetTimeScale(0);
    menu->_Show();
    // The starting scale is set by _Show() itself, before any frame runs; otherwise the menu could
    // appear once at full size.
    EXPECT_FLOAT_EQ(panel->transform()->localScale().x, 0.93f);
    // Half of the 0.35 s pop-in. easeOutBack gives 1.0877 at one half, and 0.93 + 0.07 * 1.0877 =
    // 1.0061.
    Step(1, 0.175f);
    EXPECT_NEAR(panel->transform()->localScale().x, 1.0061f, 1e-4) << "easeOutBack overshoots";
    EXPECT_NEAR(menu->workScale().y, 1.0061f, 1e-4);
    Step(1, 0.175f);
    EXPECT_EQ(panel->transform()->localScale(), engine::Vector3::one());
    EXPECT_EQ(menu->aniScaleTime(), -1) << "finished";
}

TEST_F(zuMenuControllerBaseTest, MenuWithoutPopInShowsAtFullScale) {
    TestMenu* menu = menus["B"];
    menu->_Show();
    Step(1, 0.05f);
    EXPECT_EQ(menu->transform()->localScale(), engine::Vector3::one());
    // Without a target for the animation the timer stays at its idle value of -1.
    EXPECT_EQ(menu->aniScaleTime(), -1);
}

TEST_F(zuMenuControllerBaseTest, ADestroyedShownMenuLeavesTheStack) {
    Run({"+A", "+B"});
    // B is on top of the stack when it goes. It must take itself off, or the back key would next
    // reach a destroyed menu instead of A.
    engine::DestroyImmediate(menus["B"]->gameObject());
    EXPECT_EQ(zuMenuControllerBase::drawMenuCount(), 1);
    EXPECT_TRUE(zuMenuControllerBase::OnBackMenu());
    EXPECT_EQ(zuMenuControllerBase::drawMenuCount(), 0);
}

// Destroying the last shown menu is its leaving as a hide is: the camera goes off and the volumes
// come back; destroying one of several, or one not shown, changes neither.
TEST_F(zuMenuControllerBaseTest, DestroyingTheLastShownMenuRunsTheLastMenuSteps) {
    struct Case {
        const char* name;
        std::vector<std::string> shown;
        const char* destroyed;
        // Whether the menu is destroyed by the deferred Destroy and a step, or at once.
        bool deferred;
        bool camera;
        std::vector<std::string> log;
    };
    // No case logs a hide: destruction does not go through TestMenu::_Hide, yet the last menu
    // still brings "restore". In the last two cases a menu remains shown, so the camera stays on.
    const std::vector<Case> cases = {
        {"TheOnlyOneAtOnce", {"+A"}, "A", false, false, {"duck", "restore"}},
        {"TheOnlyOneAtTheEndOfTheFrame", {"+A"}, "A", true, false, {"duck", "restore"}},
        {"OneOfTwo", {"+A", "+B"}, "A", false, true, {"duck"}},
        {"OneNotShown", {"+A"}, "B", false, true, {"duck"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Run(c.shown);
        GameObject* go = menus.at(c.destroyed)->gameObject();
        if (c.deferred) {
            engine::Destroy(go);
            Step();
        } else {
            engine::DestroyImmediate(go);
        }
        EXPECT_EQ(camera->enabled(), c.camera);
        EXPECT_EQ(log, c.log);
        // A fresh menu in its place, and the stack emptied, for the next case.
        GameObject* fresh = GameObject::Create(c.destroyed);
        fresh->SetActive(false);
        // The pointer in the map refers to a destroyed menu until it is replaced here.
        menus[c.destroyed] = fresh->AddComponent<TestMenu>();
        zuMenuControllerBase::AllCloseMenu();
        log.clear();
    }
}

// Counts the calls that reach the installed service, so the share button can be tested without a
// dialog.
class RecordingGuide final : public zuSystem::zuGuideServices {
public:
    int shares = 0;
    void ShowDialogShareMenu() override { ++shares; }
};

TEST_F(zuMenuControllerBaseTest, ShareButtonOpensTheShareDialog) {
    menus["A"]->OnShareButton();  // the stand-in shows nothing
    RecordingGuide guide;
    zuSystem::zuGuideServices::Install(&guide);
    menus["A"]->OnShareButton();
    EXPECT_EQ(guide.shares, 1);
}

class zuMenuDatabaseManagerTest : public EngineFixture {};

// Adds nothing to the base; its type lets the test recognise a copy made from the WarpMenu
// template.
class NamedMenu : public zuMenuControllerBase {};

TEST_F(zuMenuDatabaseManagerTest, RegistersByNameSkippingBadEntriesAndMakesFreshCopies) {
    engine::Resources::RegisterTemplate("WarpMenu", [](GameObject& root) {
        root.AddComponent<NamedMenu>();
        root.transform()->SetLocalPosition({3, 4, 0});
    });
    // A template without a menu component still registers, because the template's name is the key.
    engine::Resources::RegisterTemplate("ShopMenu", [](GameObject&) {});
    auto load = [](const char* n) { return engine::Resources::Load<engine::ObjectTemplate>(n); };
    GameObject* canvasA = GameObject::Create("CanvasA");
    GameObject* canvasB = GameObject::Create("CanvasB");
    GameObject* registry = GameObject::Create("MenuDatabase");
    // The list is read on activation, so it has to be complete before the object is switched on.
    registry->SetActive(false);
    auto* db = registry->AddComponent<zuMenuDatabaseManager>();
    auto* camera = GameObject::Create("MenuCamera")->AddComponent<engine::Camera>();
    db->m_cameraMenu = camera;
    // The second entry has no template, and the third repeats a name under another canvas. Each
    // costs one error, and the fourth must register all the same.
    db->m_menuList = {{canvasA, load("WarpMenu")},
                      {canvasA, nullptr},
                      {canvasB, load("WarpMenu")},
                      {canvasB, load("ShopMenu")}};
    // Created before activation, since the errors are logged during it.
    LogCapture logs;
    registry->SetActive(true);
    EXPECT_EQ(logs.count(engine::LogLevel::Error), 2) << "the empty and the repeated entry";
    EXPECT_FALSE(camera->enabled()) << "the menu camera starts off";

    GameObject* first = zuMenuDatabaseManager::InstanceMenu("WarpMenu");
    GameObject* second = zuMenuDatabaseManager::InstanceMenu("WarpMenu");
    ASSERT_NE(first, nullptr);
    EXPECT_NE(first, second) << "nothing is cached";
    // The repeated entry would have put the copy under canvasB.
    EXPECT_EQ(first->transform()->parent(), canvasA->transform()) << "the first entry of a name holds";
    EXPECT_EQ(first->transform()->localPosition(), (engine::Vector3{3, 4, 0}));
    EXPECT_NE(first->GetComponent<NamedMenu>(), nullptr);
    ASSERT_NE(zuMenuDatabaseManager::InstanceMenu("ShopMenu"), nullptr) << "entries after a bad one register";
    EXPECT_EQ(zuMenuDatabaseManager::InstanceMenu("ShopMenu")->transform()->parent(), canvasB->transform());

    // Drops the two registration errors, so the count below covers the unknown name alone.
    logs.clear();
    EXPECT_EQ(zuMenuDatabaseManager::InstanceMenu("NoSuchMenu"), nullptr);
    EXPECT_EQ(logs.countAtLeast(engine::LogLevel::Debug), 0) << "an unknown name is not logged";
}

}  // namespace
