#include "ui/WindowRoot.h"

#include "ui/CanvasManager.h"

void WindowRoot::OnEnable() {
    CanvasManager* cm = canvasManager();
    if (!cm || clearOnly) return;
    if (holdsUILayer) SessionState::WindowShown(this);
    if (holdsOnShop) cm->isOnShop = true;
    if (holdsOtherLayer) cm->isOtherLayerOpen = true;
    if (holdsOfflineView) cm->isShowOfflinewView = true;
}

void WindowRoot::OnDisable() {
    CanvasManager* cm = canvasManager();
    if (!cm) return;
    if (clearOnly) {
        cm->isOtherLayerOpen = false;
        return;
    }
    if (holdsUILayer) SessionState::WindowHidden(this);
    if (holdsOnShop) cm->isOnShop = false;
    if (holdsOtherLayer) cm->isOtherLayerOpen = false;
    if (holdsOfflineView) cm->isShowOfflinewView = false;
}
