#pragma once
// SaveNoticeView: tells the player what start-up did to a damaged save (root `saveNotice`):
// what was restored and from when, or that a new town was started and where the damaged files
// are kept. Shown once when the main scene starts; closed with its OK or X button. The notices
// stay in the profile until this window showed them, so a crash before cannot swallow them.
//
// SaveFailureNotice: tells the player, once each time it starts, that saving fails because the
// disk is full (the save point keeps retrying, and saving resumes by itself when there is room).
#include <functional>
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
    /// them (also in the profile), so that neither a later scene load nor the next start shows
    /// them again.
    void ShowPending();
    /// The text on show ("" while hidden).
    std::string ShownText() const;
};

class SaveFailureNotice : public OrvaneHelper {
public:
    /// Shows a short message to the player (the scene's warning toast).
    std::function<void(const std::string&)> show;

    void Update() override;

private:
    bool told_ = false;
};
