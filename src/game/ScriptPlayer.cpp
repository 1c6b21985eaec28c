/*
 * Replays an input script against the engine, one frame at a time. Play first carries a running
 * drag forward, then starts the commands that have come due, turning their positions into screen
 * points before they reach the pointer input. m_next is the first command not yet started, and
 * m_drag is the running drag or null. A failure ends the call with false and an error that names
 * the script's file and line.
 */
#include "game/ScriptPlayer.h"

#include <utility>

#include "engine/core/Camera.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/PointerInput.h"
#include "engine/core/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace zuGame {
namespace {

// Tells the two coordinate spaces apart: these kinds give positions on the reference screen, the
// other kinds with a position give them in the world.
bool IsUi(InputScript::Kind kind) {
    return kind == InputScript::Kind::TapUi || kind == InputScript::Kind::DragUi;
}

// The canvas an object is laid out by, or none.
engine::Canvas* CanvasAbove(engine::GameObject& go) {
    // Begins at the object itself and walks up, so the nearest canvas is found, be it the object's
    // own.
    for (engine::Transform* t = go.transform(); t; t = t->parent())
        if (auto* canvas = t->gameObject()->GetComponent<engine::Canvas>()) return canvas;
    return nullptr;
}

}  // namespace

ScriptPlayer::ScriptPlayer(engine::Engine& engine, InputScript script)
    : m_engine(engine), m_script(std::move(script)) {}

std::string ScriptPlayer::At(const InputScript::Command& c) const {
    return m_script.fileName() + ":" + std::to_string(c.line) + ": ";
}

bool ScriptPlayer::Play(std::int64_t frame, std::string& error) {
    // Comes before the new commands, so that a drag ending on this frame is released before
    // another command touches the pointer.
    if (!PlayDrag(frame, error)) return false;
    const auto& commands = m_script.commands();
    // Stops at the first command still ahead, so the script must be sorted by frame. Commands from
    // skipped frames start late rather than being lost, and m_next moves on even when a command
    // fails.
    while (m_next < commands.size() && commands[m_next].frame <= frame)
        if (!Start(commands[m_next++], error)) return false;
    return true;
}

bool ScriptPlayer::PlayDrag(std::int64_t frame, std::string& error) {
    if (!m_drag) return true;
    const InputScript::Command& c = *m_drag;
    // A drag that starts at frame 100 and lasts 10 frames is halfway at 105, and at 110 it reaches
    // its end and is released.
    const double t = static_cast<double>(frame - c.frame) / static_cast<double>(c.frames);
    const engine::Vector2 at = c.from + (c.to - c.from) * static_cast<float>(t);
    engine::Vector2 screen;
    // Converted anew on each frame, so a drag in world coordinates keeps to its path even while
    // the camera moves.
    if (!ToScreen(c, at, screen, error)) return false;
    engine::PointerInput& input = m_engine.pointerInput();
    input.PointerMove(screen);
    if (frame >= c.frame + c.frames) {
        input.PointerUp(screen);
        m_drag = nullptr;
    }
    return true;
}

bool ScriptPlayer::Start(const InputScript::Command& c, std::string& error) {
    engine::PointerInput& input = m_engine.pointerInput();
    engine::Vector2 screen;
    switch (c.kind) {
        case InputScript::Kind::TapWorld:
        case InputScript::Kind::TapUi:
            if (!ToScreen(c, c.from, screen, error)) return false;
            input.Tap(screen);
            return true;
        case InputScript::Kind::TapObject:
            if (!ObjectCentre(c, screen, error)) return false;
            input.Tap(screen);
            return true;
        case InputScript::Kind::DragWorld:
        case InputScript::Kind::DragUi:
            if (!ToScreen(c, c.from, screen, error)) return false;
            input.PointerDown(screen);
            // Points at the command inside the script, so the command list must stay unchanged
            // while the drag runs. The moves begin with the next call of Play.
            m_drag = &c;
            return true;
        case InputScript::Kind::Back:
            input.KeyDown(engine::KeyCode::Escape);
            return true;
        case InputScript::Kind::Pause:
        case InputScript::Kind::Resume:
            m_engine.SetApplicationPaused(c.kind == InputScript::Kind::Pause);
            return true;
        case InputScript::Kind::Quit:
            m_engine.RequestQuit();
            return true;
    }
    // Each kind listed above returns by itself; a value outside them is passed over as a success.
    return true;
}

bool ScriptPlayer::ToScreen(const InputScript::Command& c, engine::Vector2 at, engine::Vector2& screen,
                            std::string& error) const {
    // With a scale factor of 1.5 the script's (200, 400) becomes (300, 600) on the screen. No
    // camera is needed for this.
    if (IsUi(c.kind)) {
        // The canvases scale the reference screen by the screen's height.
        screen = at * engine::Canvas::scaleFactor();
        return true;
    }
    const engine::Camera* camera = engine::Camera::main();
    if (!camera) {
        error = At(c) + "there is no main camera to place a world position with";
        return false;
    }
    screen = camera->WorldToScreenPoint(engine::Vector3(at)).xy();
    return true;
}

bool ScriptPlayer::ObjectCentre(const InputScript::Command& c, engine::Vector2& screen,
                                std::string& error) const {
    engine::GameObject* found = nullptr;
    int count = 0;
    // Objects about to be destroyed don't count, so one that is being replaced under the same name
    // is no obstacle. The count goes on past the first match so that the error can give the
    // number.
    m_engine.ForEachObject(false, [&](engine::GameObject* go) {
        if (go->name() != c.name || go->IsPendingDestroy()) return;
        if (!found) found = go;
        ++count;
    });
    // An ambiguous name is refused rather than resolved to whichever object comes first.
    if (count != 1) {
        error = At(c) + (count == 0 ? "no active object is named '" + c.name + "'"
                                    : std::to_string(count) + " active objects are named '" + c.name + "'");
        return false;
    }
    if (auto* rt = found->GetComponent<engine::RectTransform>()) {
        // Laid out now, so a tap on the first frame or after a change sees where it is.
        if (engine::Canvas* canvas = CanvasAbove(*found)) canvas->Layout();
        const engine::Rect r = rt->screenRect();
        screen = {r.x + r.width / 2, r.y + r.height / 2};
        return true;
    }
    const engine::Camera* camera = engine::Camera::main();
    if (!camera) {
        error = At(c) + "there is no main camera to find '" + c.name + "' on the screen with";
        return false;
    }
    // This is the object's own position, which need not be the middle of what it draws.
    screen = camera->WorldToScreenPoint(found->transform()->position()).xy();
    return true;
}

}  // namespace zuGame
