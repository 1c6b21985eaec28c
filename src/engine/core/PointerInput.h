#pragma once
// Turns raw pointer input into pointer events: enter/exit, down, up (to the pressed object),
// click (when released over the pressed object), drag begin/drag/drag end (to the nearest drag
// handler), drop, and the wheel's scroll (to the nearest scroll handler under the pointer). Raycasters are
// asked front to back and the first one with a hit decides: every UI raycaster (one per canvas, priority
// kUiPriority + the canvas's sort order) before every world raycaster (kWorldPriority and below: the built-in
// pointer hit areas, and world colliders added by the physics layer through AddRaycaster), so UI in front
// blocks the world behind it.
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/PointerEvents.h"

namespace engine {

// Escape is the device back key; the arrows and Return move and submit the UI selection.
enum class KeyCode { Escape, UpArrow, DownArrow, LeftArrow, RightArrow, Return };

class PointerRaycaster {
public:
    // Canvas sort orders stay within +-kUiPriority / 2, so the bands never meet.
    static constexpr int kUiPriority = 1 << 24;
    static constexpr int kWorldPriority = 0;

    virtual ~PointerRaycaster() = default;
    // Higher priorities are asked first; read at every query, so it may change. Equal priorities
    // are asked in the order they were added.
    virtual int priority() const = 0;
    // Appends the objects under the screen point, front-most first.
    virtual void Raycast(Vector2 screen, std::vector<GameObject*>& hits) = 0;
};

class PointerInput {
public:
    PointerInput();
    ~PointerInput();

    // Raw input, queued and handled in the input phase of the next frame.
    void PointerDown(Vector2 screen);
    void PointerMove(Vector2 screen);
    void PointerUp(Vector2 screen);
    void KeyDown(KeyCode key);
    // The wheel turned by `notches` (y above 0 away from the user, x to the right) with the pointer
    // at `screen`.
    void Scroll(Vector2 screen, Vector2 notches);
    // A tap: down and up at the same point within one frame.
    void Tap(Vector2 screen);

    // True during the frame whose input phase handled the key.
    bool GetKeyDown(KeyCode key) const;
    // Fingers on the screen: 1 while the pointer is pressed, else 0 (one pointer).
    int touchCount() const { return m_pressed ? 1 : 0; }

    // The raycaster must outlive its registration (remove it before it goes).
    void AddRaycaster(PointerRaycaster* raycaster);
    void RemoveRaycaster(PointerRaycaster* raycaster);
    // The front-most object under the screen point, or none.
    GameObject* RaycastFront(Vector2 screen);
    // Every object under the screen point, front-most first: the hits of every raycaster in order.
    void RaycastAll(Vector2 screen, std::vector<GameObject*>& hits);

    // The pointer is held down (a touch is on the screen), and where it is.
    bool isPressed() const { return m_pressed; }
    Vector2 position() const { return m_data.position; }

    void Process();

    // Movement in pixels before a press becomes a drag.
    static constexpr float kDragThreshold = 10.0f;

private:
    enum class Kind { Down, Move, Up, Key, Scroll };
    struct Raw {
        Kind kind;
        Vector2 position;
        KeyCode key;
        Vector2 notches = {};
    };
    void HandleDown(Vector2 p);
    void HandleMove(Vector2 p);
    void HandleUp(Vector2 p);
    void HandleScroll(Vector2 p, Vector2 notches);
    void UpdateHover(GameObject* hit);
    std::vector<PointerRaycaster*> RaycastOrder() const;

    std::vector<Raw> m_queue;
    std::vector<PointerRaycaster*> m_raycasters;
    std::vector<KeyCode> m_keysDown;
    PointerEventData m_data;
    bool m_pressed = false;
    std::unique_ptr<PointerRaycaster> m_worldRaycaster;
};

// Keys and touches of the current frame.
class Input {
public:
    static bool GetKeyDown(KeyCode key);
    // 1 while the pointer is held down, else 0 (one pointer, as one finger).
    static int touchCount();
    // The held pointer's position in screen pixels (the last one when none is held).
    static Vector2 touchPosition();
};

}  // namespace engine
