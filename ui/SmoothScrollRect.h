#pragma once
// SmoothScrollRect: a scroll view that glides. A wheel notch eases the content over a few
// frames instead of jumping, and a drag that is let go while moving coasts on and slows down.
// The list's content must lie directly under the viewport (this object).
#include "engine/ui/ScrollRect.h"

class SmoothScrollRect : public eng::ScrollRect {
public:
    /// Seconds in which a wheel glide covers about two thirds of its way.
    float glideTime = 0.07f;
    /// Share of the coasting speed lost per second after a drag.
    float decelerationRate = 0.135f;
    /// Coasting stops below this speed (units per second).
    float minSpeed = 8.0f;

    /// Wheel distance still to glide and the coasting speed (units, units per second).
    float pendingDistance() const { return pending_; }
    float velocity() const { return velocity_; }

    void OnBeginDrag(eng::PointerEventData& e) override;
    void OnDrag(eng::PointerEventData& e) override;
    void OnEndDrag(eng::PointerEventData& e) override;
    void OnScroll(eng::PointerEventData& e) override;
    void Update() override;
    void OnDisable() override;

private:
    float ContentY() const;
    float pending_ = 0;
    float velocity_ = 0;
    bool dragging_ = false;
};
