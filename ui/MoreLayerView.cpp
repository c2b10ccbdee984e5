#include "ui/MoreLayerView.h"

#include "ui/CanvasManager.h"

void MoreLayerView::SetMenuActive(int index) {
    for (size_t i = 0; i < Menus.size(); ++i) SetShown(Menus[i], static_cast<int>(i) == index);
}

void MoreLayerView::OnEnable() { SessionState::WindowShown(this); }

void MoreLayerView::OnDisable() {
    if (gameObject()->activeInHierarchy()) return;  // the scene is going away
    SessionState::WindowHidden(this);
}
