/*
 * Scrolls by changing the content's anchoredPosition, with its bounds measured in the viewport's
 * own space. Drag and wheel input become a displacement for ScrollBy, which moves the content,
 * measures it again and takes back any overshoot. Clamp and SetNormalizedPosition work out one
 * shift and apply it through the same MoveContent. Bounds are computed anew from the layout on
 * every call, so a measurement taken after a move already includes it.
 */
#include "engine/ui/ScrollRect.h"

#include <algorithm>
#include <cmath>


namespace eng {

namespace {

constexpr float kEpsilon = 1e-4f;

// Shift that brings the content back inside: content larger than the view must cover it,
// content smaller than the view stays at the top (vertical) or the left (horizontal).
float AxisShift(float cMin, float cMax, float vMin, float vMax, bool pinToMax) {
    if (cMax - cMin <= vMax - vMin) return pinToMax ? vMax - cMax : vMin - cMin;
    // With a view from -50 to 50, content from -30 to 270 leaves a gap at the low end and gets
    // -20; content from -270 to 30 leaves one at the high end and gets 20.
    if (cMin > vMin) return vMin - cMin;
    if (cMax < vMax) return vMax - cMax;
    return 0;
}

float AxisNormalized(float cMin, float cSize, float vMin, float vSize, float whenFits) {
    // Equal sizes must end here too, as the divisor below would be zero. A view of 100 from -50
    // over content of 300 from -200 gives (-50 + 200) / 200 = 0.75.
    if (cSize <= vSize) return whenFits;
    return std::clamp((vMin - cMin) / (cSize - vSize), 0.0f, 1.0f);
}

}  // namespace

RectTransform* ScrollRect::viewport() const {
    if (RectTransform* v = viewport_.get()) return v;
    return gameObject()->GetComponent<RectTransform>();
}

Rect ScrollRect::ViewBounds() {
    RectTransform* vp = viewport();
    return vp ? vp->rect() : Rect{};
}

Rect ScrollRect::ContentBoundsInView() {
    RectTransform* c = content();
    RectTransform* vp = viewport();
    UiNode cn, vn;
    if (!c || !vp || !RectTransform::ComputeNode(c->gameObject(), cn) || !RectTransform::ComputeNode(vp->gameObject(), vn))
        return {};
    return BoundsOf(cn.local, vn.toCanvas.Inverse() * cn.toCanvas);
}

void ScrollRect::MoveContent(Vec2 viewDelta) {
    RectTransform* c = content();
    RectTransform* vp = viewport();
    UiNode vn, pn;
    if (!c || !vp || !RectTransform::ComputeNode(vp->gameObject(), vn) ||
        !RectTransform::ComputeNode(c->gameObject()->parent(), pn))
        return;
    // anchoredPosition counts in the space of the content's parent, so the displacement goes from
    // viewport to canvas and from there into that space.
    Vec2 d = pn.toCanvas.Inverse().ApplyVector(vn.toCanvas.ApplyVector(viewDelta));
    // Folds in pending writes to localPosition first, so that the delta adds to the current
    // position.
    c->Sync();
    c->anchoredPosition = c->anchoredPosition + d;
}

void ScrollRect::Clamp() {
    if (!content()) return;
    Rect cb = ContentBoundsInView(), vb = ViewBounds();
    Vec2 shift{horizontal ? AxisShift(cb.xMin(), cb.xMax(), vb.xMin(), vb.xMax(), false) : 0.0f,
               vertical ? AxisShift(cb.yMin(), cb.yMax(), vb.yMin(), vb.yMax(), true) : 0.0f};
    // This runs every LateUpdate: without the tolerance, rounding residue could move the content
    // and call listeners each frame.
    if (std::abs(shift.x) < kEpsilon && std::abs(shift.y) < kEpsilon) return;
    MoveContent(shift);
    onValueChanged.Invoke(normalizedPosition());
}

void ScrollRect::ScrollBy(Vec2 delta) {
    if (!horizontal) delta.x = 0;
    if (!vertical) delta.y = 0;
    if (!content()) return;
    Vec2 before = normalizedPosition();
    MoveContent(delta);
    Rect cb = ContentBoundsInView(), vb = ViewBounds();
    Vec2 shift{horizontal ? AxisShift(cb.xMin(), cb.xMax(), vb.xMin(), vb.xMax(), false) : 0.0f,
               vertical ? AxisShift(cb.yMin(), cb.yMax(), vb.yMin(), vb.yMax(), true) : 0.0f};
    // The overshoot is taken back before listeners are called, so they hear once, with the final
    // position, and not at all when the content was already at its edge.
    if (shift != Vec2{}) MoveContent(shift);
    Vec2 after = normalizedPosition();
    if (after != before) onValueChanged.Invoke(after);
}

Vec2 ScrollRect::normalizedPosition() {
    Rect cb = ContentBoundsInView(), vb = ViewBounds();
    return {AxisNormalized(cb.xMin(), cb.width, vb.xMin(), vb.width, 0.0f),
            AxisNormalized(cb.yMin(), cb.height, vb.yMin(), vb.height, 1.0f)};
}

void ScrollRect::SetNormalizedPosition(Vec2 p) {
    if (!content()) return;
    Rect cb = ContentBoundsInView(), vb = ViewBounds();
    Vec2 shift{};
    if (horizontal && cb.width > vb.width) shift.x = vb.xMin() - Clamp01(p.x) * (cb.width - vb.width) - cb.xMin();
    if (vertical && cb.height > vb.height) shift.y = vb.yMin() - Clamp01(p.y) * (cb.height - vb.height) - cb.yMin();
    if (std::abs(shift.x) < kEpsilon && std::abs(shift.y) < kEpsilon) return;
    MoveContent(shift);
    onValueChanged.Invoke(normalizedPosition());
}

void ScrollRect::SetVerticalNormalizedPosition(float y) { SetNormalizedPosition({normalizedPosition().x, y}); }
void ScrollRect::SetHorizontalNormalizedPosition(float x) { SetNormalizedPosition({x, normalizedPosition().y}); }

unsigned ScrollRect::handledEvents() const {
    namespace pe = PointerEvents;
    return pe::BeginDrag | pe::Drag | pe::EndDrag | pe::Scroll;
}

void ScrollRect::OnDrag(PointerEventData& e) {
    RectTransform* vp = viewport();
    UiNode vn;
    if (!vp || !RectTransform::ComputeNode(vp->gameObject(), vn)) return;
    Affine2 m = vn.ToScreen();
    if (m.Determinant() == 0) return;
    // Screen pixels become viewport units with y up: at a canvas scale of 2, a drag of 10 pixels
    // down is -5.
    ScrollBy(m.Inverse().ApplyVector(e.delta));
}

void ScrollRect::OnScroll(PointerEventData& e) {
    float d = e.scrollDelta * scrollSensitivity;
    if (vertical)
        ScrollBy({0, -d});
    else if (horizontal)
        ScrollBy({-d, 0});
}

}  // namespace eng
