#pragma once
// WarningView: the short warning toast. ShowText shows a text for 1.6 s; a second warning
// within that time replaces the text and restarts the time. Sits on the `Warning` root,
// whose visibility is the toast's.
#include <string>

#include "core/OrvaneHelper.h"

namespace eng {
class Text;
}

class WarningView : public OrvaneHelper {
public:
    static constexpr float kDisplayTime = 1.6f;

    /// The toast's label.
    eng::Text* m_text = nullptr;

    /// Shows the toast with `text` and restarts its timer.
    void ShowText(const std::string& text);
    /// The text on show ("" while hidden).
    std::string ShownText() const;
    /// Seconds the current text has been up.
    float timer() const { return timer_; }

    void Update() override;

private:
    float timer_ = 0;
};
