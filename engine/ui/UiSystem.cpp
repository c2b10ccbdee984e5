/*
 * Turns a scene's canvases into a draw list and a hit test through one shared walk, so both use
 * the same layout, clipping and order. RootCanvases picks and sorts the canvases, then Visit
 * descends each one with a state copied from parent to child: placement, group alpha, raycast
 * blocking, clip and button tint. Visit hands each Graphic it finds to a callback;
 * CollectDrawList's builds an item from it, while Raycast's keeps the latest hit. No state is kept
 * between calls.
 */
#include "engine/ui/UiSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"

namespace eng {

namespace {

// Corners in the order of UiDrawItem::quad: top-left, top-right, bottom-right, bottom-left.
void Corners(const Rect& r, const Affine2& m, Vec2 out[4]) {
    out[0] = m.Apply({r.xMin(), r.yMax()});
    out[1] = m.Apply({r.xMax(), r.yMax()});
    out[2] = m.Apply({r.xMax(), r.yMin()});
    out[3] = m.Apply({r.xMin(), r.yMin()});
}

Rect Bounds(const Vec2 p[4]) {
    Vec2 lo = p[0], hi = p[0];
    for (int i = 1; i < 4; ++i) {
        lo = {std::min(lo.x, p[i].x), std::min(lo.y, p[i].y)};
        hi = {std::max(hi.x, p[i].x), std::max(hi.y, p[i].y)};
    }
    return Rect::MinMax(lo, hi);
}

Color Tinted(Color c, Color t) { return {c.r * t.r, c.g * t.g, c.b * t.b, c.a * t.a}; }

// What the walk down a canvas carries from a parent to its children.
struct VisitState {
    UiNode node;
    float alpha = 1;
    bool blocks = true;
    bool clipped = false;
    Rect clip;                     // screen pixels
    // Carried down from the ScrollRect until the walk reaches the object with this id; objects in
    // between stay unclipped by it.
    ObjectId clipAtViewport = 0;   // a ScrollRect's viewport below clips its own subtree
    const Graphic* tintTarget = nullptr;
    Color tint;
};

}  // namespace

Vec2 UiSystem::ScreenSize() { return Screen::Size(); }

std::vector<Canvas*> UiSystem::RootCanvases(Scene& scene) {
    std::vector<Canvas*> out;
    auto find = [&](auto& self, GameObject* o) -> void {
        if (!o->activeSelf()) return;
        if (auto* c = o->GetComponent<Canvas>()) {
            if (c->enabled()) out.push_back(c);
            // A disabled canvas ends the search as well, so canvases below it are not listed.
            return;  // canvases further down belong to this one
        }
        for (size_t i = 0; i < o->children().size(); ++i) self(self, o->children()[i]);
    };
    for (GameObject* r : scene.roots()) find(find, r);
    // The stable sort keeps scene order among canvases with an equal sortingOrder.
    std::stable_sort(out.begin(), out.end(), [](Canvas* a, Canvas* b) { return a->sortingOrder < b->sortingOrder; });
    return out;
}

namespace {

// Depth-first walk of one canvas in drawing order; `fn(obj, graphic, state)` per Graphic.
template <class Fn>
void Visit(GameObject& obj, const VisitState& parent, bool isRoot, Fn& fn,
           void (*layout)(const UiNode&, GameObject&, UiNode&)) {
    if (!obj.activeSelf()) return;
    VisitState s = parent;
    // The root already has its node from RootNode; laying it out again would need a parent it does
    // not have.
    if (!isRoot) layout(parent.node, obj, s.node);
    if (auto* g = obj.GetComponent<CanvasGroup>(); g && g->enabled()) {
        // Starts afresh from this group's own values, while the other branch multiplies: 0.5 under
        // 0.5 gives 0.25.
        if (g->ignoreParentGroups) {
            s.alpha = g->alpha;
            s.blocks = g->blocksRaycasts;
        } else {
            s.alpha *= g->alpha;
            s.blocks = s.blocks && g->blocksRaycasts;
        }
    }
    if (auto* b = obj.GetComponent<Button>(); b && b->enabled()) {
        // The tint travels down with its target, because the target graphic may sit on a child of
        // the button; other graphics keep their own colour.
        s.tintTarget = b->targetGraphic();
        s.tint = b->pressed() ? b->pressedTint : !b->IsInteractable() ? b->disabledTint : Color{1, 1, 1, 1};
    }
    if (auto* g = obj.GetComponent<Graphic>()) fn(obj, *g, s);

    // Clips found on this object go into a separate state for its children, so its own graphic,
    // already handed to fn, is not cut by its own mask.
    VisitState cs = s;
    auto clipTo = [&](const UiNode& n) {
        Vec2 q[4];
        Corners(n.local, n.ToScreen(), q);
        Rect r = Bounds(q);
        // Nested clips only narrow: x from 0 to 100 inside x from 50 to 200 leaves 50 to 100. A
        // rotated mask clips to its screen bounds, as the clip is an upright rectangle.
        cs.clip = cs.clipped ? cs.clip.Intersect(r) : r;
        cs.clipped = true;
    };
    if ((obj.GetComponent<RectMask>() && obj.GetComponent<RectMask>()->enabled()) || obj.Id() == s.clipAtViewport)
        clipTo(s.node);
    if (auto* sr = obj.GetComponent<ScrollRect>(); sr && sr->enabled()) {
        if (RectTransform* vp = sr->viewport()) {
            // A viewport on this same object must clip now, since the walk will not come to it
            // again; one further down is left to the id test above.
            if (vp->gameObject() == &obj)
                clipTo(s.node);
            else
                cs.clipAtViewport = vp->gameObject()->Id();
        }
    }
    for (size_t i = 0; i < obj.children().size(); ++i) Visit(*obj.children()[i], cs, false, fn, layout);
}

}  // namespace

void UiSystem::CollectDrawList(Scene& scene, std::vector<UiDrawItem>& out) {
    out.clear();
    for (Canvas* canvas : RootCanvases(scene)) {
        int order = canvas->sortingOrder;
        auto fn = [&](GameObject& obj, const Graphic& g, const VisitState& s) {
            UiDrawKind kind = g.drawKind();
            if (kind == UiDrawKind::None || !g.IsActiveAndEnabled()) return;
            UiDrawItem item;
            item.kind = kind;
            item.graphic = &g;
            // The casts rely on drawKind: a Graphic that reports Image or Text must really be of
            // that class.
            item.image = kind == UiDrawKind::Image ? static_cast<const Image*>(&g) : nullptr;
            item.text = kind == UiDrawKind::Text ? static_cast<const Text*>(&g) : nullptr;
            item.object = &obj;
            item.alpha = s.alpha;
            item.color = s.tintTarget == &g ? Tinted(g.color, s.tint) : g.color;
            item.color.a *= s.alpha;
            if (item.color.a <= 0) return;
            Affine2 m = s.node.ToScreen();
            Corners(s.node.local, m, item.quad);
            item.rect = Bounds(item.quad);
            item.clipped = s.clipped;
            item.clipRect = s.clip;
            if (s.clipped && !item.rect.Overlaps(s.clip)) return;
            item.center = m.Apply(s.node.local.center());
            float sx = std::hypot(m.a, m.b), sy = std::hypot(m.c, m.d);
            item.size = {std::abs(s.node.local.width) * sx, std::abs(s.node.local.height) * sy};
            const Affine2& c = s.node.toCanvas;
            // Taken from the canvas map, where y points up, so the angle is counter-clockwise; the
            // screen map's y flip would reverse it.
            item.rotation = std::atan2(c.b, c.a) / kDegToRad;
            // The root of the area factor gives one scale for uneven axes: 1 by 4 gives 2. The y
            // flip can make the determinant negative, hence the absolute value.
            item.scale = std::sqrt(std::abs(m.Determinant()));
            item.sortingOrder = order;
            out.push_back(item);
        };
        VisitState root;
        root.node = RectTransform::RootNode(*canvas);
        GameObject& obj = *canvas->gameObject();
        if (obj.activeInHierarchy()) Visit(obj, root, true, fn, &RectTransform::Layout);
    }
}

GameObject* UiSystem::Raycast(Scene& scene, Vec2 p) {
    GameObject* hit = nullptr;
    for (Canvas* canvas : RootCanvases(scene)) {
        auto fn = [&](GameObject& obj, const Graphic& g, const VisitState& s) {
            // Alpha and drawKind are not tested here, so a fully transparent graphic can still
            // catch presses.
            if (!g.IsActiveAndEnabled() || !g.raycastTarget || !s.blocks) return;
            if (s.clipped && !s.clip.Contains(p)) return;
            Affine2 m = s.node.ToScreen();
            if (m.Determinant() == 0) return;  // scaled to nothing
            // Testing in the widget's own space makes the hit exact for rotated rectangles, where
            // screen bounds would be too large.
            Vec2 local = m.Inverse().Apply(p);
            if (!s.node.local.Contains(local)) return;
            if (!g.IsRaycastLocationValid(p)) return;
            // The walk goes on after a hit, and each later one replaces it, across canvases too.
            hit = &obj;  // later in drawing order = on top
        };
        VisitState root;
        root.node = RectTransform::RootNode(*canvas);
        GameObject& obj = *canvas->gameObject();
        if (obj.activeInHierarchy()) Visit(obj, root, true, fn, &RectTransform::Layout);
    }
    return hit;
}

}  // namespace eng
