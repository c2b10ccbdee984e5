#pragma once
// SaveNoticeView: tells the player what start-up did to a damaged save (root `saveNotice`):
// what was restored and from when, or that a new town was started and where the damaged files
// are kept. Shown once when the main scene starts; closed with its OK or X button.
#include <string>
#include <vector>

#include "core/OrvaneHelper.h"
#include "core/SaveRecovery.h"

namespace eng {
class Text;
}

class SaveNoticeView : public OrvaneHelper {
public:
    eng::Text* noticeText = nullptr;

    /// The notices as the player reads them, one paragraph each, in the current language.
    static std::string TextOf(const std::vector<SaveRecovery::Notice>& notices);
    /// Shows the window with the start-up's notices (nothing when there are none) and forgets
    /// them, so that a later scene load does not show them again.
    void ShowPending();
    /// The text on show ("" while hidden).
    std::string ShownText() const;
};
