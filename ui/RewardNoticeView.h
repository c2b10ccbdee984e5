#pragma once
// RewardNoticeView: a small result pop-up (an icon and what was paid) for rewards that come in
// the middle of play, such as a sale: it tells the amount without stopping play. It lets every
// press through and hides after kDisplayTime; a new notice replaces the one on show.
#include <string>

#include "core/OrvaneHelper.h"

namespace eng {
class Image;
class Text;
}  // namespace eng

class RewardNoticeView : public OrvaneHelper {
public:
    static constexpr float kDisplayTime = 2.0f;

    eng::Image* icon = nullptr;
    eng::Text* text = nullptr;

    /// Shows `iconSprite` and `message` (already localised) and restarts the timer.
    void Show(const std::string& iconSprite, const std::string& message);
    /// The text on show ("" while hidden).
    std::string ShownText() const;
    /// The icon on show ("" while hidden).
    std::string ShownIcon() const;

    void Update() override;

private:
    float timer_ = 0;
};
