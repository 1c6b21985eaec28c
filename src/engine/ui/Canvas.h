#pragma once
// A canvas: the root of a UI tree laid out on the 750 x 1334 reference screen, scaled to the engine
// screen's height. Guarantees:
// - Drawn only while shown (active in the hierarchy and enabled): disabling the canvas switches
//   its drawing and its raycasting off without deactivating anything under it.
// - A world-space canvas (renderMode WorldSpace) is a rect of its own size delta about its pivot,
//   placed at its object's world position, kPixelsPerUnit canvas pixels to a world unit (times
//   its object's scale), seen through the main camera: HUD over bones and pick-ups moves with
//   them. It sorts among world items by (sortingLayer, sortingOrder); without a main camera it is
//   neither drawn nor hit. Its raycaster is still asked before the world's.
// - A screen canvas's items sort by (sortingOrder, sortingLayer), in front of every world item; within a
//   canvas, objects draw in hierarchy order (later siblings in front). A canvas under another
//   canvas draws its own subtree with its own order, and takes taps through its own raycaster;
//   it is shown only while every canvas above it is enabled.
// - The layout phase (kLayoutPhase, FrameSlot::Layout) sets every rect transform's rect() from
//   its anchors, pivot, anchored position, size delta and local scale (about the pivot); the
//   renderer and the canvas raycasters read that. Raycasts lay the tree out again first, so a
//   tap sees what the code above it set this frame. A pass runs only when something it reads
//   changed under its root canvas (the root's Transform::layoutVersion, the screen's size, a world
//   canvas's place on the screen); when only the place on the screen changed, it moves the screen
//   rectangles of what it laid out last and leaves the canvas rectangles; when the changes lie in one
//   part of the tree (a subtree, taken whole from a layout group's object), it lays out only that
//   part, from the frame its parent kept at the last pass. Rectangles that motion offsets moved since
//   count as changed there, so the rest stands exactly as a whole pass would set it (a debug build
//   checks each such pass against the whole one); a rect set by hand stays until a pass reaches it.
//   In a run that draws nothing (Engine::drawsFrames) the phase does not follow the camera: a world
//   canvas is laid out there only
//   when its tree changed, and its screen rectangles are brought up to date by Layout() (which the
//   raycasts and whoever reads them call first) or LayoutAll(); there the phase looks at no canvas
//   at all while no tree changed and no canvas came, went or was switched. The phase lays out only root
//   canvases that are shown, and leaves a disabled nested canvas's subtree until it is enabled again;
//   Layout() lays out hidden nested canvases too, for code that reads their rectangles. Layout groups place
//   their children in it (LayoutGroup.h), and wrapping labels get their rectangle's width.
#include <cstdint>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/DrawSource.h"
#include "engine/core/Math.h"

namespace engine {

class Camera;
class GameObject;
template <class T>
class ActiveSet;

class Canvas final : public Behaviour, public DrawSource {
public:
    static constexpr Vector2 kReferenceSize{750, 1334};
    static constexpr std::string_view kLayoutPhase = "ui.layout";
    static constexpr float kPixelsPerUnit = 100;
    enum class RenderMode { ScreenSpace, WorldSpace };

    Canvas();
    ~Canvas() override;

    int sortingOrder = 0;
    int sortingLayer = 0;
    // Read from the root canvas; a nested canvas lives in its root's space.
    RenderMode renderMode = RenderMode::ScreenSpace;

    bool IsShown() const;
    // Engine screen pixels per canvas pixel.
    static float scaleFactor();
    // The top-most canvas above (or this one).
    Canvas* rootCanvas();
    const Canvas* rootCanvas() const;

    // Lays out the whole tree of this canvas's root canvas, hidden nested canvases included.
    void Layout();
    // Lays out every shown root canvas, as the layout phase does when frames are drawn.
    static void LayoutAll();

    void SubmitDraw(DrawList& list) override;
    void OnEnable() override;
    void OnDisable() override;
    // Appends the objects with a hit target under the screen point, front-most first; nested
    // canvases are left to their own raycasters.
    void Raycast(Vector2 screen, std::vector<GameObject*>& hits);

private:
    // The active and enabled canvases.
    static ActiveSet<Canvas>& Active();
    // A root canvas's pass; hiddenToo takes in the subtrees of disabled nested canvases. `camera`
    // is the main camera, looked up once for all the world canvases of a layout phase.
    void Pass(bool hiddenToo, const Camera* camera);
    // A screen canvas's rectangle and placement follow from the screen's size alone: its last pass
    // still stands while its tree is unchanged on a screen of the same size. So does a world
    // canvas's unless its screen rectangles are to follow the camera (`followCamera`).
    bool StandsAsLaidOut(std::pair<int, int> screen, bool hiddenToo, bool followCamera) const;
    // The shown root canvases' passes; without `followCamera` a world canvas whose tree is unchanged
    // is left where its last pass placed it on the screen (the phase of a run that draws nothing:
    // only its drawing needs it to follow the camera, and other readers lay it out first).
    static void LayOutRoots(bool followCamera);

    // Raised as canvases are made, destroyed, enabled and disabled.
    static inline std::uint64_t s_canvasChanges = 0;

    // What the last pass read, and the number of the last pass that laid the tree out.
    bool m_laidOut = false;
    std::uint64_t m_layoutPass = 0;
    bool m_laidOutHidden = false;
    std::uint64_t m_laidOutVersion = 0;
    // Transform::moveClock at the last pass: motion offsets set since moved its rectangles.
    std::uint64_t m_laidOutMoves = 0;
    Rect m_laidOutRect;
    std::pair<Vector2, Vector2> m_laidOutPlacement;
    // The screen's size at the last pass as a screen canvas, else none.
    static constexpr std::pair kNoScreen{-1, -1};
    std::pair<int, int> m_laidOutScreen = kNoScreen;
    int m_slot = -1;
};

}  // namespace engine
