#include "services/UUIEventListener.h"

UUIEventListener* UUIEventListener::Get(eng::GameObject* go) {
    if (!go) return nullptr;
    if (auto* l = go->GetComponent<UUIEventListener>()) return l;
    return go->AddComponent<UUIEventListener>();
}

unsigned UUIEventListener::handledEvents() const {
    namespace E = eng::PointerEvents;
    unsigned m = 0;
    if (onDown) m |= E::Down;
    if (onUp) m |= E::Up;
    if (onClick) m |= E::Click;
    if (onEnter) m |= E::Enter;
    if (onExit) m |= E::Exit;
    // A drag is one gesture: the object that takes any part of it takes its start, moves and end.
    if (onDragStart || onDrag || onEndDrag) m |= E::BeginDrag | E::Drag | E::EndDrag;
    if (onDrop) m |= E::Drop;
    if (onScroll) m |= E::Scroll;
    return m;
}
