/*
 * Joins the recovery notices into one window text, and in a second class polls the save point for
 * a full disk. SaveFailureNotice remembers in told_ that the current spell was reported.
 */
#include "ui/SaveNoticeView.h"

#include "core/Localization.h"
#include "core/SavePoint.h"
#include "engine/Log.h"
#include "engine/ui/Text.h"

std::string SaveNoticeView::TextOf(const std::vector<SaveRecovery::Notice>& notices) {
    std::string out;
    for (const SaveRecovery::Notice& n : notices) {
        if (!out.empty()) out += "\n\n";
        out += Localization::FormatText(Localization::Get(n.key), n.args);
    }
    return out;
}

void SaveNoticeView::ShowPending() {
    const std::vector<SaveRecovery::Notice>& notices = SaveRecovery::Notices();
    if (notices.empty()) return;
    if (noticeText) noticeText->text = TextOf(notices);
    // Comes after TextOf, which still reads the list this empties.
    SaveRecovery::ClearNotices();
    gameObject()->SetActive(true);
}

std::string SaveNoticeView::ShownText() const {
    return gameObject()->activeSelf() && noticeText ? noticeText->text : std::string();
}

void SaveFailureNotice::Update() {
    if (!SavePoint::DiskFull()) {
        told_ = false;  // saving works again (or fails for another reason, logged)
        return;
    }
    if (told_) return;
    // Set before the message, so later frames of the same spell return above.
    told_ = true;
    const std::string text = Localization::Get("SaveNoticeDiskFull");
    eng::Log::Warning("told the player: " + text);
    if (show) show(text);
}
