/*
 * Keeps two stores that Update pays out through ScrollBy: wheel input collects in pending_, and a
 * drag leaves its speed in velocity_. The glide goes first; coasting runs only once pending_ is
 * zero. While dragging_ is set, Update leaves the content alone.
 */
#include "ui/SmoothScrollRect.h"

#include <cmath>

#include "engine/Time.h"

float SmoothScrollRect::ContentY() const {
    eng::RectTransform* c = content();
    if (!c) return 0;
    c->Sync();
    return c->anchoredPosition.y;
}

void SmoothScrollRect::OnBeginDrag(eng::PointerEventData& e) {
    dragging_ = true;
    pending_ = 0;
    velocity_ = 0;
    ScrollRect::OnBeginDrag(e);
}

void SmoothScrollRect::OnDrag(eng::PointerEventData& e) {
    const float before = ContentY();
    ScrollRect::OnDrag(e);
    const float moved = ContentY() - before;
    const double dt = eng::Time::unscaledDeltaTime();
    if (dt > 0) {
        // A running average keeps one jerky event from deciding the coast.
        const float now = static_cast<float>(moved / dt);
        // After a speed of 100, a sample of 200 gives 0.6 * 200 + 0.4 * 100 = 160; a zero speed
        // takes the sample whole.
        velocity_ = velocity_ == 0 ? now : 0.6f * now + 0.4f * velocity_;
    }
}

void SmoothScrollRect::OnEndDrag(eng::PointerEventData& e) {
    dragging_ = false;
    ScrollRect::OnEndDrag(e);
}

void SmoothScrollRect::OnScroll(eng::PointerEventData& e) {
    if (!vertical) {
        ScrollRect::OnScroll(e);
        return;
    }
    velocity_ = 0;
    pending_ += -e.scrollDelta * scrollSensitivity;
}

void SmoothScrollRect::Update() {
    const float dt = static_cast<float>(eng::Time::unscaledDeltaTime());
    if (dt <= 0 || dragging_) return;
    if (pending_ != 0) {
        // A step of 0.07 s covers 1 - 1/e, about 63%, of the rest; the exponential keeps the glide
        // independent of the frame rate.
        float move = pending_ * (1.0f - std::exp(-dt / glideTime));
        // The share alone never reaches the end, so the last half unit is taken at once.
        if (std::abs(pending_ - move) < 0.5f) move = pending_;
        const float before = ContentY();
        ScrollBy({0, move});
        // At an edge the content stops: the rest of the glide is dropped.
        pending_ = std::abs(ContentY() - before) + 1e-3f < std::abs(move) ? 0 : pending_ - move;
        return;
    }
    if (velocity_ != 0) {
        const float before = ContentY();
        ScrollBy({0, velocity_ * dt});
        const bool stopped = std::abs(ContentY() - before) + 1e-3f < std::abs(velocity_ * dt);
        // At 0.135, a speed of 1000 is 135 one second later, at any frame rate.
        velocity_ *= std::pow(decelerationRate, dt);
        if (stopped || std::abs(velocity_) < minSpeed) velocity_ = 0;
    }
}

void SmoothScrollRect::OnDisable() {
    pending_ = 0;
    velocity_ = 0;
    dragging_ = false;
}
