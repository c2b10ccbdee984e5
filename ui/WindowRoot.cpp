/*
 * Raises the interface flags picked by the hold settings when a window root is enabled and lowers
 * them when it is disabled.
 */
#include "ui/WindowRoot.h"

#include "ui/CanvasManager.h"

void WindowRoot::OnEnable() {
    CanvasManager* cm = canvasManager();
    if (!cm || clearOnly) return;
    if (holdsUILayer) SessionState::WindowShown(this);
    if (holdsOnShop) cm->isOnShop = true;
    if (holdsOtherLayer) SessionState::OtherLayerShown(this);
    if (holdsOfflineView) cm->isShowOfflinewView = true;
}

// The settings are read again here, so they must not change while the window is shown.
void WindowRoot::OnDisable() {
    CanvasManager* cm = canvasManager();
    if (!cm) return;
    if (clearOnly) {
        // Only its own hold goes: a window still open beneath keeps the layer.
        SessionState::OtherLayerHidden(this);
        return;
    }
    if (holdsUILayer) SessionState::WindowHidden(this);
    if (holdsOnShop) cm->isOnShop = false;
    if (holdsOtherLayer) SessionState::OtherLayerHidden(this);
    if (holdsOfflineView) cm->isShowOfflinewView = false;
}
