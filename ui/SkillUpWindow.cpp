#include "ui/SkillUpWindow.h"

#include "core/Wallet.h"
#include "ui/CanvasManager.h"
#include "ui/SkillUpItem.h"

void SkillUpWindow::Awake() {
    coinsListener_ = Wallet::coinsChanged.AddListener([this] { UiUpdatePriceProgress(); });
}

void SkillUpWindow::OnDestroy() { Wallet::coinsChanged.RemoveListener(coinsListener_); }

void SkillUpWindow::OnEnable() {
    for (SkillUpItem* item : m_skillItems)
        if (item) item->UiUpdate();
    if (CanvasManager* canvas = canvasManager()) canvas->isUILayer = true;
}

void SkillUpWindow::OnDisable() {
    if (gameObject()->activeInHierarchy()) return;  // the scene is going away
    if (CanvasManager* canvas = canvasManager()) canvas->isUILayer = false;
}

void SkillUpWindow::UiUpdatePriceProgress() {
    if (!gameObject()->activeInHierarchy()) return;
    for (SkillUpItem* item : m_skillItems)
        if (item) item->UiUpdateProgress();
}

void SkillUpWindow::Close() {
    if (CanvasManager* canvas = canvasManager()) canvas->isUILayer = false;
    SetShown(gameObject(), false);
}
