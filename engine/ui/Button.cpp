/*
 * Turns pointer events into a held and a hovered flag, from which the pressed look follows, and
 * sends a pointer click through the same check as a direct Click().
 */
#include "engine/ui/Button.h"

#include "engine/ui/CanvasGroup.h"

namespace eng {

Graphic* Button::targetGraphic() const {
    if (Graphic* g = target_.get()) return g;
    return gameObject()->GetComponent<Graphic>();
}

bool Button::IsInteractable() const {
    return interactable && IsActiveAndEnabled() && CanvasGroup::InteractableAt(gameObject());
}

bool Button::Click() {
    if (!IsInteractable()) return false;
    onClick.Invoke();  // may destroy this button: nothing of it is touched afterwards
    return true;
}

unsigned Button::handledEvents() const {
    namespace pe = PointerEvents;
    return pe::Down | pe::Up | pe::Click | pe::Enter | pe::Exit;
}

// Sets hovered_ as well, so a press shows even without an enter event before it.
void Button::OnPointerDown(PointerEventData&) { held_ = hovered_ = true; }
void Button::OnPointerUp(PointerEventData&) { held_ = false; }
void Button::OnPointerClick(PointerEventData&) { Click(); }
void Button::OnPointerEnter(PointerEventData&) { hovered_ = true; }
void Button::OnPointerExit(PointerEventData&) { hovered_ = false; }
// Clears both flags, so a button disabled mid-press does not come back looking held.
void Button::OnDisable() { held_ = hovered_ = false; }

}  // namespace eng
