/*
 * Turns queued pointer events into callbacks on UI handlers and on the components of 3D objects.
 * Dispatch takes the events in order; Down decides who owns the press and records it, and Move and
 * Up then act on that record, whatever lies under the pointer by then. Callbacks may destroy
 * objects, so the record holds object ids and weak references, which are resolved again after a
 * callback has run.
 */
#include "engine/Input.h"

#include <algorithm>
#include <utility>

#include "engine/Camera.h"
#include "engine/Physics.h"
#include "engine/Scene.h"
#include "engine/ui/UiSystem.h"

namespace eng {

namespace {

// OnMouseDown / OnMouseUp to every active component of `obj`, over a snapshot (a callback
// may add components or destroy the object).
template <class Call>
void NotifyObject(Scene& scene, ObjectId id, Call call) {
    GameObject* obj = scene.FindById(id);
    if (!obj) return;
    std::vector<Component*> targets;
    for (auto& c : obj->components()) targets.push_back(c.get());
    for (Component* c : targets) {
        // Asked again for each component, since the previous callback may have destroyed the
        // object and the rest must then hear nothing.
        if (!scene.FindById(id)) return;
        if (c->IsActiveAndEnabled()) call(*c);
    }
}

}  // namespace

PointerEventData PointerInput::EventData(Scene& scene, GameObject* hit) const {
    PointerEventData e;
    e.position = position_;
    e.pressPosition = pressPosition_;
    e.hit = hit;
    e.pressedWidget = pressedWidget_ ? scene.FindById(pressedWidget_) : nullptr;
    e.dragging = dragging_;
    return e;
}

void PointerInput::Dispatch(Scene& scene) {
    while (!queue_.empty()) {
        // Copied and popped before it is handled: a callback may call Push or Reset, which change
        // the queue. Events pushed that way are still handled by this same loop.
        PointerEvent ev = queue_.front();
        queue_.pop_front();
        switch (ev.phase) {
            case PointerPhase::Down: Down(scene, ev.position); break;
            case PointerPhase::Move: Move(scene, ev.position); break;
            case PointerPhase::Up: Up(scene, ev.position); break;
            case PointerPhase::Scroll: Wheel(scene, ev.position, ev.scroll); break;
        }
    }
}

// Enter goes to the handlers above the new widget that were not hovered, Exit to those
// hovered before that are not above it any more.
void PointerInput::UpdateHover(Scene& scene, GameObject* hit) {
    // Handlers on ancestors of the hit count as hovered too. Going from one button to another in
    // the same panel, the old button gets Exit and the new one Enter, while a handler on the panel
    // gets neither. With no hit the list stays empty and everything hovered before is left.
    std::vector<PointerHandler*> now;
    for (GameObject* o = hit; o; o = o->parent())
        for (auto& c : o->components())
            if (auto* h = As<PointerHandler>(c.get()))
                if (h->IsActiveAndEnabled() && (h->handledEvents() & (PointerEvents::Enter | PointerEvents::Exit)))
                    now.push_back(h);
    std::vector<ComponentRef<PointerHandler>> old = std::move(hovered_);
    hovered_.clear();
    PointerEventData e = EventData(scene, hit);
    for (auto& ref : old) {
        PointerHandler* h = ref.get();
        if (h && std::find(now.begin(), now.end(), h) == now.end() && (h->handledEvents() & PointerEvents::Exit))
            h->OnPointerExit(e);
    }
    // `now` may hold handlers destroyed by an Exit callback: keep weak references first.
    std::vector<ComponentRef<PointerHandler>> fresh(now.begin(), now.end());
    for (auto& ref : fresh) {
        bool was = std::any_of(old.begin(), old.end(), [&](auto& o) { return o.get() && o.Is(ref.get()); });
        PointerHandler* h = ref.get();
        if (!h) continue;
        // Recorded even when the handler wants only Exit, and before OnPointerEnter runs, so the
        // next update knows it was hovered.
        hovered_.push_back(ref);
        if (!was && (h->handledEvents() & PointerEvents::Enter)) h->OnPointerEnter(e);
    }
}

void PointerInput::Down(Scene& scene, Vec2 pos) {
    if (down_) Up(scene, position_);  // a lost release: finish the old press first
    position_ = pressPosition_ = pos;
    down_ = true;
    dragging_ = false;
    eligibleForClick_ = false;
    pressedObject_ = pressedWidget_ = 0;
    pressHandler_.Reset();
    clickHandler_.Reset();
    dragHandler_.Reset();

    GameObject* hit = UiSystem::Raycast(scene, pos);
    UpdateHover(scene, hit);
    // The hover callbacks may have destroyed the hit widget. The press then goes on to the 3D
    // pick.
    if (hit && scene.FindById(hit->Id())) {
        pressOnUi_ = true;
        pressedWidget_ = hit->Id();
        PointerEventData e = EventData(scene, hit);
        // Weak references first: the Down handler may destroy any of them.
        pressHandler_ = PointerHandler::Find(hit, PointerEvents::Down);
        clickHandler_ = PointerHandler::Find(hit, PointerEvents::Click);
        dragHandler_ = PointerHandler::Find(hit, PointerEvents::Drag);
        eligibleForClick_ = static_cast<bool>(clickHandler_);
        if (PointerHandler* h = pressHandler_.get()) h->OnPointerDown(e);
        return;
    }

    pressOnUi_ = false;
    Camera* cam = Camera::MainOf(scene);
    // The press still counts as held here, with pressedObject_ at 0, so its release has no object
    // to notify.
    if (!cam) return;
    RaycastHit rh;
    if (!physics_.Raycast(scene, cam->ScreenPointToRay(pos), rh) || !rh.object) return;
    pressedObject_ = rh.object->Id();
    NotifyObject(scene, pressedObject_, [](Component& c) { c.OnMouseDown(); });
}

void PointerInput::Move(Scene& scene, Vec2 pos) {
    Vec2 delta = pos - position_;
    position_ = pos;
    GameObject* hit = UiSystem::Raycast(scene, pos);
    UpdateHover(scene, hit);
    if (!down_ || !pressOnUi_) return;
    PointerHandler* drag = dragHandler_.get();
    if (!drag) return;
    PointerEventData e = EventData(scene, hit);
    if (!dragging_) {
        // With a threshold of 10 and a press at (100, 100), a move to (106, 100) stops here. A
        // further move to (112, 100) has travelled 12 and starts the drag, and its first OnDrag
        // gets a delta of (12, 0), not just the last step of 6.
        if ((pos - pressPosition_).Length() < dragThreshold) return;
        dragging_ = true;
        e.dragging = true;
        // A drag taken by another handler ends the press: no click on release.
        if (!pressHandler_.Is(drag)) {
            if (PointerHandler* p = pressHandler_.get()) p->OnPointerUp(e);
            // Dropped so that Up does not send a second OnPointerUp. When one handler has both the
            // press and the drag, this block is skipped and a click stays possible.
            pressHandler_.Reset();
            eligibleForClick_ = false;
        }
        // Read again, because the OnPointerUp above may have destroyed the drag handler; the same
        // goes for OnBeginDrag before OnDrag.
        if ((drag = dragHandler_.get()) && (drag->handledEvents() & PointerEvents::BeginDrag)) drag->OnBeginDrag(e);
        delta = pos - pressPosition_;  // the drag covers the way from the press
    }
    e.delta = delta;
    if ((drag = dragHandler_.get())) drag->OnDrag(e);
}

void PointerInput::Up(Scene& scene, Vec2 pos) {
    if (!down_) return;
    position_ = pos;
    down_ = false;
    if (!pressOnUi_) {
        ObjectId id = std::exchange(pressedObject_, 0);
        NotifyObject(scene, id, [](Component& c) { c.OnMouseUp(); });
        return;
    }
    GameObject* hit = UiSystem::Raycast(scene, pos);
    PointerEventData e = EventData(scene, hit);
    // Looked up before any callback can change the tree. A click needs the release to find the
    // same handler that the press found.
    ComponentRef<PointerHandler> clickOver = PointerHandler::Find(hit, PointerEvents::Click);
    if (PointerHandler* p = pressHandler_.get()) p->OnPointerUp(e);
    PointerHandler* click = clickHandler_.get();
    if (eligibleForClick_ && click && clickOver.get() == click) click->OnPointerClick(e);
    if (dragging_) {
        if (hit && scene.FindById(hit->Id()))
            if (PointerHandler* d = PointerHandler::Find(hit, PointerEvents::Drop)) d->OnDrop(e);
        if (PointerHandler* d = dragHandler_.get(); d && (d->handledEvents() & PointerEvents::EndDrag)) d->OnEndDrag(e);
    }
    // Cleared only after the callbacks, so dragging() and pressOnUi() still describe the press
    // while they run. Their order is up, click, drop, end of drag.
    dragging_ = false;
    pressOnUi_ = false;
    pressedWidget_ = 0;
    pressHandler_.Reset();
    clickHandler_.Reset();
    dragHandler_.Reset();
}

void PointerInput::Wheel(Scene& scene, Vec2 pos, float delta) {
    GameObject* hit = UiSystem::Raycast(scene, pos);
    if (!hit) return;
    PointerEventData e = EventData(scene, hit);
    // The wheel leaves position_ alone, so the event's own position replaces the one EventData
    // filled in.
    e.position = pos;
    e.scrollDelta = delta;
    if (PointerHandler* h = PointerHandler::Find(hit, PointerEvents::Scroll)) h->OnScroll(e);
}

void PointerInput::Reset() {
    queue_.clear();
    down_ = pressOnUi_ = dragging_ = eligibleForClick_ = false;
    pressedObject_ = pressedWidget_ = 0;
    pressHandler_.Reset();
    clickHandler_.Reset();
    dragHandler_.Reset();
    // No Exit is sent, so a widget still under the pointer gets Enter again at the next hover
    // update.
    hovered_.clear();
}

}  // namespace eng
