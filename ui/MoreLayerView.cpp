#include "ui/MoreLayerView.h"

#include "engine/ui/Image.h"
#include "ui/CanvasManager.h"

namespace {
// The open tab in the main buttons' orange, the others in a muted plum.
constexpr unsigned kTabOn = 0xff8a3d, kTabOff = 0x6b5a7a;
}  // namespace

void MoreLayerView::SetMenuActive(int index) {
    for (size_t i = 0; i < Menus.size(); ++i) SetShown(Menus[i], static_cast<int>(i) == index);
    for (size_t i = 0; i < Tabs.size(); ++i)
        if (Tabs[i]) Tabs[i]->color = eng::Color::Rgb(static_cast<int>(i) == index ? kTabOn : kTabOff);
}

void MoreLayerView::OnEnable() { SessionState::WindowShown(this); }

void MoreLayerView::OnDisable() {
    if (gameObject()->activeInHierarchy()) return;  // the scene is going away
    SessionState::WindowHidden(this);
}
