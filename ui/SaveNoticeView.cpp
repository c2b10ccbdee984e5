#include "ui/SaveNoticeView.h"

#include "core/Localization.h"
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
    SaveRecovery::ClearNotices();
    gameObject()->SetActive(true);
}

std::string SaveNoticeView::ShownText() const {
    return gameObject()->activeSelf() && noticeText ? noticeText->text : std::string();
}
