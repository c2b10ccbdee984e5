#pragma once
// Toggle: an on/off switch flipped by a click; its check graphic is shown only while on.
#include "engine/ui/ComponentRef.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerHandler.h"
#include "engine/ui/Signal.h"

namespace eng {

class Toggle : public PointerHandler {
public:
    bool interactable = true;
    /// Called with the new state whenever it changes.
    Signal<bool> onValueChanged;

    bool isOn() const { return isOn_; }
    /// Changes the state (and the check graphic); listeners hear of a change unless `notify`
    /// is false (for loading a saved state).
    void SetIsOn(bool on, bool notify = true);
    /// The graphic shown while on (enabled / disabled with the state).
    void SetGraphic(Graphic* g);
    Graphic* graphic() const { return graphic_.get(); }
    /// interactable, active and enabled, and no CanvasGroup above says otherwise.
    bool IsInteractable() const;

    unsigned handledEvents() const override { return PointerEvents::Click; }
    void OnPointerClick(PointerEventData&) override;

private:
    ComponentRef<Graphic> graphic_;
    bool isOn_ = true;
};

}  // namespace eng
