// A headless run with a screenshot renders only the frame it saves, and that picture is the same
// pixels as the one of the same run rendering every frame (same seed and step): a new game's
// opening bounded by its frames, the same ended by its script's quit, a late-game save in play
// (written by halvora_makesave), that save sharing the screen (whose dialog shows the frame it read
// back) and with a combo fever forced on, as halvora_feverrun plays it. With HALVORA_SCREENSHOT_DIR set, each
// picture is kept there as screenshot-run-<case>.png.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <ostream>
#include <string>

#include "PlayFixture.h"
#include "ScratchDir.h"
#include "characters/combo/CrewComboAttack.h"
#include "engine/core/Random.h"
#include "engine/device/DataFolder.h"
#include "game/InputScript.h"
#include "game/ScriptPlayer.h"
#include "rules/GameUtility.h"

namespace {
namespace fs = std::filesystem;

struct RunCase {
    const char* name;
    bool lateSave;
    bool fever;
    int frames;
    // The script's quit on this frame ends the run (0: the frames bound it).
    int quitAt;
    // A tap on the share button on this frame (0: none): the dialog's preview shows the frame it
    // read back.
    int shareAt = 0;
};
void PrintTo(const RunCase& c, std::ostream* out) {
    *out << c.name;
}

std::string Bytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

class ScreenshotRunTest : public PlayFixture, public ::testing::WithParamInterface<RunCase> {
protected:
    static constexpr std::uint32_t kSeed = 1;

    // What a run saw, beside its picture.
    struct Seen {
        bool playing = false;
        std::int64_t feverFrames = 0;
        std::int64_t frames = 0;
    };

    // The save the run starts from into `folder`: a new game's (none) or the late game's.
    static void PrepareFolder(const fs::path& folder, const fs::path& lateSave) {
        fs::create_directories(folder);
        if (!lateSave.empty())
            for (const char* file : {"data.sav", "data.sav.bak"})
                fs::copy_file(lateSave / file, folder / file);
    }

    // The program's run on `folder`, rendering every frame or (as the program does) only the one it
    // saves as `picture`; a fresh engine and static state afterwards.
    Seen Play(const fs::path& folder, const fs::path& picture, bool everyFrame, const fs::path& script) {
        const RunCase& c = GetParam();
        engine::DataFolder::SetOverride(folder.string());
        engine::Random::InitState(kSeed);
        zuGame::GameUtility::FixStartSeed(kSeed);
        options.seed = kSeed;
        options.dt = 0.05f;
        options.frames = c.frames;
        options.screenshot = picture.string();
        Seen seen;
        std::string error;
        EXPECT_TRUE(zuGame::SetUpGame(*engine, options, false, error)) << error;
        if (everyFrame) engine->SetRenderEveryFrame(true);
        if (c.fever) {
            // halvora_feverrun's loop.
            while (engine::Time::frameCount() < c.frames) {
                seen.feverFrames += KeepFever();
                if (engine::Time::frameCount() + 1 >= c.frames) engine->RenderNextFrame();
                engine->Step(options.dt);
            }
        } else {
            std::optional<zuGame::ScriptPlayer> player;
            if (!script.empty()) {
                auto loaded = zuGame::InputScript::Load(script.string(), error);
                EXPECT_TRUE(loaded) << error;
                if (loaded) player.emplace(*engine, std::move(*loaded));
            }
            EXPECT_TRUE(zuGame::FrameLoop(*engine, options, nullptr, player ? &*player : nullptr).Run(error))
                << error;
        }
        seen.playing = Playing();
        seen.frames = engine::Time::frameCount();
        EXPECT_EQ(zuGame::EndGame(*engine, options, true), 0);
        TearDown();
        SetUp();
        return seen;
    }

    // The fever kept on and its bubbles answered, as halvora_feverrun does; true while it runs.
    static bool KeepFever() {
        zuGame::CrewComboAttack* combo = zuGame::CrewComboAttack::instance();
        if (!combo) return false;
        if (!zuGame::CrewComboAttack::IsCrewCombFever() && Playing()) combo->OnDebugCrewComboFever(true);
        if (!zuGame::CrewComboAttack::IsCrewCombFever()) return false;
        for (const auto& slot : combo->workVfxData())
            if (slot.busy && !slot.endCheck && slot.waitTap == 1)
                zuGame::CrewComboAttack::OnTouch(slot.idTarget);
        return true;
    }

    ScratchDir runs;
};

TEST_P(ScreenshotRunTest, TheLastFrameAloneGivesThePictureOfEveryFrameDrawn) {
    const RunCase& c = GetParam();
    fs::path lateSave;
    if (c.lateSave) {
        lateSave = runs.path() / "late";
        const std::string command = std::string(HALVORA_MAKESAVE) + " --data-dir '" + lateSave.string() +
                                    "' --assets '" HALVORA_SOURCE_DIR "/assets' >/dev/null";
        ASSERT_EQ(std::system(command.c_str()), 0) << command;
    }
    fs::path script;
    if (c.quitAt > 0 || c.shareAt > 0) {
        script = runs.path() / "script.txt";
        std::ofstream lines(script);
        if (c.shareAt > 0) lines << c.shareAt << " tap object HudShareButton\n";
        if (c.quitAt > 0) lines << c.quitAt << " quit\n";
    }
    PrepareFolder(runs.path() / "every", lateSave);
    PrepareFolder(runs.path() / "last", lateSave);
    const fs::path every = runs.path() / "every.png", last = runs.path() / "last.png";
    const Seen drawn = Play(runs.path() / "every", every, true, script);
    const Seen saved = Play(runs.path() / "last", last, false, script);

    EXPECT_EQ(drawn.frames, c.quitAt > 0 ? c.quitAt : c.frames);
    EXPECT_EQ(saved.frames, drawn.frames);
    EXPECT_EQ(saved.playing, drawn.playing);
    // The fever's enemies fall so fast that one may be down on the last frame.
    if (c.lateSave && !c.fever) {
        EXPECT_TRUE(drawn.playing) << "the late game is in play by the last frame";
    }
    EXPECT_EQ(saved.feverFrames, drawn.feverFrames);
    if (c.fever) {
        EXPECT_GT(drawn.feverFrames, c.frames / 2);
    }
    const std::string everyBytes = Bytes(every);
    ASSERT_FALSE(everyBytes.empty());
    EXPECT_TRUE(everyBytes == Bytes(last)) << "the pictures differ";
    if (const char* kept = std::getenv("HALVORA_SCREENSHOT_DIR"))
        fs::copy_file(last, fs::path(kept) / ("screenshot-run-" + std::string(c.name) + ".png"),
                      fs::copy_options::overwrite_existing);
}

INSTANTIATE_TEST_SUITE_P(Runs, ScreenshotRunTest,
                         ::testing::Values(RunCase{"NewGame", false, false, 300, 0},
                                           RunCase{"NewGameEndedByItsScript", false, false, 300, 240},
                                           RunCase{"LateGame", true, false, 200, 0},
                                           RunCase{"LateGameInFever", true, true, 200, 0},
                                           RunCase{"LateGameSharing", true, false, 200, 0, 180}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
