#pragma once
// UiSystem: lays out every canvas of a scene, lists the widgets to draw in drawing order
// and finds the widget under a screen point. Drawing order: root canvases by sortingOrder
// (then scene order), and inside a canvas the hierarchy depth first (parents below their
// children, earlier siblings below later ones).
#include <vector>

#include "engine/Scene.h"
#include "engine/ui/Rect.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiDrawItem.h"

namespace eng {

class Canvas;

class UiSystem {
public:
    /// Clears `out`, then appends every visible Image and Text in drawing order. Hidden:
    /// inactive objects, disabled components, zero effective alpha, wholly clipped.
    static void CollectDrawList(Scene& scene, std::vector<UiDrawItem>& out);
    /// The topmost widget under the point that catches presses: an active Graphic with
    /// raycastTarget, inside its rectangle and clip, under no CanvasGroup that lets
    /// raycasts through. nullptr when the point is over no such widget.
    static GameObject* Raycast(Scene& scene, Vec2 screenPoint);

    /// Layout of one object under a canvas; false when it is under none (the rectangles lay
    /// themselves out: RectTransform::ComputeNode).
    static bool ComputeNode(GameObject* obj, UiNode& out) { return RectTransform::ComputeNode(obj, out); }
    /// Root canvases (active, enabled) in drawing order.
    static std::vector<Canvas*> RootCanvases(Scene& scene);
    /// The engine's screen size in pixels (540 x 960 without an engine).
    static Vec2 ScreenSize();
};

}  // namespace eng
