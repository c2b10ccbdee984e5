#include "engine/ui/RectTransform.h"

#include <algorithm>

#include "engine/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiSystem.h"

namespace eng {

namespace {

struct PresetLayout {
    Vec2 anchorMin, anchorMax, pivot;
};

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
    if (UiSystem::ComputeNode(gameObject(), n)) return n.local;
    return {-pivot.x * sizeDelta.x, -pivot.y * sizeDelta.y, sizeDelta.x, sizeDelta.y};
}

Rect RectTransform::WorldRect() {
    UiNode n;
    if (!UiSystem::ComputeNode(gameObject(), n)) return {};
    return BoundsOf(n.local, n.toCanvas);
}

Rect RectTransform::ScreenRect() {
    UiNode n;
    if (!UiSystem::ComputeNode(gameObject(), n)) return {};
    return BoundsOf(n.local, n.ToScreen());
}

bool RectTransform::ContainsScreenPoint(Vec2 screen) {
    UiNode n;
    if (!UiSystem::ComputeNode(gameObject(), n)) return false;
    Affine2 m = n.ToScreen();
    return m.Determinant() != 0 && n.local.Contains(m.Inverse().Apply(screen));
}

Vec2 RectTransform::ScreenToLocalPoint(Vec2 screen) {
    UiNode n;
    if (!UiSystem::ComputeNode(gameObject(), n)) return {};
    return n.ToScreen().Inverse().Apply(screen);
}

void RectTransform::Sync() {
    UiNode n;
    if (UiSystem::ComputeNode(gameObject(), n)) return;  // the layout folds and writes back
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
    for (GameObject* o = gameObject(); o; o = o->parent())
        if (auto* c = o->GetComponent<Canvas>()) found = c;
    return found;
}

}  // namespace eng
