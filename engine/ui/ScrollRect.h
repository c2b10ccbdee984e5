#pragma once
// ScrollRect: moves its content inside the viewport by drag and mouse wheel, never past the
// content's edges. The viewport (default: this object's rectangle) clips what is below it.
// Normalised position: x 0 = left edge shown, y 1 = top edge shown.
#include "engine/ui/ComponentRef.h"
#include "engine/ui/PointerHandler.h"
#include "engine/ui/Rect.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Signal.h"

namespace eng {

class ScrollRect : public PointerHandler {
public:
    bool horizontal = false;
    bool vertical = true;
    /// Canvas units per wheel notch.
    float scrollSensitivity = 60.0f;
    /// Called with the normalised position whenever the content moved.
    Signal<Vec2> onValueChanged;

    RectTransform* content() const { return content_.get(); }
    void SetContent(RectTransform* rt) { content_ = rt; }
    /// The clipping rectangle's owner (this object's RectTransform when none is set).
    RectTransform* viewport() const;
    void SetViewport(RectTransform* rt) { viewport_ = rt; }

    Vec2 normalizedPosition();
    void SetNormalizedPosition(Vec2 p);
    float verticalNormalizedPosition() { return normalizedPosition().y; }
    void SetVerticalNormalizedPosition(float y);
    float horizontalNormalizedPosition() { return normalizedPosition().x; }
    void SetHorizontalNormalizedPosition(float x);

    /// Moves the content by `delta` viewport units along the enabled axes, then clamps.
    void ScrollBy(Vec2 delta);
    /// Pulls the content back inside the bounds (also done every LateUpdate).
    void Clamp();
    /// The content's bounds in the viewport's own space (pivot origin, y up).
    Rect ContentBoundsInView();
    Rect ViewBounds();

    unsigned handledEvents() const override;
    void OnBeginDrag(PointerEventData&) override {}
    void OnDrag(PointerEventData& e) override;
    void OnScroll(PointerEventData& e) override;
    void LateUpdate() override { Clamp(); }

private:
    void MoveContent(Vec2 viewDelta);
    ComponentRef<RectTransform> content_;
    ComponentRef<RectTransform> viewport_;
};

}  // namespace eng
