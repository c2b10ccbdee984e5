/*
 * Forwards each pointer event to the std::function in its slot and reports through handledEvents
 * which events it takes. That mask is worked out from the slots at each call, so setting or
 * clearing a slot needs no further step.
 */
#include "ui/UUIEventListener.h"

namespace {
void Call(const UUIEventListener::Callback& fn, eng::GameObject* obj) {
    // Calling an empty std::function throws std::bad_function_call, so unset slots are skipped.
    if (fn) fn(obj);
}
}  // namespace

UUIEventListener* UUIEventListener::Get(eng::GameObject* obj) {
    if (!obj) return nullptr;
    // Callers for the same object share one listener, so setting a slot replaces an earlier
    // callback.
    if (auto* l = obj->GetComponent<UUIEventListener>()) return l;
    return obj->AddComponent<UUIEventListener>();
}

unsigned UUIEventListener::handledEvents() const {
    namespace E = eng::PointerEvents;
    unsigned e = 0;
    if (onClick) e |= E::Click;
    if (onDown) e |= E::Down;
    if (onUp) e |= E::Up;
    if (onEnter) e |= E::Enter;
    if (onExit) e |= E::Exit;
    // One drag slot claims the whole gesture: with just onEndDrag set, begin and move events are
    // taken too.
    if (onDragStart || onDrag || onEndDrag) e |= E::BeginDrag | E::Drag | E::EndDrag;
    if (onDrop) e |= E::Drop;
    if (onScroll) e |= E::Scroll;
    return e;
}

void UUIEventListener::OnPointerClick(eng::PointerEventData&) { Call(onClick, gameObject()); }
void UUIEventListener::OnPointerDown(eng::PointerEventData&) { Call(onDown, gameObject()); }
void UUIEventListener::OnPointerUp(eng::PointerEventData&) { Call(onUp, gameObject()); }
void UUIEventListener::OnPointerEnter(eng::PointerEventData&) { Call(onEnter, gameObject()); }
void UUIEventListener::OnPointerExit(eng::PointerEventData&) { Call(onExit, gameObject()); }
void UUIEventListener::OnBeginDrag(eng::PointerEventData&) { Call(onDragStart, gameObject()); }
void UUIEventListener::OnDrag(eng::PointerEventData&) { Call(onDrag, gameObject()); }
void UUIEventListener::OnEndDrag(eng::PointerEventData& data) {
    if (onEndDrag) onEndDrag(gameObject(), data);
}
void UUIEventListener::OnDrop(eng::PointerEventData&) { Call(onDrop, gameObject()); }
void UUIEventListener::OnScroll(eng::PointerEventData&) { Call(onScroll, gameObject()); }
