/*
 * Keeps the on/off state and the enabled state of the check graphic together, and flips both on a
 * click while interactable.
 */
#include "engine/ui/Toggle.h"

#include "engine/ui/CanvasGroup.h"

namespace eng {

void Toggle::SetIsOn(bool on, bool notify) {
    // Done before the early return, so that setting an unchanged state still corrects the graphic.
    if (Graphic* g = graphic_.get()) g->SetEnabled(on);
    if (on == isOn_) return;
    isOn_ = on;
    if (notify) onValueChanged.Invoke(on);
}

void Toggle::SetGraphic(Graphic* g) {
    graphic_ = g;
    if (g) g->SetEnabled(isOn_);
}

bool Toggle::IsInteractable() const {
    return interactable && IsActiveAndEnabled() && CanvasGroup::InteractableAt(gameObject());
}

void Toggle::OnPointerClick(PointerEventData&) {
    if (IsInteractable()) SetIsOn(!isOn_);
}

}  // namespace eng
