/*
 * Fills the landmarks window from the player's state and passes purchases on to Landmarks.
 * Everything shown is written by Refresh, which runs when the window is enabled, after every buy
 * attempt, and from Update when the path-coin count differs from the one the last Refresh
 * remembered. Rows keep no state of their own beyond their widgets and a landmark id.
 */
#include "ui/LandmarksWindowView.h"

#include <cmath>
#include <string>

#include "core/Localization.h"
#include "core/PlayerState.h"
#include "core/SessionState.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "services/Services.h"
#include "ui/CanvasManager.h"
#include "ui/Layout.h"
#include "ui/Palette.h"
#include "world/Landmark.h"
#include "world/Promenade.h"

namespace {

constexpr uint32_t kShortColour = 0x6b5a7aff;

/// A share as whole percent ("25" for 0.25).
std::string Percent(double share) { return std::to_string(static_cast<long long>(std::lround(share * 100))); }

}  // namespace

// Adds only the effects the landmark has, two spaces between them. A pay bonus of 0.25 passes "25"
// to the pay phrase; an unknown id, or a landmark with neither effect, gives an empty string.
std::string LandmarksWindowView::EffectText(int id) {
    const LandmarkInfo* l = Landmarks::Find(id);
    if (!l) return "";
    std::string text;
    if (l->payBonus > 0) text = Localization::Format("UiLandmarkPay", Percent(l->payBonus));
    if (l->extraCitizens > 0) {
        if (!text.empty()) text += "  ";
        text += Localization::Format("UiLandmarkCitizens", l->extraCitizens);
    }
    return text;
}

std::string LandmarksWindowView::RoadText() {
    return Localization::Format("UiLandmarksRoad", Localization::MultiplierText(Landmarks::PayFactor()),
                                Promenade::Capacity());
}

void LandmarksWindowView::OnEnable() {
    SessionState::WindowShown(this);
    Refresh();
}

void LandmarksWindowView::OnDisable() {
    if (gameObject()->activeInHierarchy()) return;  // the scene is going away
    SessionState::WindowHidden(this);
}

void LandmarksWindowView::Update() {
    // Path coins bought at the exchange behind this window change what is affordable.
    const double paths = PlayerState::pathCoins.ToDouble();
    // Exact comparison is enough, as both sides come from the same conversion of the same counter.
    if (paths != shownPathCoins_) Refresh();
}

void LandmarksWindowView::Refresh() {
    // Remembered on each fill, or Update would see a difference and refill the window every frame.
    shownPathCoins_ = PlayerState::pathCoins.ToDouble();
    if (roadText) roadText->text = RoadText();
    if (heldText) heldText->text = PlayerState::pathCoins.ToString();
    for (Row& r : rows) {
        const LandmarkInfo* l = Landmarks::Find(r.id);
        // A row whose id the table does not know is hidden and its widgets keep their old
        // contents.
        SetShown(r.root, l != nullptr);
        if (!l) continue;
        const bool owned = Landmarks::IsOwned(r.id);
        if (r.nameText) r.nameText->text = LocalText(Landmarks::NameKey(r.id));
        if (r.effectText) r.effectText->text = EffectText(r.id);
        // One icon per row: a landmark that gives both effects shows the pay icon.
        if (r.icon) r.icon->sprite = l->payBonus > 0 ? payIcon : citizenIcon;
        if (r.buyBtn) SetShown(r.buyBtn->gameObject(), !owned);
        SetShown(r.builtMark, owned);
        if (r.priceText) r.priceText->text = l->price.ToString();
        // Short of path coins: the button shows it before the press does.
        if (r.buyImage)
            r.buyImage->color =
                borough::Rgba(PlayerState::pathCoins.AtLeast(l->price) ? borough::kOrange : kShortColour);
    }
}

// Landmarks::Buy makes the decision; this only reports it by sound and toast. Whatever the
// outcome, the Refresh at the end redraws prices, buttons and built marks.
void LandmarksWindowView::Buy(int id) {
    switch (Landmarks::Buy(id)) {
        case Landmarks::BuyResult::Bought:
            Services::sound().Play(SoundEffect::Unlock);
            // The road is behind the window: the toast says where the purchase went.
            if (CanvasManager* canvas = canvasManager())
                canvas->ShowWarning(Localization::Format("UiLandmarkBought", LocalText(Landmarks::NameKey(id))));
            break;
        case Landmarks::BuyResult::TooFewPathCoins:
            Services::sound().Play(SoundEffect::UIClick);
            if (CanvasManager* canvas = canvasManager()) canvas->ShowWarning(LocalText("NoMorePathCoin"));
            break;
        // No sound or toast here; the Refresh below brings the row up to date.
        case Landmarks::BuyResult::AlreadyOwned:
        case Landmarks::BuyResult::Unknown: break;
    }
    Refresh();
}
