/*
 * Runs short text scripts through the parser, the script player and the frame loop, and checks
 * what the game objects receive and on which frame. Probe components write to one log owned by the
 * fixture, so comparing it with an expected list checks the events, their frames and their order
 * together. A test builds its objects first and then calls Run, which plays the text until the
 * script quits, a command fails or the frame limit is reached. A parse error and a failed command
 * come back alike, as false with the error text filled in.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "CheckoutOptions.h"
#include "engine/core/Camera.h"
#include "engine/core/PointerEvents.h"
#include "engine/core/PointerInput.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/ui/UiFixture.h"
#include "game/CommandLine.h"
#include "game/FrameLoop.h"
#include "game/InputScript.h"
#include "game/ScriptPlayer.h"

namespace {
using engine::GameObject;
using Log = std::vector<std::string>;

std::string Frame() {
    return std::to_string(engine::Time::frameCount()) + " ";
}

// Logs "<frame> <object> <event>" for taps and drags.
class Probe final : public engine::Behaviour,
                    public engine::IPointerClickHandler,
                    public engine::IBeginDragHandler,
                    public engine::IDragHandler,
                    public engine::IEndDragHandler {
public:
    // Must be set before the first event arrives, because Add writes through it without a check;
    // Listen does this as it adds the probe.
    Log* log = nullptr;
    int drags = 0;
    engine::Vector2 last;

    void OnPointerClick(engine::PointerEventData&) override { Add("click"); }
    void OnBeginDrag(engine::PointerEventData&) override { Add("begin drag"); }
    // Moves are counted rather than logged, so a drag leaves just its begin and end lines in the
    // log.
    void OnDrag(engine::PointerEventData&) override { ++drags; }
    void OnEndDrag(engine::PointerEventData& data) override {
        last = data.position;
        Add("end drag");
    }

private:
    void Add(const std::string& what) { log->push_back(Frame() + name() + " " + what); }
};

// Logs the back key and application pause, and counts frames.
class AppProbe final : public engine::Behaviour {
public:
    Log* log = nullptr;
    int updates = 0;

    // Polls the key on every frame, so a press that stayed down for two updates would be logged
    // twice.
    void Update() override {
        ++updates;
        if (engine::Input::GetKeyDown(engine::KeyCode::Escape)) log->push_back(Frame() + "back");
    }
    void OnApplicationPause(bool paused) override { log->push_back(Frame() + (paused ? "pause" : "resume")); }
};

class ScriptPlayerTest : public UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        GameObject* camera = GameObject::Create("Main Camera");
        camera->SetTag("MainCamera");
        camera->AddComponent<engine::Camera>();
        app = GameObject::Create("app")->AddComponent<AppProbe>();
        app->log = &log;
    }
    Probe* Collider(const std::string& name, engine::Vector3 at) {
        GameObject* go = GameObject::Create(name);
        go->transform()->SetPosition(at);
        go->AddComponent<engine::BoxCollider2D>();
        return Listen(go);
    }
    // Works for canvas elements and world objects alike, which lets one log hold the order of
    // events between the two.
    Probe* Listen(GameObject* go) {
        auto* probe = go->AddComponent<Probe>();
        probe->log = &log;
        return probe;
    }
    // Runs the script as the program does, for at most `frames` frames.
    bool Run(const std::string& text, std::int64_t frames, std::string& error) {
        // The name given here is the one error messages start with, as in "play.txt:2: ...".
        auto script = zuGame::InputScript::Parse(text, "play.txt", error);
        if (!script) return false;
        zuGame::ScriptPlayer player(*engine, std::move(*script));
        zuGame::CommandLine options = CheckoutOptions();
        options.frames = frames;
        return zuGame::FrameLoop(*engine, options, nullptr, &player).Run(error);
    }

    Log log;
    AppProbe* app = nullptr;
};

TEST_F(ScriptPlayerTest, TapsAndDragsReachWorldCollidersAndUiAtTheirFrames) {
    Collider("ufo", {1, 2, 0});
    Probe* stone = Collider("stone", {-2, -3, 0});
    engine::Canvas* canvas = MakeCanvas("hud");
    Listen(Element("button", canvas->gameObject(), {600, 1200}, {100, 60}));
    Listen(Element("icon", canvas->gameObject(), {100, 100}, {40, 40}));
    std::string error;
    ASSERT_TRUE(
        Run("1 tap world 1 2\n"
            "1 tap ui 620 1210\n"
            "3 tap object icon\n"
            "3 tap object ufo\n"
            "4 tap world 4 4\n"
            "5 drag world -2 -3 2 -3 4\n",
            20, error))
        << error;
    // The tap at 4 4 meets no object and leaves no line. The drag presses on frame 5 but begins
    // with its first move, on frame 6.
    EXPECT_EQ(log, (Log{"1 ufo click", "1 button click", "3 icon click", "3 ufo click", "6 stone begin drag",
                        "9 stone end drag"}));
    // Moves on frames 6 to 9, the last one at the end point (100 pixels a unit from the centre).
    EXPECT_EQ(stone->drags, 4);
    // The end point 2 -3 in pixels from the centre of a 750 by 1334 screen: x is 375 + 2 * 100 =
    // 575 and y is 667 - 3 * 100 = 367.
    EXPECT_FLOAT_EQ(stone->last.x, 375 + 200);
    EXPECT_FLOAT_EQ(stone->last.y, 667 - 300);
}

TEST_F(ScriptPlayerTest, UiPositionsAreOnTheReferenceScreenWhateverTheScreenSize) {
    // Half the reference size each way, so 620 1210 in the script lands on pixel 310 605; taken as
    // raw pixels it would lie off the screen.
    engine->SetScreenSize(375, 667);
    engine::Canvas* canvas = MakeCanvas("hud");
    Listen(Element("button", canvas->gameObject(), {600, 1200}, {100, 60}));
    std::string error;
    ASSERT_TRUE(Run("1 tap ui 620 1210\n2 tap ui 300 300\n3 tap object button\n", 5, error)) << error;
    EXPECT_EQ(log, (Log{"1 button click", "3 button click"}));
}

TEST_F(ScriptPlayerTest, BackPauseResumeAndQuitReachTheGameAndQuitEndsTheRun) {
    std::string error;
    // The pause and resume written for frame 3 are logged with 2, since the frame count has not
    // yet moved on when they arrive.
    ASSERT_TRUE(Run("2 back\n3 pause\n3 resume\n7 quit\n", 100, error)) << error;
    // Pause and resume reach the game before their frame's steps, as the window's focus changes do.
    EXPECT_EQ(log, (Log{"2 back", "2 pause", "2 resume"}));
    // The quit's frame still runs, then the loop ends.
    EXPECT_EQ(engine::Time::frameCount(), 7);
    // One update per frame, the quit's own included, and far short of the limit of 100.
    EXPECT_EQ(app->updates, 7);
}

TEST_F(ScriptPlayerTest, ANamedObjectThatIsNotThereOrNotAloneFailsTheRunAtItsLine) {
    Collider("twin", {0, 0, 0});
    Collider("twin", {1, 0, 0});
    GameObject::Create("asleep")->SetActive(false);
    const std::vector<std::pair<std::string, std::string>> cases{
        {"2 tap object nobody", "play.txt:2: no active object is named 'nobody'"},
        {"2 tap object asleep", "play.txt:2: no active object is named 'asleep'"},
        {"2 tap object twin", "play.txt:2: 2 active objects are named 'twin'"},
    };
    // The cases share one engine and the objects made above, while each Run gets a new player.
    for (const auto& [text, says] : cases) {
        std::string error;
        EXPECT_FALSE(Run("# first\n" + text, 100, error)) << text;
        EXPECT_EQ(error, says);
    }
}

}  // namespace
