#pragma once
// The store rating: one switch that says whether the game may still ask, the system rating
// dialog (its answer: 0 refuse, 1 postpone, 2 feedback, 3 rate), the store page and the
// feedback mail.
#include <functional>

class RatingService {
public:
    virtual ~RatingService() = default;
    virtual bool CanRequest() = 0;
    /// Never ask again (neither the game's window nor the system dialog).
    virtual void DisableRequests() = 0;
    virtual void ShowDialog(std::function<void(int)> answer) = 0;
    virtual void OpenStorePage() = 0;
    virtual void OpenFeedbackMail() = 0;
};

/// No rating package: the switch is the setting "RateDisabled"; the dialog is only logged
/// and never answers; no store page or mail opens.
class NullRating : public RatingService {
public:
    bool CanRequest() override;
    void DisableRequests() override;
    void ShowDialog(std::function<void(int)> answer) override;
    void OpenStorePage() override {}
    void OpenFeedbackMail() override {}
};
