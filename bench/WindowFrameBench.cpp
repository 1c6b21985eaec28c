// Drawn frames in a window of 750 x 1334 on SDL's software renderer, the window's framebuffer not
// accelerated (SDL_FRAMEBUFFER_ACCELERATION=0), as a returning player sees each screen: the battle
// with its HUD, each tab page, the shop, a dialog over a page. Each screen's game frame (floor 0)
// beside its floor (floor 1): the same frame's fills, copies, shapes and text drawn by a bare SDL2
// program in the same kind of window (BareFrame.h). CPU time a frame. BM_FirstWindowFrame: the
// first frame drawn in a fresh window (every texture made, every text set) against the bare
// program's first frame (its textures made, its text set with SDL2_ttf). Needs a display
// (scripts/bench-game runs these under a virtual one); without one they are skipped.
#include <SDL.h>
#include <SDL_ttf.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#if __has_include(<valgrind/callgrind.h>)
#include <valgrind/callgrind.h>
#else
#define CALLGRIND_TOGGLE_COLLECT
#endif

#include <cerrno>
#include <memory>
#include <string>
#include <utility>

#include "BareFrame.h"
#include "PlayingGame.h"
#include "engine/core/Resources.h"
#include "engine/render/Font.h"
#include "engine/render/ImageLibrary.h"
#include "engine/render/SdlRenderer.h"
#include "rules/GRCaptainModule.h"
#include "rules/GRInventory.h"
#include "rules/GRPlaylog.h"
#include "rules/GRStage.h"
#include "ui/kit/Taps.h"
#include "ui/menus/DialogMenuController.h"
#include "ui/menus/ShopMenuController.h"

namespace {

constexpr int kWidth = 750, kHeight = 1334;

enum Screen { kBattle, kCaptain, kCrew, kModule, kHyperCore, kCapsule, kShop, kDialog };

// A window with a software renderer; closed with it.
class Window {
public:
    explicit Window(benchmark::State& state) {
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
            state.SkipWithError(SDL_GetError());
            return;
        }
        m_video = true;
        m_window = SDL_CreateWindow("halvora bench", 0, 0, kWidth, kHeight, 0);
        if (m_window) m_renderer = SDL_CreateRenderer(m_window, -1, SDL_RENDERER_SOFTWARE);
        if (!m_renderer) state.SkipWithError(SDL_GetError());
    }
    ~Window() {
        if (m_renderer && !m_handedOver) SDL_DestroyRenderer(m_renderer);
        if (m_window) SDL_DestroyWindow(m_window);
        if (m_video) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    SDL_Renderer* renderer() const { return m_renderer; }
    // The game's renderer takes the SDL renderer and destroys it.
    SDL_Renderer* HandOver() {
        m_handedOver = true;
        return m_renderer;
    }

private:
    bool m_video = false;
    SDL_Window* m_window = nullptr;
    SDL_Renderer* m_renderer = nullptr;
    bool m_handedOver = false;
};

// The game's renderer, keeping what it was handed on a frame it is asked to record.
class RecordingRenderer final : public engine::Renderer {
public:
    RecordingRenderer(SDL_Renderer* renderer, std::string labelFontPath, bool draws = true)
        : m_inner(renderer), m_labelFontPath(std::move(labelFontPath)), m_draws(draws) {}
    engine::SdlRenderer& inner() { return m_inner; }
    void RecordNext(bare::Frame* into) { m_record = into; }
    void Render(const engine::DrawList& list, const engine::RenderView& view) override {
        if (m_record)
            *std::exchange(m_record, nullptr) =
                bare::Record(list, view, m_inner.outputWidth(), m_inner.outputHeight(), m_labelFontPath);
        if (m_draws) m_inner.Render(list, view);
    }

private:
    engine::SdlRenderer m_inner;
    std::string m_labelFontPath;
    bool m_draws;
    bare::Frame* m_record = nullptr;
};

// A returning player past every lesson, with minerals and batteries to spend.
void ReturningPlayer() {
    using zuGame::GRPlaylog;
    using Done = void (*)(bool);
    const Done lessons[] = {&GRPlaylog::doneEnemyTap,
                            &GRPlaylog::doneUFOTap,
                            &GRPlaylog::doneSpot,
                            &GRPlaylog::doneGuideSkillPoint,
                            &GRPlaylog::doneGuideModule,
                            &GRPlaylog::doneGuideMemory,
                            &GRPlaylog::doneGuideShipCommand,
                            &GRPlaylog::doneGuideMineralReward,
                            &GRPlaylog::doneGuideTapFever};
    for (Done done : lessons) done(true);
    // The main tab's lessons end once the play log shows each learned.
    GRPlaylog::maxCaptainLevel(2);
    GRPlaylog::maxCrewUnlockNum(1);
    GRPlaylog::collectHyperCoreNum(1);
    GRPlaylog::totalMemoryLevelupNum(1);
    GRPlaylog::clearMissionNum(1);
    // The module tab opens once there is a module.
    zuGame::GRCaptainModule::EquipModuleBlaster(
        zuGame::GRCaptainModule::AddModuleBlaster(zuGame::CaptainModuleNameDef::Blaster_000, 1));
    zuGame::GRInventory::SetMineral(1e6);
    zuGame::GRInventory::SetBattery(1500);
    zuGame::GRPlaylog::maxStageNo(1600);
    zuGame::GRStage::stageNo(12);
}

bool Open(PlayingGame& game, int screen, std::string& error) {
    static const char* const kTabs[] = {
        "", "FooterCaptain", "FooterCrew", "FooterModule", "FooterHyperCore", "FooterCapsule"};
    if (screen >= kCaptain && screen <= kCapsule)
        return zuGame::kit::Taps::TapAndStep(game.world(), kTabs[screen], 1.0f, &error);
    if (screen == kShop) zuGame::ShopMenuController::Show();
    if (screen == kDialog) {
        if (!zuGame::kit::Taps::TapAndStep(game.world(), "FooterCaptain", 1.0f, &error)) return false;
        auto dialog = zuGame::DialogMenuController::ShowDefaultDialog(
            nullptr, zuGame::DialogMenuController::PasuType::None, false);
        if (!dialog.tlMain) {
            error = "no dialog";
            return false;
        }
        dialog.tlMain->SetLabel("TL_SYSTEM_ERROR_001");
    }
    game.Step(60);
    return true;
}

// The game on `screen`, drawn into the window from then on through a recording renderer.
RecordingRenderer* DrawInto(PlayingGame& game, Window& window, bool draws = true) {
    auto font = engine::Resources::Load<engine::Font>("DejaVuSans");
    auto renderer = std::make_unique<RecordingRenderer>(window.HandOver(), font ? font->path() : "", draws);
    renderer->inner().SetLabelFont(font);
    RecordingRenderer* kept = renderer.get();
    game.world().SetRenderer(std::move(renderer));
    return kept;
}

void BM_WindowFrame(benchmark::State& state) {
    const int screen = static_cast<int>(state.range(0));
    const bool floor = state.range(1) != 0;
    Window gameWindow(state);
    if (!gameWindow.renderer()) return;
    bare::Frame frame;
    {
        PlayingGame game(state, ReturningPlayer, false);
        if (!game.ready()) return;
        std::string error;
        if (!Open(game, screen, error)) {
            state.SkipWithError(error.c_str());
            return;
        }
        RecordingRenderer* renderer = DrawInto(game, gameWindow);
        game.Step(30);
        renderer->RecordNext(&frame);
        game.Step();
        if (!floor) {
            for (auto _ : state) game.Step();
            return;
        }
    }
    Window floorWindow(state);
    if (!floorWindow.renderer()) return;
    bare::Program program(floorWindow.renderer(), frame);
    program.MakeTextures();
    program.Draw();
    for (auto _ : state) program.Draw();
}
BENCHMARK(BM_WindowFrame)
    ->ArgNames({"screen", "floor"})
    ->ArgsProduct({{kBattle, kCaptain, kCrew, kModule, kHyperCore, kCapsule, kShop, kDialog}, {0, 1}})
    ->Unit(benchmark::kMillisecond);

// The game's frame as the bare program draws it, recorded by a child process that plays the game
// without drawing it: the bare program's process never runs the game, so nothing of the game's
// warms the bare program's first drawing (the code and state of the libraries reading SVG and
// setting text, the pages of a heap the game has let go). False, with the benchmark skipped, when
// the child fails.
bool RecordInAnotherProcess(benchmark::State& state, bare::Frame& frame) {
    int fds[2];
    if (pipe(fds) != 0) {
        state.SkipWithError("no pipe");
        return false;
    }
    const pid_t child = fork();
    if (child < 0) {
        close(fds[0]);
        close(fds[1]);
        state.SkipWithError("no child process");
        return false;
    }
    if (child == 0) {
        close(fds[0]);
        bool written = false;
        {
            Window window(state);
            PlayingGame game(state, ReturningPlayer, false);
            if (window.renderer() && game.ready()) {
                RecordingRenderer* renderer = DrawInto(game, window, false);
                renderer->RecordNext(&frame);
                game.Step();
                game.world().SetRenderer(nullptr);
                const std::string bytes = bare::Serialise(frame);
                written = true;
                for (std::size_t at = 0; written && at < bytes.size();) {
                    const ssize_t n = write(fds[1], bytes.data() + at, bytes.size() - at);
                    written = n > 0;
                    at += n > 0 ? static_cast<std::size_t>(n) : 0;
                }
            }
        }
        close(fds[1]);
        // Nothing of the benchmark's own is left to run or flush in the child.
        _exit(written ? 0 : 1);
    }
    close(fds[1]);
    std::string bytes;
    char buffer[1 << 16];
    for (ssize_t n; (n = read(fds[0], buffer, sizeof buffer)) != 0;) {
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) break;
        bytes.append(buffer, static_cast<std::size_t>(n));
    }
    close(fds[0]);
    int status = 0;
    while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0 || !bare::Deserialise(bytes, frame)) {
        state.SkipWithError("the game's frame could not be recorded");
        return false;
    }
    return true;
}

// Pages the process has touched for the first time so far: much of a first frame's time goes on them.
long MinorFaults() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_minflt;
}

// The game's first frame in a fresh window, after its start-up; the game and the window are let go
// untimed. False when the benchmark is skipped.
bool GameFirstFrame(benchmark::State& state) {
    Window window(state);
    if (!window.renderer()) return false;
    PlayingGame game(state, ReturningPlayer, false);
    if (!game.ready()) return false;
    DrawInto(game, window);
    const long faults = MinorFaults();
    state.ResumeTiming();
    CALLGRIND_TOGGLE_COLLECT;
    game.Step();
    CALLGRIND_TOGGLE_COLLECT;
    state.PauseTiming();
    state.counters["faults"] = static_cast<double>(MinorFaults() - faults);
    return true;
}

// The bare program's first frame, of the game's frame recorded in another process, in a fresh window
// of its own; SDL2_ttf is started and SDL2_image opened first, as the game does at start-up.
bool BareFirstFrame(benchmark::State& state) {
    bare::Frame frame;
    if (!RecordInAnotherProcess(state, frame)) return false;
    Window window(state);
    if (!window.renderer()) return false;
    std::string error;
    if (TTF_Init() != 0 || !engine::Images(error)) {
        state.SkipWithError("SDL2_ttf or SDL2_image does not start");
        return false;
    }
    bare::Program program(window.renderer(), frame);
    const long faults = MinorFaults();
    state.ResumeTiming();
    CALLGRIND_TOGGLE_COLLECT;
    program.MakeTextures();
    program.Draw();
    CALLGRIND_TOGGLE_COLLECT;
    state.PauseTiming();
    state.counters["faults"] = static_cast<double>(MinorFaults() - faults);
    return true;
}

// The battle's first frame in a fresh window, one a process: a second in the same process would find
// the first's code, allocations and library state warm.
// Under `valgrind --tool=callgrind --collect-atstart=no` only the timed frame is counted.
void BM_FirstWindowFrame(benchmark::State& state) {
    const bool floor = state.range(0) != 0;
    for (auto _ : state) {
        state.PauseTiming();
        if (!(floor ? BareFirstFrame(state) : GameFirstFrame(state))) break;
        state.ResumeTiming();
    }
}
BENCHMARK(BM_FirstWindowFrame)
    ->ArgName("floor")
    ->Arg(0)
    ->Arg(1)
    ->Iterations(1)
    ->MeasureProcessCPUTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace
