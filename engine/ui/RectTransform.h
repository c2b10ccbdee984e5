#pragma once
// RectTransform: the rectangle of a UI object inside its parent's rectangle, in canvas
// units (y up). Anchors pick points of the parent rectangle (0..1); sizeDelta is added to
// the span between the anchors; the pivot point sits at anchoredPosition from the anchor
// reference point. Scale and z rotation come from the object's Transform.
#include <string>

#include "engine/GameObject.h"
#include "engine/ui/Affine2.h"
#include "engine/ui/Rect.h"

namespace eng {

class Canvas;

/// Where a UI object sits: its own rectangle (pivot origin, canvas units) and the map from
/// its space to its root canvas's space, then to the screen.
struct UiNode {
    Rect local;
    Affine2 toCanvas;
    Affine2 canvasToScreen;
    Canvas* canvas = nullptr;
    Affine2 ToScreen() const { return canvasToScreen * toCanvas; }
};

/// Quick layouts: a point anchor (pivot at the same point) or a stretch along an axis.
enum class AnchorPreset {
    TopLeft, TopCenter, TopRight,
    MiddleLeft, MiddleCenter, MiddleRight,
    BottomLeft, BottomCenter, BottomRight,
    StretchTop, StretchMiddle, StretchBottom,   // full width, at one height
    StretchLeft, StretchCenter, StretchRight,   // full height, at one side
    StretchAll,
};

class RectTransform : public Component {
public:
    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    /// Size minus the anchors' span (the size itself when both anchors meet).
    Vec2 sizeDelta{100, 100};
    /// Pivot position relative to the anchor reference point. Writes to the object's
    /// transform.localPosition (x, y) are folded into it at the next layout query.
    Vec2 anchoredPosition{};

    /// Sets anchors and pivot from the preset, anchoredPosition = pos, sizeDelta = size.
    RectTransform& Set(AnchorPreset preset, Vec2 pos, Vec2 size);
    /// Stretches between the parent's edges: offsetMin from the lower-left, offsetMax from
    /// the upper-right corner (Set(StretchAll, ...) then SetOffsets({10, 10}, {-10, -10})).
    RectTransform& SetOffsets(Vec2 offsetMin, Vec2 offsetMax);
    /// A new object under `parent` carrying a RectTransform laid out by Set().
    static RectTransform* Create(GameObject* parent, std::string name, AnchorPreset preset = AnchorPreset::MiddleCenter,
                                 Vec2 pos = {}, Vec2 size = {100, 100});

    /// Own rectangle relative to the pivot, before scale and rotation (canvas units).
    Rect rect();
    /// Bounds of the rectangle in its root canvas's space (centre origin, y up).
    Rect WorldRect();
    /// Bounds on screen in pixels (top-left origin, y down, as pointer input).
    Rect ScreenRect();
    /// Whether a screen point falls in the (possibly rotated) rectangle.
    bool ContainsScreenPoint(Vec2 screen);
    /// A screen point in this rectangle's own space (pivot origin, y up).
    Vec2 ScreenToLocalPoint(Vec2 screen);

    /// Pivot position relative to the parent's pivot (the transform's local x, y).
    Vec2 localPosition();
    void SetLocalPosition(Vec2 p);
    /// Brings anchoredPosition and transform.localPosition into agreement now.
    void Sync();

    /// The root canvas above (or on) this object, nullptr outside any canvas.
    Canvas* canvas() const;

    // [SECTION] Layout (the UI system draws and hit-tests with the same nodes)
    /// Layout of one object under a canvas; false when it is under none.
    static bool ComputeNode(GameObject* obj, UiNode& out);
    /// A root canvas's node: the whole screen at the canvas's scale.
    static UiNode RootNode(Canvas& canvas);
    /// Places `obj` (its RectTransform, if any) inside the parent's node.
    static void Layout(const UiNode& parent, GameObject& obj, UiNode& out);

private:
    Vec2 synced_{};  // transform.localPosition (x, y) as last written by the layout
};

}  // namespace eng
