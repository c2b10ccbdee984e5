/*
 * Fills one leaderboard row, showing either a medal or a rank text.
 */
#include "features/RankItemView.h"

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

void RankItemView::InitView(int r, const std::string& n, const BigValue& score) {
    rank = r;
    name = n;
    const bool medal = r >= 1 && r <= 3;
    if (rankText) {
        rankText->text = std::to_string(r);
        SetShown(rankText->gameObject(), !medal);
    }
    if (rankIcon) {
        // Rank 2 hides the number and shows "Sprites/medal2".
        if (medal) rankIcon->sprite = "Sprites/medal" + std::to_string(r);
        SetShown(rankIcon->gameObject(), medal);
    }
    if (nameText) nameText->text = n;
    if (assertText) assertText->text = score.ToString();
    // Must come last, as it replaces the "-1" written above with "--".
    if (r < 0) SetRankUnkonw("--");
}

// Changes only the shown text. The name field keeps what InitView was given, for board rows the
// user id that RankView::PlayerRowsShown compares.
void RankItemView::SetName(const std::string& n) {
    if (!n.empty() && nameText) nameText->text = n;
}

void RankItemView::SetIcon(const std::string& image) {
    if (image.empty() || !icon) return;
    icon->sprite = image;
}

void RankItemView::SetRankUnkonw(const std::string& text) {
    if (rankText) {
        rankText->text = text;
        SetShown(rankText->gameObject(), true);
    }
    if (rankIcon) SetShown(rankIcon->gameObject(), false);
}
