/*
 * Places UI rectangles by anchors, pivot and offsets. A query collects the object's parents up to
 * the topmost canvas, builds that canvas's node, then runs Layout on each object down to the one
 * asked about; nothing is cached between queries. Layout also writes positions back to the
 * transforms, so even a plain rectangle query can change them. synced_ holds the position last
 * written or accepted, and a transform that differs from it counts as moved from outside.
 */
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <vector>

#include "engine/Scene.h"
#include "engine/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/PointerHandler.h"

namespace eng {

namespace {

// The first pointer handler on `obj` that scales its subtree (a held button) gives the scale.
float PressScale(const GameObject& obj) {
    for (const auto& c : obj.components()) {
        // A destroyed component can still be in the list and must not decide the scale.
        if (c->destroyed()) continue;
        if (const auto* h = As<PointerHandler>(c.get()))
            if (std::optional<float> s = h->LayoutScale()) return *s;
    }
    return 1.0f;
}

struct PresetLayout {
    Vec2 anchorMin, anchorMax, pivot;
};

// Anchors are fractions of the parent's rectangle and the pivot a fraction of the widget's own,
// with (0, 0) at the bottom left. As the pivot matches the anchors, a TopLeft widget at position
// (0, 0) touches the parent's top left corner from inside.
PresetLayout LayoutOf(AnchorPreset p) {
    switch (p) {
        case AnchorPreset::TopLeft: return {{0, 1}, {0, 1}, {0, 1}};
        case AnchorPreset::TopCenter: return {{0.5f, 1}, {0.5f, 1}, {0.5f, 1}};
        case AnchorPreset::TopRight: return {{1, 1}, {1, 1}, {1, 1}};
        case AnchorPreset::MiddleLeft: return {{0, 0.5f}, {0, 0.5f}, {0, 0.5f}};
        case AnchorPreset::MiddleCenter: return {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}};
        case AnchorPreset::MiddleRight: return {{1, 0.5f}, {1, 0.5f}, {1, 0.5f}};
        case AnchorPreset::BottomLeft: return {{0, 0}, {0, 0}, {0, 0}};
        case AnchorPreset::BottomCenter: return {{0.5f, 0}, {0.5f, 0}, {0.5f, 0}};
        case AnchorPreset::BottomRight: return {{1, 0}, {1, 0}, {1, 0}};
        case AnchorPreset::StretchTop: return {{0, 1}, {1, 1}, {0.5f, 1}};
        case AnchorPreset::StretchMiddle: return {{0, 0.5f}, {1, 0.5f}, {0.5f, 0.5f}};
        case AnchorPreset::StretchBottom: return {{0, 0}, {1, 0}, {0.5f, 0}};
        case AnchorPreset::StretchLeft: return {{0, 0}, {0, 1}, {0, 0.5f}};
        case AnchorPreset::StretchCenter: return {{0.5f, 0}, {0.5f, 1}, {0.5f, 0.5f}};
        case AnchorPreset::StretchRight: return {{1, 0}, {1, 1}, {1, 0.5f}};
        case AnchorPreset::StretchAll: return {{0, 0}, {1, 1}, {0.5f, 0.5f}};
    }
    return {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}};
}

}  // namespace

// The transform's current position is taken as already folded in, so that what Set writes
// is not overridden by an older localPosition at the next layout.
RectTransform& RectTransform::Set(AnchorPreset preset, Vec2 pos, Vec2 size) {
    PresetLayout l = LayoutOf(preset);
    anchorMin = l.anchorMin;
    anchorMax = l.anchorMax;
    pivot = l.pivot;
    anchoredPosition = pos;
    sizeDelta = size;
    if (gameObject()) synced_ = {transform().localPosition.x, transform().localPosition.y};
    return *this;
}

RectTransform& RectTransform::SetOffsets(Vec2 offsetMin, Vec2 offsetMax) {
    sizeDelta = offsetMax - offsetMin;
    // Offsets run from the anchor corners to the widget's corners. With stretched anchors, a
    // centred pivot and offsets (20, 20) and (-20, -20), sizeDelta is (-40, -40) and the position
    // 20 - 40 * 0.5 = 0: a margin of 20 on each side.
    anchoredPosition = {offsetMin.x + sizeDelta.x * pivot.x, offsetMin.y + sizeDelta.y * pivot.y};
    if (gameObject()) synced_ = {transform().localPosition.x, transform().localPosition.y};
    return *this;
}

RectTransform* RectTransform::Create(GameObject* parent, std::string name, AnchorPreset preset, Vec2 pos, Vec2 size) {
    if (!parent) return nullptr;
    GameObject* obj = parent->scene().CreateObject(std::move(name), parent);
    auto* rt = obj->AddComponent<RectTransform>();
    rt->Set(preset, pos, size);
    return rt;
}

Rect RectTransform::rect() {
    UiNode n;
    if (ComputeNode(gameObject(), n)) return n.local;
    // Without a canvas there is no parent rectangle to stretch over, so sizeDelta alone is the
    // size.
    return {-pivot.x * sizeDelta.x, -pivot.y * sizeDelta.y, sizeDelta.x, sizeDelta.y};
}

Rect RectTransform::WorldRect() {
    UiNode n;
    if (!ComputeNode(gameObject(), n)) return {};
    return BoundsOf(n.local, n.toCanvas);
}

Rect RectTransform::ScreenRect() {
    UiNode n;
    if (!ComputeNode(gameObject(), n)) return {};
    return BoundsOf(n.local, n.ToScreen());
}

bool RectTransform::ContainsScreenPoint(Vec2 screen) {
    UiNode n;
    if (!ComputeNode(gameObject(), n)) return false;
    Affine2 m = n.ToScreen();
    // The determinant is tested first because a collapsed map's inverse sends each point to the
    // origin, which the rectangle may well contain.
    return m.Determinant() != 0 && n.local.Contains(m.Inverse().Apply(screen));
}

Vec2 RectTransform::ScreenToLocalPoint(Vec2 screen) {
    UiNode n;
    if (!ComputeNode(gameObject(), n)) return {};
    return n.ToScreen().Inverse().Apply(screen);
}

void RectTransform::Sync() {
    UiNode n;
    if (ComputeNode(gameObject(), n)) return;  // the layout folds and writes back
    // Outside a canvas there is no parent rectangle: the reference point is the origin.
    Vec3& lp = transform().localPosition;
    if (lp.x != synced_.x || lp.y != synced_.y) anchoredPosition = {lp.x, lp.y};
    lp.x = anchoredPosition.x;
    lp.y = anchoredPosition.y;
    synced_ = anchoredPosition;
}

Vec2 RectTransform::localPosition() {
    Sync();
    return synced_;
}

void RectTransform::SetLocalPosition(Vec2 p) {
    transform().localPosition.x = p.x;
    transform().localPosition.y = p.y;
    Sync();
}

Canvas* RectTransform::canvas() const {
    Canvas* found = nullptr;
    // The walk goes on past the first canvas, so the topmost one wins, as in ComputeNode.
    for (GameObject* o = gameObject(); o; o = o->parent())
        if (auto* c = o->GetComponent<Canvas>()) found = c;
    return found;
}

// [SECTION] Layout

UiNode RectTransform::RootNode(Canvas& canvas) {
    float s = canvas.EffectiveScaleFactor();
    Vec2 screen = Screen::Size();
    Vec2 size{screen.x / s, screen.y / s};
    UiNode n;
    n.local = {-size.x * 0.5f, -size.y * 0.5f, size.x, size.y};
    // Scales, flips y and moves the origin to the screen's centre. On a 1080 x 1920 screen with s
    // = 2, canvas point (-270, 480) lands on pixel (0, 0).
    n.canvasToScreen = {s, 0, 0, -s, screen.x * 0.5f, screen.y * 0.5f};
    n.canvas = &canvas;
    return n;
}

void RectTransform::Layout(const UiNode& parent, GameObject& obj, UiNode& out) {
    out = parent;
    auto* rt = obj.GetComponent<RectTransform>();
    if (!rt) return;  // a plain object shares its parent's rectangle
    const Rect& p = parent.local;
    Vec2 aMin{p.x + p.width * rt->anchorMin.x, p.y + p.height * rt->anchorMin.y};
    Vec2 aMax{p.x + p.width * rt->anchorMax.x, p.y + p.height * rt->anchorMax.y};
    // sizeDelta adds to the span between the anchors: stretched over a parent 540 wide, -40 gives
    // 500. With equal anchors the span is 0 and sizeDelta is the size.
    Vec2 size{aMax.x - aMin.x + rt->sizeDelta.x, aMax.y - aMin.y + rt->sizeDelta.y};
    Vec2 ref{aMin.x + (aMax.x - aMin.x) * rt->pivot.x, aMin.y + (aMax.y - aMin.y) * rt->pivot.y};

    // Someone moved the transform directly (a tween, game code): that wins.
    Vec3& lp = obj.transform.localPosition;
    // Exact comparison works because both sides last received the same floats. If ref.x is -270
    // and anchoredPosition.x is 10, the transform holds -260; a tween that sets -250 turns
    // anchoredPosition.x into 20.
    if (lp.x != rt->synced_.x || lp.y != rt->synced_.y) rt->anchoredPosition = {lp.x - ref.x, lp.y - ref.y};
    Vec2 pos = ref + rt->anchoredPosition;
    lp.x = pos.x;
    lp.y = pos.y;
    rt->synced_ = pos;

    // The press scale goes into the map only, never into localScale, so it vanishes on release.
    // Hit tests use the same map and shrink with the drawing.
    const Vec2 scale = Vec2{obj.transform.localScale.x, obj.transform.localScale.y} * PressScale(obj);
    // The pivot is the local origin, so rotation and scale turn around it.
    out.local = {-rt->pivot.x * size.x, -rt->pivot.y * size.y, size.x, size.y};
    out.toCanvas = parent.toCanvas * Affine2::TRS(pos, obj.transform.localEulerAngles.z, scale);
}

bool RectTransform::ComputeNode(GameObject* obj, UiNode& out) {
    // Widgets ask for their rectangles every frame: the parent chain is kept on the stack
    // unless the tree is deeper than any interface of the game (then a vector).
    constexpr size_t kOnStack = 32;
    GameObject* onStack[kOnStack];
    std::vector<GameObject*> deep;
    GameObject** chain = onStack;
    size_t size = 0;
    size_t root = SIZE_MAX;
    for (GameObject* o = obj; o; o = o->parent()) {
        // Overwritten by each canvas met on the way up, which leaves the topmost one's index.
        if (o->GetComponent<Canvas>()) root = size;
        if (size == kOnStack) {
            // At the 33rd object the first 32 move to the vector, and the null chain sends the
            // rest there too.
            deep.assign(onStack, onStack + kOnStack);
            chain = nullptr;
        }
        if (chain) {
            chain[size] = o;
        } else {
            deep.push_back(o);
        }
        ++size;
    }
    // Taken only after the walk, since push_back may move the vector's storage.
    if (!chain) chain = deep.data();
    if (root == SIZE_MAX) return false;
    UiNode n = RootNode(*chain[root]->GetComponent<Canvas>());
    // Starts just below the canvas, whose node is already made; the canvas object's own anchors
    // play no part.
    for (size_t i = root; i-- > 0;) {
        UiNode child;
        Layout(n, *chain[i], child);
        n = child;
    }
    out = n;
    return true;
}

// A root canvas is made here, beside the other objects of the interface's factory (Create
// above), so that the canvas needs nothing of the rectangles under it.
Canvas* Canvas::Create(Scene& scene, std::string name, int order, float matchWidthOrHeight) {
    GameObject* obj = scene.CreateObject(std::move(name));
    obj->AddComponent<RectTransform>();
    auto* canvas = obj->AddComponent<Canvas>();
    canvas->sortingOrder = order;
    // While this scaler is enabled, the canvas's own scaleFactor is not used.
    obj->AddComponent<CanvasScaler>()->matchWidthOrHeight = matchWidthOrHeight;
    return canvas;
}

}  // namespace eng
