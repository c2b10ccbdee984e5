/*
 * Sets the match to 0.5 once; without a scaler nothing happens.
 */
#include "services/UIScale.h"

#include "engine/ui/CanvasScaler.h"

void UIScale::Start() {
    if (auto* s = gameObject()->GetComponent<eng::CanvasScaler>()) s->matchWidthOrHeight = 0.5f;
}
