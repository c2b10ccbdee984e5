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
    if (onDragStart) m |= E::BeginDrag;
    if (onDrag) m |= E::Drag;
    if (onEndDrag) m |= E::EndDrag;
    if (onDrop) m |= E::Drop;
    if (onScroll) m |= E::Scroll;
    return m;
}
