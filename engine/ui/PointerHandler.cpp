/*
 * Searches upwards from an object, passing over handlers that are inactive, disabled or do not
 * declare the event.
 */
#include "engine/ui/PointerHandler.h"

namespace eng {

PointerHandler* PointerHandler::Find(GameObject* obj, unsigned event) {
    for (GameObject* o = obj; o; o = o->parent())
        for (auto& c : o->components())
            if (auto* h = As<PointerHandler>(c.get()))
                if (h->IsActiveAndEnabled() && (h->handledEvents() & event)) return h;
    return nullptr;
}

}  // namespace eng
