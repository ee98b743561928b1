/*
 * Delivers touches to the UI's pointer handlers and collects the quads the UI draws. Update lays
 * out the canvases, then turns each touch into Down, Move or Up. Down picks the topmost graphic
 * and remembers the handler found at or above it; later moves and the release go to that same
 * handler, wherever the finger is. Picking and drawing walk the object tree in the same order, so
 * what is drawn last is hit first.
 */
#include "platform/ui/InputDispatcher.h"

#include <algorithm>

#include "platform/Engine.h"
#include "platform/input/Input.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/GroupFader.h"

namespace engine {
namespace {

Ref<InputDispatcher> gCurrent;

struct Pickable {
    Graphic* graphic;
    bool interactable;
};

// Walks a canvas in draw order, collecting what takes touches.
void CollectPickables(Transform& t, bool interactable, bool blocks, std::vector<Pickable>& out) {
    SceneObject& o = t.sceneObject();
    if (!o.activeInHierarchy()) return;
    // Faders are applied before any graphic is collected, so one covers the graphics on its own
    // object whatever the order of the components.
    for (auto& c : o.components()) {
        if (auto* g = dynamic_cast<GroupFader*>(c.get()); g && g->enabled()) {
            if (g->ignoreParentGroups) {
                interactable = g->interactable;
                blocks = g->blocksRaycasts;
            } else {
                interactable = interactable && g->interactable;
                blocks = blocks && g->blocksRaycasts;
            }
        }
    }
    if (blocks)
        for (auto& c : o.components())
            if (auto* g = dynamic_cast<Graphic*>(c.get()); g && g->enabled() && g->raycastTarget)
                out.push_back({g, interactable});
    // Children are visited even when touches are blocked here, since a fader below that ignores
    // its parents can let them through again.
    for (int i = 0; i < t.childCount(); ++i) CollectPickables(t.GetChild(i), interactable, blocks, out);
}

std::vector<Pickable>& Pickables() {
    static std::vector<Pickable> list;
    return list;
}

// The result points into the shared list and holds only until the next Pick, which clears it.
const Pickable* Pick(Vec2 screen) {
    auto& list = Pickables();
    list.clear();
    for (Canvas* c : Canvas::ActiveCanvases()) CollectPickables(c->transform(), true, true, list);
    // Backwards through the draw order, so the topmost graphic wins.
    for (auto it = list.rbegin(); it != list.rend(); ++it)
        if (it->graphic->rectTransform().ContainsScreenPoint(screen)) return &*it;
    return nullptr;
}

// The nearest enabled pointer handler at or above the graphic, up to its canvas.
Component* HandlerFor(Graphic& g) {
    for (Transform* t = &g.transform(); t; t = t->parent()) {
        for (auto& c : t->sceneObject().components())
            if (dynamic_cast<PointerHandler*>(c.get()) && c->isActiveAndEnabled()) return c.get();
        // Tested after the handlers, so one on the canvas object itself still counts.
        if (t->sceneObject().GetComponent<Canvas>()) break;
    }
    return nullptr;
}
}  // namespace

InputDispatcher* InputDispatcher::current() { return gCurrent.get(); }

namespace {
constexpr size_t kFingersHeld = 10;  // presses held at once that fit without growing the list
}  // namespace

void InputDispatcher::Awake() {
    // The first dispatcher to wake stays the current one while it exists.
    if (!gCurrent) gCurrent = Ref<InputDispatcher>(this);
    presses_.reserve(kFingersHeld);  // a first tap mid-game does not grow the list
}

Graphic* InputDispatcher::Raycast(Vec2 screen) {
    const Pickable* p = Pick(screen);
    return p ? p->graphic : nullptr;
}

// Goes by what was hit when the finger went down: a finger that slides off the UI still counts,
// one that slides onto it does not.
bool InputDispatcher::IsPointerOverUi(int fingerId) const {
    for (auto& p : presses_)
        if (p.active && p.fingerId == fingerId) return bool(p.hitGraphic);
    return false;
}

InputDispatcher::Press* InputDispatcher::Find(int fingerId) {
    for (auto& p : presses_)
        if (p.active && p.fingerId == fingerId) return &p;
    return nullptr;
}

void InputDispatcher::Down(int fingerId, Vec2 position) {
    // A finger that goes down twice without lifting has its old press canceled, which leaves one
    // active press per finger.
    if (Find(fingerId)) Up(fingerId, position, true);
    Press press;
    press.fingerId = fingerId;
    press.pressPosition = press.lastPosition = position;
    press.active = true;
    if (const Pickable* hit = Pick(position)) {
        press.hitGraphic = Ref<Component>(hit->graphic);
        // A hit that is not interactable keeps its graphic but gets no target: it still blocks
        // what lies behind and counts as UI.
        if (hit->interactable)
            if (Component* handler = HandlerFor(*hit->graphic)) press.target = Ref<Component>(handler);
    }
    // Listed before the handler runs, so that code called from it already finds this press.
    presses_.push_back(press);
    if (Component* target = press.target.get())
        dynamic_cast<PointerHandler*>(target)->OnPointerDown({fingerId, position, position, {0, 0}});
}

void InputDispatcher::Move(int fingerId, Vec2 position) {
    Press* p = Find(fingerId);
    if (!p || position == p->lastPosition) return;
    PointerEvent e{fingerId, position, p->pressPosition, position - p->lastPosition};
    // Stored before the call, because the handler may change the list that p points into. Each
    // drag carries only the step since the last one: x going 10, 14, 15 gives 4, then 1.
    p->lastPosition = position;
    if (Component* target = p->target.get()) dynamic_cast<PointerHandler*>(target)->OnDrag(e);
}

void InputDispatcher::Up(int fingerId, Vec2 position, bool canceled) {
    Press* p = Find(fingerId);
    if (!p) return;
    // The press is copied and taken off the list before any handler runs, so a handler that leads
    // back here for the same finger finds nothing to release twice.
    Press press = *p;
    p->active = false;
    presses_.erase(std::remove_if(presses_.begin(), presses_.end(), [](const Press& x) { return !x.active; }),
                   presses_.end());
    Component* target = press.target.get();
    if (!target) return;
    auto* handler = dynamic_cast<PointerHandler*>(target);
    PointerEvent e{fingerId, position, press.pressPosition, position - press.lastPosition};
    handler->OnPointerUp(e);
    if (canceled || !target->isActiveAndEnabled()) return;
    // A click: the finger lifts over the element it went down on.
    const Pickable* hit = Pick(position);
    // Handlers are compared, not graphics: going down on a button's label and lifting over its
    // background is still a click.
    if (hit && hit->interactable && HandlerFor(*hit->graphic) == target) handler->OnPointerClick(e);
}

void InputDispatcher::OnDisable() {
    // Switched off mid-press: the pressed elements let go without a click.
    auto presses = presses_;
    // Goes through the copy, as Up erases from presses_.
    for (auto& p : presses)
        if (p.active) Up(p.fingerId, p.lastPosition, true);
    presses_.clear();
}

void InputDispatcher::Update() {
    // Laid out before the touches are handled, so that hits are tested against this frame's
    // places.
    Canvas::RefreshAll();
    for (int i = 0; i < Input::touchCount(); ++i) {
        Touch t = Input::GetTouch(i);
        switch (t.phase) {
            case TouchPhase::Began: Down(t.fingerId, t.position); break;
            case TouchPhase::Moved:
            case TouchPhase::Stationary: Move(t.fingerId, t.position); break;
            case TouchPhase::Ended: Up(t.fingerId, t.position, false); break;
            case TouchPhase::Canceled: Up(t.fingerId, t.position, true); break;
        }
    }
}

namespace {
void Draw(Transform& t, float alpha, std::vector<UiQuad>& out) {
    SceneObject& o = t.sceneObject();
    if (!o.activeInHierarchy()) return;
    // Worked out before anything is emitted, so a fader also dims its own object: 0.5 under a
    // parent's 0.8 gives 0.4, or 0.5 if it ignores its parents.
    for (auto& c : o.components())
        if (auto* g = dynamic_cast<GroupFader*>(c.get()); g && g->enabled())
            alpha = g->ignoreParentGroups ? g->alpha : alpha * g->alpha;
    if (alpha <= 0.001f) return;  // nothing below can show
    for (auto& c : o.components())
        if (auto* g = dynamic_cast<Graphic*>(c.get()); g && g->enabled()) g->Emit(out, alpha);
    // Children come after their parent's graphics and so lie on top. CollectPickables must keep
    // the same order, or touches would land on something other than what is seen.
    for (int i = 0; i < t.childCount(); ++i) Draw(t.GetChild(i), alpha, out);
}
}  // namespace

// Canvases come lowest sorting order first, so the quads of higher ones are appended later.
void GatherUi(std::vector<UiQuad>& out) {
    for (Canvas* c : Canvas::ActiveCanvases()) {
        c->RefreshShown();  // hidden parts draw nothing, and the next frame's refresh places them
        Draw(c->transform(), 1, out);
    }
}

}  // namespace engine
