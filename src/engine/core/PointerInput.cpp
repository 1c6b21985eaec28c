/*
 * Queues raw pointer, key and wheel input and turns it into handler calls in Process. An event's
 * point is resolved to the front object by RaycastFront, HandlerOf climbs from there to the
 * nearest object that handles the event, and Execute calls its handlers. m_data carries hover,
 * press and drag from one event to the next: HandleDown fills in the press, HandleMove may turn it
 * into a drag, and HandleUp ends both.
 */
#include "engine/core/PointerInput.h"

#include <algorithm>
#include <memory>
#include <string_view>

#include "engine/core/CallbackGuard.h"
#include "engine/core/Camera.h"
#include "engine/core/Engine.h"
#include "engine/core/PointerHitArea.h"

namespace engine {
namespace {

// The world's hit areas, behind every UI raycaster.
class WorldHitAreaRaycaster final : public PointerRaycaster {
public:
    int priority() const override { return kWorldPriority; }
    void Raycast(Vector2 screen, std::vector<GameObject*>& hits) override {
        Camera* camera = Camera::main();
        if (!camera) return;
        const Vector2 world = camera->ScreenToWorldPoint(Vector3(screen)).xy();
        std::vector<PointerHitArea*> found;
        Engine::Current().ForEachObject(false, [&](GameObject* go) {
            if (auto* area = go->GetComponent<PointerHitArea>(); area && area->ContainsWorldPoint(world))
                found.push_back(area);
        });
        // The walk yields areas in no depth order, so they are sorted front to back here; areas
        // equal in both order and z keep the order of the walk.
        std::stable_sort(found.begin(), found.end(), [](const PointerHitArea* a, const PointerHitArea* b) {
            if (a->sortingOrder != b->sortingOrder) return a->sortingOrder > b->sortingOrder;
            return a->transform()->position().z < b->transform()->position().z;
        });
        for (auto* area : found) hits.push_back(area->gameObject());
    }
};

// Active, enabled, and neither it nor its object being destroyed.
bool Receives(const Component& c) {
    if (c.IsPendingDestroy() || c.gameObject()->IsPendingDestroy()) return false;
    // A component with no Behaviour side has no enabled state to test, so it receives unless it is
    // being destroyed.
    const Behaviour* b = c.behaviour();
    return !b || b->isActiveAndEnabled();
}

// The nearest object, from `go` up through its parents, with an active handler of kind I.
template <class I>
GameObject* HandlerOf(GameObject* go) {
    for (Transform* t = go ? go->transform() : nullptr; t; t = t->parent()) {
        for (const auto& c : t->gameObject()->components()) {
            // The handler interfaces are not derived from Component, so only a dynamic_cast can
            // find them. A disabled handler does not stop the search; it goes on to the parents.
            if (dynamic_cast<I*>(c.get()) && Receives(*c)) return t->gameObject();
        }
    }
    return nullptr;
}

// Runs `call` on every active handler of kind I on the object itself; `operation` names it if it throws.
template <class I, class F>
void Execute(GameObject* go, std::string_view operation, F&& call) {
    if (!go) return;
    Ref<GameObject> alive(go);
    // Handlers may add or remove components or destroy the object, so the loop goes by index,
    // reads the size afresh and stops once `alive` reads as none.
    for (std::size_t i = 0; alive && i < go->components().size(); ++i) {
        Component* c = go->components()[i].get();
        if (auto* handler = dynamic_cast<I*>(c); handler && Receives(*c))
            CallbackGuard::Run(c, operation, [&] { call(*handler); });
    }
}

}  // namespace

bool PointerHitArea::ContainsWorldPoint(Vector2 world) const {
    const Vector3 centre = transform()->position();
    const Vector3 scale = transform()->lossyScale();
    // The absolute value keeps a mirrored object tappable: size 2 at scale -3 gives a half width
    // of 3. The edges count as inside.
    const float halfW = std::abs(size.x * scale.x) / 2, halfH = std::abs(size.y * scale.y) / 2;
    return world.x >= centre.x - halfW && world.x <= centre.x + halfW && world.y >= centre.y - halfH &&
           world.y <= centre.y + halfH;
}

PointerInput::PointerInput() : m_worldRaycaster(std::make_unique<WorldHitAreaRaycaster>()) {
    // Registered first, so a raycaster added later with the same priority is asked after it.
    AddRaycaster(m_worldRaycaster.get());
}
PointerInput::~PointerInput() = default;

void PointerInput::PointerDown(Vector2 screen) {
    // The key is only a filler here; Process reads it for Kind::Key alone.
    m_queue.push_back({Kind::Down, screen, KeyCode::Escape});
}
void PointerInput::PointerMove(Vector2 screen) {
    m_queue.push_back({Kind::Move, screen, KeyCode::Escape});
}
void PointerInput::PointerUp(Vector2 screen) {
    m_queue.push_back({Kind::Up, screen, KeyCode::Escape});
}
void PointerInput::KeyDown(KeyCode key) {
    m_queue.push_back({Kind::Key, {}, key});
}
void PointerInput::Scroll(Vector2 screen, Vector2 notches) {
    m_queue.push_back({Kind::Scroll, screen, KeyCode::Escape, notches});
}
void PointerInput::Tap(Vector2 screen) {
    PointerDown(screen);
    PointerUp(screen);
}

bool PointerInput::GetKeyDown(KeyCode key) const {
    return std::find(m_keysDown.begin(), m_keysDown.end(), key) != m_keysDown.end();
}

// Like the two below, asks the engine that is current at the time of the call.
bool Input::GetKeyDown(KeyCode key) {
    return Engine::Current().pointerInput().GetKeyDown(key);
}

int Input::touchCount() {
    return Engine::Current().pointerInput().touchCount();
}

Vector2 Input::touchPosition() {
    return Engine::Current().pointerInput().position();
}

void PointerInput::AddRaycaster(PointerRaycaster* raycaster) {
    // Adding a raycaster twice has no effect, so its hits are not reported double.
    if (std::find(m_raycasters.begin(), m_raycasters.end(), raycaster) == m_raycasters.end())
        m_raycasters.push_back(raycaster);
}

void PointerInput::RemoveRaycaster(PointerRaycaster* raycaster) {
    std::erase(m_raycasters, raycaster);
}

// A copy: a raycaster's owner may be removed while it is asked.
std::vector<PointerRaycaster*> PointerInput::RaycastOrder() const {
    std::vector<PointerRaycaster*> order = m_raycasters;
    std::stable_sort(order.begin(), order.end(), [](const PointerRaycaster* a, const PointerRaycaster* b) {
        return a->priority() > b->priority();
    });
    return order;
}

GameObject* PointerInput::RaycastFront(Vector2 screen) {
    std::vector<GameObject*> hits;
    for (auto* raycaster : RaycastOrder()) {
        // An earlier raycaster in this loop may have caused this one's removal. Only the pointer
        // value is compared, so one that is gone is not touched.
        if (std::find(m_raycasters.begin(), m_raycasters.end(), raycaster) == m_raycasters.end()) continue;
        raycaster->Raycast(screen, hits);
        if (!hits.empty()) return hits.front();
    }
    return nullptr;
}

void PointerInput::RaycastAll(Vector2 screen, std::vector<GameObject*>& hits) {
    for (auto* raycaster : RaycastOrder()) {
        if (std::find(m_raycasters.begin(), m_raycasters.end(), raycaster) == m_raycasters.end()) continue;
        raycaster->Raycast(screen, hits);
    }
}

void PointerInput::Process() {
    // Keys last from one Process to the next, which is what makes GetKeyDown true for a single
    // frame.
    m_keysDown.clear();
    // Input queued by a handler during this pass is kept for the next one.
    auto queue = std::move(m_queue);
    m_queue.clear();
    bool moved = false;
    for (const Raw& raw : queue) {
        // Keys and the wheel do not count, since they leave the hover of a held pointer as it was.
        moved = moved || raw.kind == Kind::Down || raw.kind == Kind::Move || raw.kind == Kind::Up;
        switch (raw.kind) {
            case Kind::Down:
                HandleDown(raw.position);
                break;
            case Kind::Move:
                HandleMove(raw.position);
                break;
            case Kind::Up:
                HandleUp(raw.position);
                break;
            case Kind::Key:
                m_keysDown.push_back(raw.key);
                break;
            case Kind::Scroll:
                HandleScroll(raw.position, raw.notches);
                break;
        }
    }
    // What lies under a finger held still changes when the UI moves or shrinks under it (a
    // pressed button): enter and exit follow each frame, as they do for a moving finger.
    if (m_pressed && !moved) UpdateHover(RaycastFront(m_data.position));
}

void PointerInput::UpdateHover(GameObject* hit) {
    // A hovered object that has since been destroyed reads as none and gets no exit event.
    GameObject* previous = m_data.pointerEnter.get();
    if (previous == hit) return;
    // Set before the calls, so the exit handler already sees the new object in pointerEnter. Since
    // HandlerOf climbs, moving between two children of one handling parent sends that parent an
    // exit and then an enter.
    m_data.pointerEnter = hit;
    Execute<IPointerExitHandler>(HandlerOf<IPointerExitHandler>(previous), "OnPointerExit",
                                 [&](IPointerExitHandler& h) { h.OnPointerExit(m_data); });
    Execute<IPointerEnterHandler>(HandlerOf<IPointerEnterHandler>(hit), "OnPointerEnter",
                                  [&](IPointerEnterHandler& h) { h.OnPointerEnter(m_data); });
}

void PointerInput::HandleDown(Vector2 p) {
    // A second press without a release first ends the old one where the pointer was last seen.
    if (m_pressed) HandleUp(m_data.position);
    // Must come before the position is overwritten, or the delta would be zero.
    m_data.delta = p - m_data.position;
    m_data.position = m_data.pressPosition = p;
    m_data.used = false;
    m_data.dragging = false;
    GameObject* hit = RaycastFront(p);
    UpdateHover(hit);
    m_pressed = true;
    m_data.rawPointerPress = hit;
    GameObject* downHandler = HandlerOf<IPointerDownHandler>(hit);
    Execute<IPointerDownHandler>(downHandler, "OnPointerDown",
                                 [&](IPointerDownHandler& h) { h.OnPointerDown(m_data); });
    // Without a down handler the nearest click handler takes the press, so a click-only object
    // still works. If a child handles down and only its parent handles clicks, the child takes the
    // press and no click follows.
    m_data.pointerPress = downHandler ? downHandler : HandlerOf<IPointerClickHandler>(hit);
    m_data.pointerDrag = HandlerOf<IDragHandler>(hit);
    Execute<IInitializePotentialDragHandler>(
        m_data.pointerDrag.get(), "OnInitializePotentialDrag",
        [&](IInitializePotentialDragHandler& h) { h.OnInitializePotentialDrag(m_data); });
}

void PointerInput::HandleMove(Vector2 p) {
    m_data.delta = p - m_data.position;
    m_data.position = p;
    UpdateHover(RaycastFront(p));
    // Hover is followed with or without a press; the rest needs a press whose drag handler still
    // exists.
    if (!m_pressed || !m_data.pointerDrag) return;
    // Measured from the press point, not from the last move, so slow movement adds up: from (100,
    // 100) to (106, 108) is exactly 10 and starts the drag. That same move then also sends the
    // first OnDrag.
    if (!m_data.dragging && (p - m_data.pressPosition).Magnitude() >= kDragThreshold) {
        m_data.dragging = true;
        Execute<IBeginDragHandler>(m_data.pointerDrag.get(), "OnBeginDrag",
                                   [&](IBeginDragHandler& h) { h.OnBeginDrag(m_data); });
    }
    if (m_data.dragging)
        Execute<IDragHandler>(m_data.pointerDrag.get(), "OnDrag", [&](IDragHandler& h) { h.OnDrag(m_data); });
}

void PointerInput::HandleUp(Vector2 p) {
    if (!m_pressed) return;
    // A still finger's hover follows what came or went under it since the last frame, as on every
    // frame it is held, so the lift is judged against what it now lies on.
    if (p != m_data.position)
        HandleMove(p);
    else
        UpdateHover(RaycastFront(p));
    // Cleared only after the final move, because HandleMove drags only while pressed, and before
    // the handlers below, which thus see the pointer as up.
    m_pressed = false;
    // Cast again, because the hover and drag handlers just run may have changed what lies here.
    GameObject* hit = RaycastFront(p);
    GameObject* pressed = m_data.pointerPress.get();
    Execute<IPointerUpHandler>(pressed, "OnPointerUp", [&](IPointerUpHandler& h) { h.OnPointerUp(m_data); });
    // The release need not hit the same object as the press: letting go over a label inside a
    // button climbs to the button and still clicks it. A press that became a drag gives no click.
    if (pressed && HandlerOf<IPointerClickHandler>(hit) == pressed && !m_data.dragging)
        Execute<IPointerClickHandler>(pressed, "OnPointerClick",
                                      [&](IPointerClickHandler& h) { h.OnPointerClick(m_data); });
    // Drop comes before the end of the drag, and both run while pointerDrag is still set, so a
    // drop handler can read what was dragged.
    if (m_data.dragging) {
        Execute<IDropHandler>(HandlerOf<IDropHandler>(hit), "OnDrop",
                              [&](IDropHandler& h) { h.OnDrop(m_data); });
        Execute<IEndDragHandler>(m_data.pointerDrag.get(), "OnEndDrag",
                                 [&](IEndDragHandler& h) { h.OnEndDrag(m_data); });
    }
    // Position and pointerEnter stay, for the next delta and the next exit event.
    m_data.dragging = false;
    m_data.pointerPress = nullptr;
    m_data.rawPointerPress = nullptr;
    m_data.pointerDrag = nullptr;
}

void PointerInput::HandleScroll(Vector2 p, Vector2 notches) {
    // The wheel's own event: it moves nothing of a press or drag in progress.
    PointerEventData data;
    data.position = data.pressPosition = p;
    data.scrollDelta = notches;
    GameObject* hit = RaycastFront(p);
    data.pointerEnter = hit;
    // With no scroll handler on the hit object or its parents, HandlerOf gives null and Execute
    // does nothing.
    Execute<IScrollHandler>(HandlerOf<IScrollHandler>(hit), "OnScroll",
                            [&](IScrollHandler& h) { h.OnScroll(data); });
}

}  // namespace engine
