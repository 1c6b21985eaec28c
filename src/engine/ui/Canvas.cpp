#include "engine/ui/Canvas.h"

#include <algorithm>
#include <bit>
#include <cassert>
#include <cstdint>
#include <string>
#include <utility>

#include "engine/core/ActiveSet.h"
#include "engine/core/Camera.h"
#include "engine/core/DrawList.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RichTextLabel.h"

namespace engine {
namespace {

// Canvas pixels as a parent's local scales place them: p * scale + offset.
struct Placement {
    Vector2 scale{1, 1};
    Vector2 offset;

    Vector2 Apply(Vector2 p) const { return {p.x * scale.x + offset.x, p.y * scale.y + offset.y}; }
    Rect Apply(Rect r) const {
        const Vector2 a = Apply(Vector2{r.x, r.y}), b = Apply(Vector2{r.x + r.width, r.y + r.height});
        return {std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)};
    }
    // This placement after scaling by `k` about `pivot`.
    Placement ScaledAbout(Vector2 pivot, Vector2 k) const {
        return {{k.x * scale.x, k.y * scale.y},
                {pivot.x * (1 - k.x) * scale.x + offset.x, pivot.y * (1 - k.y) * scale.y + offset.y}};
    }
    bool operator==(const Placement&) const = default;
};

Rect Intersect(Rect a, Rect b) {
    const float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    const float x1 = std::min(a.x + a.width, b.x + b.width), y1 = std::min(a.y + a.height, b.y + b.height);
    return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

bool Contains(Rect r, Vector2 p) {
    return p.x >= r.x && p.x <= r.x + r.width && p.y >= r.y && p.y <= r.y + r.height;
}

void LayOut(GameObject& go, Rect parent, const Placement& placement, const Placement& toScreen,
            bool hiddenToo, std::uint64_t pass) {
    RectTransform* rt = nullptr;
    LayoutGroup* group = nullptr;
    RichTextLabel* label = nullptr;
    for (const auto& c : go.components()) {
        if (c->IsExactly<RectTransform>()) {
            rt = static_cast<RectTransform*>(c.get());
        } else if (c->IsExactly<RichTextLabel>()) {
            if (!label) label = static_cast<RichTextLabel*>(c.get());
        } else if (!hiddenToo && c->IsExactly<Canvas>() && !static_cast<const Canvas*>(c.get())->enabled()) {
            // A hidden nested canvas may wait: enabling it tells the layout.
            return;
        } else if (!group && c->laidOut() && !c->IsExactly<LayoutElement>()) {
            // Only laid-out components can be groups: the failing casts of every other component
            // of a label's object were a good part of a pass.
            group = dynamic_cast<LayoutGroup*>(c.get());
        }
    }
    Rect own = parent;
    Placement inner = placement;
    if (rt) {
        if (group && !group->isActiveAndEnabled()) group = nullptr;
        if (group) group->FitContent(*rt);
        own = rt->RectIn(parent);
        if (group) group->Arrange({own.width, own.height});
        if (label) label->SetWrapWidth(own.width);
        const Vector3 k = go.transform()->localScale();
        const Vector2 pivot{own.x + own.width * rt->pivot().x, own.y + own.height * rt->pivot().y};
        inner = placement.ScaledAbout(pivot, {k.x, k.y});
        const Rect placed = inner.Apply(own);
        rt->SetLaidOut(placed, toScreen.Apply(placed), pass);
        rt->SetLaidOutScales(placement.scale, toScreen.scale);
        rt->SetInnerFrame({own, inner.scale, inner.offset});
    }
    const auto& children = go.transform()->children();
    for (std::size_t i = 0; i < children.size(); ++i) {
        GameObject* child = children[i]->gameObject();
        if (child->activeInHierarchy()) LayOut(*child, own, inner, toScreen, hiddenToo, pass);
    }
}

// The root of the smallest subtree under `root` that holds every change since a pass after which
// the tree stood at versions `laid` and `moved`; none when that is the whole tree. A layout group's
// object is taken in whole, as it places its children by what they need.
const Transform* ChangedPart(const Transform& root, std::uint64_t laid, std::uint64_t moved) {
    auto under = [&](const Transform& t) { return t.layoutVersion() > laid || t.movedVersion() > moved; };
    auto itself = [&](const Transform& t) {
        return t.ownLayoutVersion() > laid || t.ownMovedVersion() > moved;
    };
    const Transform* at = &root;
    while (!itself(*at)) {
        // Below two changed children, or none (one went), the change is this node's.
        const Transform* next = nullptr;
        int changed = 0;
        for (const Transform* child : at->children())
            if (under(*child)) {
                next = child;
                ++changed;
            }
        if (changed != 1) break;
        at = next;
    }
    while (at != &root && at->parent()->gameObject()->GetComponent<LayoutGroup>()) at = at->parent();
    return at == &root ? nullptr : at;
}

// Lays out `part` of the tree of `root` as pass `pass` did, which laid the whole tree out in
// `canvasRect` through `toScreen`: in the frame its nearest laid-out parent kept. False, with
// nothing done, when the pass would not reach it as it stands or left no frame to start from.
bool LayOutPart(const Transform& root, const Transform& part, Rect canvasRect, const Placement& toScreen,
                bool hiddenToo, std::uint64_t pass) {
    Rect parent = canvasRect;
    Placement placement;
    bool framed = false;
    for (const Transform* t = part.parent(); t != &root; t = t->parent()) {
        const GameObject& go = *t->gameObject();
        if (!go.activeInHierarchy()) return false;
        for (const auto& c : go.components()) {
            if (!hiddenToo && c->IsExactly<Canvas>() && !static_cast<const Canvas*>(c.get())->enabled())
                return false;
            if (framed || !c->IsExactly<RectTransform>()) continue;
            const auto* rt = static_cast<const RectTransform*>(c.get());
            if (rt->laidOutBy() != pass) return false;
            parent = rt->innerFrame().rect;
            placement = {rt->innerFrame().scale, rt->innerFrame().offset};
            framed = true;
        }
    }
    GameObject& go = *part.gameObject();
    if (go.activeInHierarchy()) LayOut(go, parent, placement, toScreen, hiddenToo, pass);
    return true;
}

#ifndef NDEBUG
// Checks a pass of part of the tree under `go` against the whole pass `pass`, run over what the part's
// pass left: it must find nothing to change in what it laid out before. Rectangles other code set
// by hand stay as they are.
void CheckAgainstWholePass(GameObject& go, Rect canvasRect, const Placement& toScreen, bool hiddenToo,
                           std::uint64_t pass) {
    struct Kept {
        RectTransform* rt;
        Rect rect, screenRect;
        Vector2 canvasScale, screenScale;
        RectTransform::InnerFrame frame;
        std::uint64_t laidOutBy;
    };
    auto keep = [](RectTransform* rt) {
        return Kept{rt,
                    rt->rect(),
                    rt->screenRect(),
                    rt->canvasScale(),
                    rt->screenScale(),
                    rt->innerFrame(),
                    rt->laidOutBy()};
    };
    auto bits = [](const Kept& k) {
        std::vector<std::uint32_t> out;
        for (float v : {k.rect.x,        k.rect.y,        k.rect.width,       k.rect.height,
                        k.screenRect.x,  k.screenRect.y,  k.screenRect.width, k.screenRect.height,
                        k.canvasScale.x, k.canvasScale.y, k.screenScale.x,    k.screenScale.y,
                        k.frame.rect.x,  k.frame.rect.y,  k.frame.rect.width, k.frame.rect.height,
                        k.frame.scale.x, k.frame.scale.y, k.frame.offset.x,   k.frame.offset.y})
            out.push_back(std::bit_cast<std::uint32_t>(v));
        return out;
    };
    std::vector<Kept> before;
    for (RectTransform* rt : go.GetComponentsInChildren<RectTransform>(true)) before.push_back(keep(rt));
    for (Transform* child : go.transform()->children())
        if (child->gameObject()->activeInHierarchy())
            LayOut(*child->gameObject(), canvasRect, Placement{}, toScreen, hiddenToo, pass);
    for (const Kept& k : before) {
        if (k.laidOutBy == pass) {
            assert(bits(keep(k.rt)) == bits(k) && "a part's pass laid out what the whole pass would not");
            continue;
        }
        k.rt->SetLaidOut(k.rect, k.screenRect, k.laidOutBy);
        k.rt->SetLaidOutScales(k.canvasScale, k.screenScale);
        k.rt->SetInnerFrame(k.frame);
    }
}
#endif

bool MapChildrenToScreen(GameObject& go, const Placement& toScreen, bool hiddenToo, std::uint64_t pass);

// Places on the screen anew, through `toScreen`, the canvas rectangles that pass `pass` laid out,
// visiting what LayOut visits. False at a rect transform that pass did not lay out: a subtree that
// came in without telling the layout, which needs the whole pass.
bool MapToScreen(GameObject& go, const Placement& toScreen, bool hiddenToo, std::uint64_t pass) {
    RectTransform* rt = nullptr;
    for (const auto& c : go.components()) {
        if (c->IsExactly<RectTransform>())
            rt = static_cast<RectTransform*>(c.get());
        else if (!hiddenToo && c->IsExactly<Canvas>() && !static_cast<const Canvas*>(c.get())->enabled())
            return true;
    }
    if (rt) {
        if (rt->laidOutBy() != pass) return false;
        rt->SetLaidOut(rt->rect(), toScreen.Apply(rt->rect()), pass);
        rt->SetLaidOutScales(rt->canvasScale(), toScreen.scale);
    }
    return MapChildrenToScreen(go, toScreen, hiddenToo, pass);
}

bool MapChildrenToScreen(GameObject& go, const Placement& toScreen, bool hiddenToo, std::uint64_t pass) {
    const auto& children = go.transform()->children();
    for (std::size_t i = 0; i < children.size(); ++i) {
        GameObject* child = children[i]->gameObject();
        if (child->activeInHierarchy() && !MapToScreen(*child, toScreen, hiddenToo, pass)) return false;
    }
    return true;
}

// The canvas's own objects in hierarchy order, with the clip of the masks above each; nested
// canvases are skipped (they walk their own).
template <class F>
void Walk(GameObject& go, const Canvas& canvas, bool clipped, Rect clip, F&& visit) {
    if (!go.activeInHierarchy() || go.IsPendingDestroy()) return;
    if (auto* nested = go.GetComponent<Canvas>(); nested && nested != &canvas) return;
    if (go.GetComponent<RectMask>())
        if (auto* rt = go.GetComponent<RectTransform>()) {
            clip = clipped ? Intersect(clip, rt->screenRect()) : rt->screenRect();
            clipped = true;
        }
    visit(go, clipped, clip);
    const auto& children = go.transform()->children();
    for (std::size_t i = 0; i < children.size(); ++i)
        Walk(*children[i]->gameObject(), canvas, clipped, clip, visit);
}

bool Shows(const Behaviour* b) {
    return b && b->isActiveAndEnabled() && !b->IsPendingDestroy();
}

// The screen rectangle of a label's text, placed in its rect by its alignment.
Rect TextRect(const RichTextLabel& label, const RectTransform& rt) {
    const Rect r = rt.screenRect();
    const Rect canvasRect = rt.rect();
    // The label's text scales with the rect's placement as its rect does.
    const float k = canvasRect.width > 0 ? r.width / canvasRect.width : Canvas::scaleFactor();
    const Rect placed = label.PlaceIn({0, 0, r.width / k, r.height / k});
    return {r.x + placed.x * k, r.y + placed.y * k, placed.width * k, placed.height * k};
}

// What the last walk of the shown root canvases found. Another walk would find the same, and so
// has nothing to do, while no tree told its layout anything (the layout clock), no canvas came, went
// or was switched on or off, the screen kept its size, no world canvas waited for a camera, and none
// of the canvases it found nested under another moved in the hierarchy (which touches their placement).
struct WalkRecord {
    struct Nested {
        const Transform* transform;
        std::uint64_t stamp;
    };
    bool valid = false;
    std::uint64_t layoutClock = 0;
    std::uint64_t canvasChanges = 0;
    std::pair<int, int> screen;
    std::vector<Nested> nested;

    bool Stands(std::uint64_t changes, std::pair<int, int> now) const {
        if (!valid || layoutClock != Transform::layoutClock() || canvasChanges != changes || screen != now)
            return false;
        for (const Nested& n : nested)
            if (n.transform->PlacedSince(n.stamp)) return false;
        return true;
    }
};

WalkRecord& LastWalk() {
    static WalkRecord record;
    return record;
}

}  // namespace

ActiveSet<Canvas>& Canvas::Active() {
    static ActiveSet<Canvas> canvases;
    return canvases;
}

Canvas::Canvas() {
    // A canvas above a nested one makes it a root canvas no more.
    ++s_canvasChanges;
    FramePhases& phases = Engine::Current().phases();
    if (!phases.Has(kLayoutPhase))
        phases.Add(FrameSlot::Layout, std::string(kLayoutPhase),
                   [] { LayOutRoots(Engine::Current().drawsFrames()); });
}

Canvas::~Canvas() {
    Active().Leave(m_slot);
    ++s_canvasChanges;
}

void Canvas::OnEnable() {
    Active().Join(this, m_slot);
    ++s_canvasChanges;
    transform()->TouchLayout();
}

void Canvas::OnDisable() {
    Active().Leave(m_slot);
    ++s_canvasChanges;
    transform()->TouchLayout();
}

bool Canvas::IsShown() const {
    if (rootCanvas()->renderMode == RenderMode::WorldSpace && !Camera::main()) return false;
    if (!Shows(this) || gameObject()->IsPendingDestroy()) return false;
    // A disabled canvas hides the canvases nested in it too.
    for (const Transform* t = transform()->parent(); t; t = t->parent())
        if (const auto* above = t->gameObject()->GetComponent<Canvas>(); above && !above->enabled())
            return false;
    return true;
}

float Canvas::scaleFactor() {
    return static_cast<float>(Engine::Current().screenHeight()) / kReferenceSize.y;
}

Canvas* Canvas::rootCanvas() {
    return const_cast<Canvas*>(std::as_const(*this).rootCanvas());
}

const Canvas* Canvas::rootCanvas() const {
    const Canvas* root = this;
    for (Transform* t = transform()->parent(); t; t = t->parent())
        if (auto* above = t->gameObject()->GetComponent<Canvas>()) root = above;
    return root;
}

void Canvas::Layout() {
    rootCanvas()->Pass(true, Camera::main());
}

bool Canvas::StandsAsLaidOut(std::pair<int, int> screen, bool hiddenToo, bool followCamera) const {
    if (!m_laidOut || m_laidOutVersion != transform()->layoutVersion() || (hiddenToo && !m_laidOutHidden))
        return false;
    return renderMode == RenderMode::ScreenSpace ? m_laidOutScreen == screen : !followCamera;
}

void Canvas::Pass(bool hiddenToo, const Camera* camera) {
    const Engine& engine = Engine::Current();
    const std::pair screen{engine.screenWidth(), engine.screenHeight()};
    if (StandsAsLaidOut(screen, hiddenToo, true)) return;
    const bool sameTree = m_laidOut && m_laidOutVersion == transform()->layoutVersion();
    GameObject& go = *gameObject();
    auto* rt = go.GetComponent<RectTransform>();
    Rect canvasRect;
    Placement toScreen;
    if (renderMode == RenderMode::WorldSpace) {
        if (!camera) return;
        const Vector2 size = rt ? rt->sizeDelta() : kReferenceSize;
        const Vector2 pivot = rt ? rt->pivot() : Vector2{0.5f, 0.5f};
        canvasRect = {0, 0, size.x, size.y};
        // Canvas pixels to world to screen is affine for the orthographic camera: found from two points.
        const Transform::WorldPlacement placed = transform()->worldPlacement();
        const Vector3 origin = placed.position, scale = placed.scale;
        auto toWorld = [&](Vector2 p) {
            return Vector3{origin.x + (p.x - pivot.x * size.x) * scale.x / kPixelsPerUnit,
                           origin.y + (p.y - pivot.y * size.y) * scale.y / kPixelsPerUnit, origin.z};
        };
        const Vector2 far{std::max(size.x, 1.0f), std::max(size.y, 1.0f)};
        const Vector3 corners[2] = {toWorld({0, 0}), toWorld(far)};
        Vector3 onScreen[2];
        camera->WorldToScreenPoints(corners, onScreen);
        const Vector2 a = onScreen[0].xy(), b = onScreen[1].xy();
        toScreen = {{(b.x - a.x) / far.x, (b.y - a.y) / far.y}, a};
    } else {
        const float s = scaleFactor();
        canvasRect = {0, 0, static_cast<float>(screen.first) / s, kReferenceSize.y};
        toScreen = {{s, s}, {}};
    }
    const std::pair placement{toScreen.scale, toScreen.offset};
    if (sameTree && m_laidOutRect == canvasRect) {
        // Nothing it reads changed since its last pass: its rectangles stand.
        if (m_laidOutPlacement == placement && (m_laidOutHidden || !hiddenToo)) return;
        // Only its place on the screen changed (a world canvas as the camera moves): the canvas
        // rectangles stand, and only their screen rectangles move.
        if (m_laidOutHidden == hiddenToo && (!rt || rt->laidOutBy() == m_layoutPass) &&
            MapChildrenToScreen(go, toScreen, hiddenToo, m_layoutPass)) {
            if (rt) rt->SetLaidOut(canvasRect, toScreen.Apply(canvasRect), m_layoutPass);
            m_laidOutPlacement = placement;
            m_laidOutScreen = renderMode == RenderMode::ScreenSpace ? screen : kNoScreen;
            return;
        }
    }
    // Only part of the tree changed (a moved or resized element): that part is laid out again alone,
    // as the whole pass would lay it out, and the rest stands as that pass would set it.
    if (m_laidOut && !sameTree && m_laidOutRect == canvasRect && m_laidOutPlacement == placement &&
        m_laidOutHidden == hiddenToo && (!rt || rt->laidOutBy() == m_layoutPass))
        if (const Transform* part = ChangedPart(*transform(), m_laidOutVersion, m_laidOutMoves);
            part && LayOutPart(*transform(), *part, canvasRect, toScreen, hiddenToo, m_layoutPass)) {
#ifndef NDEBUG
            CheckAgainstWholePass(go, canvasRect, toScreen, hiddenToo, m_layoutPass);
#endif
            m_laidOutVersion = transform()->layoutVersion();
            m_laidOutMoves = Transform::moveClock();
            return;
        }
    static std::uint64_t passes = 0;
    const std::uint64_t pass = ++passes;
    if (rt) rt->SetLaidOut(canvasRect, toScreen.Apply(canvasRect), pass);
    const auto& children = go.transform()->children();
    for (std::size_t i = 0; i < children.size(); ++i)
        if (children[i]->gameObject()->activeInHierarchy())
            LayOut(*children[i]->gameObject(), canvasRect, Placement{}, toScreen, hiddenToo, pass);
    // Taken after the pass, so what its groups set in it does not count as a change.
    m_laidOut = true;
    m_layoutPass = pass;
    m_laidOutHidden = hiddenToo;
    m_laidOutVersion = transform()->layoutVersion();
    m_laidOutMoves = Transform::moveClock();
    m_laidOutRect = canvasRect;
    m_laidOutPlacement = placement;
    m_laidOutScreen = renderMode == RenderMode::ScreenSpace ? screen : kNoScreen;
}

void Canvas::LayoutAll() {
    LayOutRoots(true);
}

void Canvas::LayOutRoots(bool followCamera) {
    // Over the active and enabled canvases only: most of a scene's are off. The root canvases' trees
    // are apart, so the order of their passes does not matter. A hidden root canvas waits; what
    // changed under it meanwhile shows in its version.
    // Looked up once: every rising damage number is a world canvas of its own.
    const Camera* camera = nullptr;
    bool cameraFound = false;
    const Engine& engine = Engine::Current();
    const std::pair screen{engine.screenWidth(), engine.screenHeight()};
    WalkRecord& walked = LastWalk();
    // Most frames of a run that draws nothing: no canvas needs a look.
    if (!followCamera && walked.Stands(s_canvasChanges, screen)) return;
    walked.valid = true;
    walked.canvasChanges = s_canvasChanges;
    walked.screen = screen;
    walked.nested.clear();
    Active().ForEach([&](Canvas& canvas) {
        // Most canvases of a frame: nothing to do whether the canvas is still a root or not, so
        // neither the walk up to its root nor the pass's set-up is needed.
        if (canvas.StandsAsLaidOut(screen, false, followCamera)) return;
        // A root canvas is shown as IsShown says, with no canvas above to look at: one walk up,
        // which ends at the first canvas above a nested one.
        for (const Transform* t = canvas.transform()->parent(); t; t = t->parent())
            if (t->gameObject()->GetComponent<Canvas>()) {
                walked.nested.push_back({canvas.transform(), canvas.transform()->worldPlacement().stamp});
                return;
            }
        if (canvas.renderMode == RenderMode::WorldSpace) {
            if (!cameraFound) {
                camera = Camera::main();
                cameraFound = true;
            }
            if (!camera) {
                walked.valid = false;
                return;
            }
        }
        if (!canvas.IsPendingDestroy() && !canvas.gameObject()->IsPendingDestroy())
            canvas.Pass(false, camera);
    });
    // Taken after the passes: what their groups set does not count as a change.
    walked.layoutClock = Transform::layoutClock();
}

void Canvas::SubmitDraw(DrawList& list) {
    if (!IsShown()) return;
    const bool inWorld = rootCanvas()->renderMode == RenderMode::WorldSpace;
    Walk(*gameObject(), *this, false, Rect{}, [&](GameObject& go, bool clipped, Rect clip) {
        const auto* rt = go.GetComponent<RectTransform>();
        if (!rt) return;
        DrawItem item;
        item.space = DrawSpace::Screen;
        item.canvasOrder = inWorld ? kWorldCanvasOrder : sortingOrder;
        item.sortingLayer = sortingLayer;
        item.orderInLayer = inWorld ? sortingOrder : 0;
        item.clipped = clipped;
        item.clip = clip;
        for (const auto& c : go.components()) {
            if (auto* image = dynamic_cast<const Image*>(c.get()); image && Shows(image)) {
                item.kind = DrawKind::Sprite;
                item.rect = rt->screenRect();
                item.color = image->color;
                item.sprite = image->sprite.get();
                item.fill = image->fill();
                if (!item.sprite) item.kind = DrawKind::Rect;
                list.Add(item);
            } else if (auto* label = dynamic_cast<const RichTextLabel*>(c.get()); label && Shows(label)) {
                item.kind = DrawKind::Text;
                item.rect = TextRect(*label, *rt);
                item.color = label->color();
                item.text = label;
                item.sprite = nullptr;
                item.fill = {};
                list.Add(item);
            }
        }
    });
}

void Canvas::Raycast(Vector2 screen, std::vector<GameObject*>& hits) {
    if (!IsShown()) return;
    Layout();
    std::vector<GameObject*> found;
    Walk(*gameObject(), *this, false, Rect{}, [&](GameObject& go, bool clipped, Rect clip) {
        const auto* rt = go.GetComponent<RectTransform>();
        if (!rt || (clipped && !Contains(clip, screen))) return;
        for (const auto& c : go.components()) {
            const auto* image = dynamic_cast<const Image*>(c.get());
            const auto* label = dynamic_cast<const RichTextLabel*>(c.get());
            const bool target =
                (image && image->raycastTarget && Shows(image) && Contains(rt->screenRect(), screen)) ||
                (label && label->raycastTarget && Shows(label) && Contains(TextRect(*label, *rt), screen));
            if (target) {
                found.push_back(&go);
                return;
            }
        }
    });
    hits.insert(hits.end(), found.rbegin(), found.rend());
}

}  // namespace engine
