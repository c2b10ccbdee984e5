#include "ui/WarningView.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "core/SessionState.h"
#include "engine/Camera.h"
#include "engine/Time.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "world/Block.h"
#include "world/BlocksManager.h"
#include "world/CameraFraming.h"

void WarningView::ShowText(const std::string& text) {
    if (m_text) m_text->text = text;
    timer_ = 0;
    if (!gameObject()->activeSelf()) gameObject()->SetActive(true);
    PlaceClearOfPlots();
}

void WarningView::PlaceClearOfPlots() {
    if (!panel_)
        if (eng::GameObject* p = gameObject()->FindDeep("WarningPanel")) panel_ = p->GetComponent<eng::RectTransform>();
    auto* grid = blocksManager();
    eng::Camera* cam = eng::Camera::main();
    auto* area = gameObject()->GetComponent<eng::RectTransform>();
    if (!panel_ || !grid || !cam || !area) return;
    // Over an open window the board is behind its backdrop: the toast keeps its usual place.
    placedOverWindow_ = SessionState::isUILayer;
    if (SessionState::isUILayer) {
        panel_->anchoredPosition.y = kHomeY;
        panel_->sizeDelta.x = kWidth;
        return;
    }
    // On the board the toast keeps between the side buttons, so that it hides none of them.
    panel_->sizeDelta.x = kWidth;
    if (auto* framing = cam->gameObject()->GetComponent<CameraFraming>(); framing && framing->freeArea) {
        const eng::Rect free = framing->freeArea();
        const float scale = panel_->ScreenRect().width / kWidth;  // screen pixels per canvas unit
        if (scale > 0 && free.width > 0) panel_->sizeDelta.x = std::clamp((free.width - 2 * kSideGap) / scale, kMinWidth, kWidth);
    }
    std::vector<eng::Rect> plots;
    for (int i = 0; i < static_cast<int>(grid->Blocks.size()); ++i)
        if (Block* b = grid->BlockAt(i)) plots.push_back(CameraFraming::PlotScreenRect(*cam, b->gameObject()->WorldPosition()));
    auto covered = [&](float y) {
        panel_->anchoredPosition.y = y;
        const eng::Rect r = panel_->ScreenRect();
        float sum = 0;
        for (const eng::Rect& p : plots) {
            const float w = std::min(r.xMax(), p.xMax()) - std::max(r.x, p.x);
            const float h = std::min(r.yMax(), p.yMax()) - std::max(r.y, p.y);
            if (w > 0 && h > 0) sum += w * h;
        }
        return sum;
    };
    // From the usual place outwards, up and down in turn, over the whole height of the screen.
    const float half = std::max(0.0f, (area->rect().height - panel_->sizeDelta.y) * 0.5f);
    float best = kHomeY, least = covered(kHomeY);
    for (float d = kPlaceStep; least > 0 && d <= 2 * half + std::fabs(kHomeY); d += kPlaceStep)
        for (const float y : {kHomeY + d, kHomeY - d}) {
            if (std::fabs(y) > half) continue;
            const float c = covered(y);
            if (c < least) best = y, least = c;
            if (least <= 0) break;
        }
    panel_->anchoredPosition.y = best;
}

std::string WarningView::ShownText() const {
    if (!gameObject()->activeInHierarchy() || !m_text) return "";
    return m_text->text;
}

void WarningView::Update() {
    timer_ += static_cast<float>(eng::Time::deltaTime());
    if (timer_ > kDisplayTime) {
        gameObject()->SetActive(false);
        return;
    }
    // A window that closes under the toast (the offline window's collect) uncovers the board.
    if (SessionState::isUILayer != placedOverWindow_) PlaceClearOfPlots();
}
