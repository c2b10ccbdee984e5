#pragma once
// SystemRatingDialog: the rating package of this build. The switch is the setting
// "RateDisabled"; the system dialog is an in-game dialog in the platform's own plain style
// with its four answers; the store page and the feedback mail open through the application's
// open-URL service.
#include <string>

#include "services/RatingService.h"

class SystemRatingDialog : public NullRating {
public:
    /// The app's own package identifier and the support address (settings with defaults).
    static std::string PackageId();
    static std::string SupportAddress();
    /// The store page link: the Android store's market scheme, details page of the package.
    static std::string StorePageUrl();
    static std::string FeedbackUrl();

    /// Shows the dialog over the current interface; each button answers once and closes it.
    void ShowDialog(std::function<void(int)> answer) override;
    void OpenStorePage() override;
    void OpenFeedbackMail() override;
};
