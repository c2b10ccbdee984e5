#pragma once
// CanvasGroup: alpha and input switches for a whole subtree. Alphas multiply through nested
// groups; interactable = false disables the buttons below; blocksRaycasts = false lets
// presses pass through the widgets below (to what lies behind them).
#include "engine/GameObject.h"

namespace eng {

class CanvasGroup : public Component {
public:
    float alpha = 1.0f;
    bool interactable = true;
    bool blocksRaycasts = true;
    /// Stops the multiplication (and the switches) of groups above this one.
    bool ignoreParentGroups = false;

    /// Alpha of this group times every enabled group above it.
    float EffectiveAlpha() const;
    /// Product of the enabled groups' alphas on `obj` and above it (1 with none).
    static float AlphaAt(const GameObject* obj);
    /// False when an enabled group on or above `obj` is not interactable.
    static bool InteractableAt(const GameObject* obj);
    /// False when an enabled group on or above `obj` does not block raycasts.
    static bool BlocksRaycastsAt(const GameObject* obj);
};

}  // namespace eng
