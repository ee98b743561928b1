#include "platform/ui/Canvas.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/Engine.h"
#include "platform/Screen.h"
#include "platform/ui/RectTransform.h"

namespace engine {

float Canvas::scaleFactor() const {
    float w = float(Screen::width()), h = float(Screen::height());
    float lw = std::log2(w / std::max(1.0f, referenceResolution.x));
    float lh = std::log2(h / std::max(1.0f, referenceResolution.y));
    return std::exp2(lw + (lh - lw) * Clamp01(matchWidthOrHeight));
}

Vec2 Canvas::size() const { return Vec2(float(Screen::width()), float(Screen::height())) / scaleFactor(); }

void Canvas::LiveChanged() {
    if (RectTransform* r = GetComponent<RectTransform>()) r->canvas_ = Ref<Canvas>(*this);
}

void Canvas::Awake() {
    if (!GetComponent<RectTransform>()) sceneObject().AddComponent<RectTransform>();
    Refresh();
}

namespace {
// Parents before children, each child placed in its parent's rectangle as worked out one level up (a
// rectangle depends on its parent's size only, so each one is computed once per pass). With `shownOnly`,
// switched-off children and what is below them are left as they are.
void LayoutTree(Transform& t, const UiRect* rect, bool shownOnly) {
    for (int i = 0; i < t.childCount(); ++i) {
        Transform& child = t.GetChild(i);
        if (shownOnly && !child.sceneObject().activeSelf()) continue;
        if (RectTransform* r = child.sceneObject().GetComponent<RectTransform>()) {
            UiRect own = r->LayoutIn(rect);
            LayoutTree(child, &own, shownOnly);
        } else {
            LayoutTree(child, nullptr, shownOnly);
        }
    }
}
}  // namespace

void Canvas::Refresh() { Layout(false); }

void Canvas::RefreshShown() { Layout(true); }

void Canvas::Layout(bool shownOnly) {
    float s = scaleFactor();
    RectTransform* root = GetComponent<RectTransform>();
    if (root) {
        root->anchorMin = root->anchorMax = {0.5f, 0.5f};
        root->pivot = {0.5f, 0.5f};
        root->sizeDelta = size();
    }
    // The root's rect is the screen divided by the scale; its pivot sits at the screen's centre. A canvas
    // is a root object.
    transform().SetLocalPosition(Vec3(float(Screen::width()) * 0.5f, float(Screen::height()) * 0.5f, 0));
    transform().SetLocalRotation(kIdentityQuat);
    transform().SetLocalScale(Vec3(s, s, 1));
    UiRect rootRect;
    if (root) rootRect = root->rect();
    LayoutTree(transform(), root ? &rootRect : nullptr, shownOnly);
}

namespace {
// Enabled canvases on active objects, kept as they switch on and off (a scene holds thousands of objects;
// searching them every frame would cost more than the whole game).
std::vector<Ref<Canvas>>& Enabled() {
    static std::vector<Ref<Canvas>> list;
    return list;
}
}  // namespace

void Canvas::OnEnable() {
    auto& list = Enabled();
    for (auto& r : list)
        if (r == this) return;
    list.emplace_back(this);
}

void Canvas::OnDisable() {
    auto& list = Enabled();
    list.erase(std::remove_if(list.begin(), list.end(), [this](const Ref<Canvas>& r) { return !r || r == this; }),
               list.end());
}

const std::vector<Canvas*>& Canvas::ActiveCanvases() {
    static std::vector<Canvas*> out;  // reused: the frame's UI passes allocate nothing
    out.clear();
    auto& list = Enabled();
    list.erase(std::remove_if(list.begin(), list.end(), [](const Ref<Canvas>& r) { return !r; }), list.end());
    for (const Ref<Canvas>& r : list)
        if (r->isActiveAndEnabled()) out.push_back(r.get());
    std::sort(out.begin(), out.end(), [](Canvas* a, Canvas* b) {
        if (a->sortingOrder != b->sortingOrder) return a->sortingOrder < b->sortingOrder;
        return a->creationIndex() < b->creationIndex();
    });
    return out;
}

void Canvas::RefreshAll() {
    for (Canvas* c : ActiveCanvases()) c->Refresh();  // refreshing creates nothing
}

}  // namespace engine
