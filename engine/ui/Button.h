#pragma once
// Button: runs its onClick listeners when pressed and released on it (or by Click()).
// While held under the pointer it draws shrunk to pressedScale and tinted.
#include "engine/ui/ComponentRef.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerHandler.h"
#include "engine/ui/Signal.h"

namespace eng {

class Button : public PointerHandler {
public:
    Signal<> onClick;
    bool interactable = true;
    /// Drawing scale of the button's subtree while pressed.
    float pressedScale = 0.95f;
    /// Colour multiplier of the target graphic while pressed / while not interactable.
    Color pressedTint{0.9f, 0.9f, 0.9f, 1.0f};
    Color disabledTint{1, 1, 1, 1};

    /// The graphic that shows the state (default: the Graphic on the button's object).
    Graphic* targetGraphic() const;
    void SetTargetGraphic(Graphic* g) { target_ = g; }

    /// interactable, active and enabled, and no CanvasGroup above says otherwise.
    bool IsInteractable() const;
    /// Held down with the pointer still over it.
    bool pressed() const { return held_ && hovered_ && IsInteractable(); }
    /// pressedScale while pressed, else 1.
    std::optional<float> LayoutScale() const override { return pressed() ? pressedScale : 1.0f; }
    /// Runs the listeners as a press and release would; false (and nothing runs) when the
    /// button is not interactable.
    bool Click();

    unsigned handledEvents() const override;
    void OnPointerDown(PointerEventData&) override;
    void OnPointerUp(PointerEventData&) override;
    void OnPointerClick(PointerEventData&) override;
    void OnPointerEnter(PointerEventData&) override;
    void OnPointerExit(PointerEventData&) override;
    void OnDisable() override;

private:
    ComponentRef<Graphic> target_;
    bool held_ = false;
    bool hovered_ = false;
};

}  // namespace eng
