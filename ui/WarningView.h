#pragma once
// WarningView: the short warning toast. ShowText shows a text for 1.6 s; a second warning
// within that time replaces the text and restarts the time. Sits on the `Warning` root,
// whose visibility is the toast's.
#include <string>

#include "core/OrvaneHelper.h"

namespace eng {
class RectTransform;
class Text;
}  // namespace eng

class WarningView : public OrvaneHelper {
public:
    static constexpr float kDisplayTime = 1.6f;

    /// The toast's label.
    eng::Text* m_text = nullptr;

    /// Shows the toast with `text` and restarts its timer. The toast's panel moves up or down
    /// from its usual place to the nearest spot that covers no plot (or the one covering the
    /// least), so a refusal never hides the buildings it is about, and narrows to fit between
    /// the side buttons; over an open window it keeps its usual place and width.
    void ShowText(const std::string& text);
    /// Moves the panel clear of the plots now (ShowText does it; a test, a resized screen).
    void PlaceClearOfPlots();
    /// Steps (canvas units) between the places tried, and the usual height above the middle.
    static constexpr float kPlaceStep = 12.0f, kHomeY = 120.0f;
    /// The panel's width over a window, and the least it narrows to between the side buttons
    /// (canvas units), with the screen pixels it keeps from them.
    static constexpr float kWidth = 440.0f, kMinWidth = 240.0f, kSideGap = 6.0f;
    /// The text on show ("" while hidden).
    std::string ShownText() const;
    /// Seconds the current text has been up.
    float timer() const { return timer_; }

    void Update() override;

private:
    float timer_ = 0;
    eng::RectTransform* panel_ = nullptr;
    bool placedOverWindow_ = false;
};
