#include "ui/CongratulationWindowView.h"

#include "core/Localization.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "ui/CanvasManager.h"

namespace {
/// The icon's tint as the HUD shows the same thing: diamonds aqua, pictures in their own
/// colours, coins and the rest gold.
eng::Color TintOf(const std::string& sprite) {
    if (sprite == "Sprites/UI/Diamond") return {0x5e / 255.0f, 0xe6 / 255.0f, 1.0f, 1.0f};
    if (sprite == "Sprites/UI/Gift" || sprite == "Sprites/UI/BtnSpeed" || sprite.rfind("Sprites/Build/", 0) == 0)
        return {1, 1, 1, 1};
    return {1.0f, 0xc9 / 255.0f, 0x3c / 255.0f, 1.0f};
}

void SetIconSize(eng::Image* img, float w, float h) {
    if (img)
        if (auto* rt = img->rectTransform()) rt->sizeDelta = {w, h};
}
}  // namespace

void CongratulationWindowView::OnEnable() {
    if (auto* cm = canvasManager(); cm && cm->RandomPrizeWindow && cm->RandomPrizeWindow->activeSelf())
        cm->RandomPrizeWindow->SetActive(false);
    rewardKind = 0;
    if (commonReward) commonReward->SetActive(true);
    SetIconSize(icon, 180, 200);
    // Shown without a fill of its own: it still says something.
    if (des && des->text.empty()) des->text = LocalText("UiCongratulationsText");
}

void CongratulationWindowView::Update() { SessionState::WindowShown(this); }

void CongratulationWindowView::InitWithIcon(const std::string& iconSprite, const std::string& text, float width,
                                            float height, bool framed, std::function<void(int)> onClose) {
    if (icon) {
        icon->sprite = iconSprite;
        icon->color = TintOf(iconSprite);
    }
    if (des) des->text = text;
    SetIconSize(icon, width, height);
    if (frameIcon) frameIcon->SetActive(framed);
    closeCallback = std::move(onClose);
    if (text2) text2->SetActive(text == LocalText("IncomePackDes"));
}

void CongratulationWindowView::Celebrate(const std::string& iconSprite, const std::string& text, float width,
                                         float height, bool framed, std::function<void(int)> onClose) {
    if (gameObject()->activeSelf()) {
        if (auto earlier = std::move(closeCallback)) {
            auto later = std::move(onClose);
            onClose = [earlier, later](int n) {
                earlier(n);
                if (later) later(n);
            };
        }
    } else {
        // Shown first: showing resets the icon's size, which the fill then sets.
        SetShown(gameObject(), true);
    }
    InitWithIcon(iconSprite, text, width, height, framed, std::move(onClose));
}

void CongratulationWindowView::OnDisable() {
    auto* cm = canvasManager();
    SessionState::WindowHidden(this);
    if (rewardKind == 3 && cm) cm->ShowDiamondAnimation();
    // The callback belongs to this showing: a later one without a fill calls nothing old.
    if (closeCallback) {
        auto cb = std::move(closeCallback);
        closeCallback = nullptr;
        cb(1);
    }
    if (des) des->text.clear();
    // Still active: the scene itself is going away, and nothing is asked.
    if (disableAction && !gameObject()->activeInHierarchy()) disableAction(1);
}
