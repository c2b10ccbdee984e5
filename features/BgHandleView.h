#pragma once
// BgHandleView: the tap-catcher behind the buildings' pop-ups: a tap on its background image
// closes every building's pop-up (announced through `tapped`).
#include "engine/ui/Signal.h"
#include "features/ComponentPell.h"

namespace eng {
class Image;
}

class BgHandleView : public ComponentPell {
public:
    eng::Image* ui_RawImage = nullptr;
    /// A tap on the background: every building's pop-up closes.
    static inline eng::Signal<> tapped;

    std::span<const PellField> BindableFields() const override;
    void Start() override;
};

/// The background controller's model: nothing to keep.
struct BgHandleModel {};
