/*
 * Refreshes each skill entry in full when the window is enabled, then only the fills on coin
 * changes, through a wallet listener held from Awake to OnDestroy.
 */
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
    SessionState::WindowShown(this);
}

void SkillUpWindow::OnDisable() {
    if (gameObject()->activeInHierarchy()) return;  // the scene is going away
    SessionState::WindowHidden(this);
}

void SkillUpWindow::UiUpdatePriceProgress() {
    // The listener outlives hiding, so coin changes also arrive while hidden; OnEnable makes up
    // for those skipped here.
    if (!gameObject()->activeInHierarchy()) return;
    for (SkillUpItem* item : m_skillItems)
        if (item) item->UiUpdateProgress();
}

void SkillUpWindow::Close() {
    SessionState::WindowHidden(this);
    SetShown(gameObject(), false);
}
