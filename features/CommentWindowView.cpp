/*
 * Turns the rating window's buttons into analytics events and service calls. Each button handler
 * hides the window; Close and Refuse log the same event and do nothing more, Praise also tells
 * CanvasManager and opens the store page, and OnBtn_DontAskAgain is the one that switches further
 * requests off.
 */
#include "features/CommentWindowView.h"

#include "services/Services.h"
#include "ui/BuildingUnlockVIew.h"
#include "ui/CanvasManager.h"

bool CommentWindowView::OfferedAt(int maxBuildLv) { return BuildingUnlockVIew::RatingOfferedAt(maxBuildLv); }

void CommentWindowView::OnEnable() { Services::analytics().LogEvent("rate_open"); }

void CommentWindowView::Show() { SetShown(gameObject(), true); }

void CommentWindowView::Hide() { SetShown(gameObject(), false); }

void CommentWindowView::OnBtn_Close() {
    Hide();
    Services::analytics().LogEvent("rate_close");
}

void CommentWindowView::OnBtn_Refuse() {
    Hide();
    Services::analytics().LogEvent("rate_close");
}

void CommentWindowView::OnBtn_Praise() {
    Hide();
    if (CanvasManager* cm = canvasManager()) cm->RateSucces();
    Services::analytics().LogEvent("rate_rate");
    Services::rating().OpenStorePage();
}

void CommentWindowView::OnBtn_DontAskAgain() {
    Services::rating().DisableRequests();
    Services::analytics().LogEvent("rate_refuse");
    Hide();
}
