/*
 * Fills one task row and pays out its reward. InitData copies the record, reads the description
 * and award from the TaskInfo table and sets the text, bar, button and icons; GetReward later
 * relies on the reward type and amount kept from there. Claiming updates the row's copy, the
 * shared PlayerState list and the save, then recomputes the HUD's badges and has the board
 * refreshed.
 */
#include "features/QuestItemView.h"

#include <charconv>

#include "core/ConfigTables.h"
#include "core/Localization.h"
#include "core/PlayerState.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "features/QuestsView.h"
#include "ui/CanvasManager.h"

std::string QuestItemView::DescriptionColumn() {
    const std::string& lang = Localization::Language();
    if (lang == "zh") return "Desc_CN";
    if (lang == "ja") return "Desc_JA";
    if (lang == "ko") return "Desc_KO";
    // Any other language code falls back to the English column.
    return "Desc_EN";
}

float QuestItemView::barWidth() const {
    auto* rt = Bar ? Bar->GetComponent<eng::RectTransform>() : nullptr;
    return rt ? rt->sizeDelta.x : 0.0f;
}

void QuestItemView::InitData(const TaskRecord& task) {
    record = task;
    // Named after its task: a row is found by what it asks (scenario scripts press its claim).
    gameObject()->SetName("QuestItem" + task.TaskId);
    const ConfigTables::Row* row = ConfigTables::GetRow("TaskInfo", "Task" + task.TaskId);
    if (DesText) DesText->text = ConfigTables::RowText(row, DescriptionColumn());
    // "type|amount"
    const std::string award = ConfigTables::RowText(row, "Award");
    // "2|50" gives type 2 and amount 50. Without a bar both stay 0, and the claim then pays
    // nothing.
    const size_t bar = award.find('|');
    rewardType = 0;
    double amount = 0;
    if (bar != std::string::npos) {
        std::from_chars(award.data(), award.data() + bar, rewardType);
        std::from_chars(award.data() + bar + 1, award.data() + award.size(), amount);
    }
    rewardNum = BigValue(amount, 0);

    const bool reached = task.CurAchieveNum >= task.NeedAchieveNum;
    // Progress past the target is capped for display: 7 of 5 reads "5/5".
    const int shown = reached ? task.NeedAchieveNum : task.CurAchieveNum;
    if (ProgressText) ProgressText->text = std::to_string(shown) + "/" + std::to_string(task.NeedAchieveNum);
    if (auto* b = Btn ? Btn->GetComponent<eng::Button>() : nullptr) b->interactable = reached;
    SetShown(BtnDisable, !reached);
    // 2 of 5 fills 0.4 of kBarWidth. A target of zero or less takes the full width, which also
    // avoids dividing by zero.
    const float width = reached || task.NeedAchieveNum <= 0 ? kBarWidth
                                                            : static_cast<float>(task.CurAchieveNum) /
                                                                  static_cast<float>(task.NeedAchieveNum) * kBarWidth;
    if (auto* rt = Bar ? Bar->GetComponent<eng::RectTransform>() : nullptr) rt->sizeDelta = {width, 18};
    // A row only ever turns the badges on here, since another row may be the one that needs them;
    // GetReward turns them off.
    if (reached)
        if (CanvasManager* cm = canvasManager()) {
            SetShown(cm->questsNewObj, true);
            SetShown(cm->newTipObj, true);
        }
    // Type 2 is diamonds and 1 is coins; other types leave both icons as they were.
    if (rewardType == 2) {
        SetShown(DiamondIcon, true);
        SetShown(CoinIcon, false);
    } else if (rewardType == 1) {
        SetShown(DiamondIcon, false);
        SetShown(CoinIcon, true);
    }
    if (RewardText) RewardText->text = rewardNum.ToString();
}

void QuestItemView::GetReward() {
    CanvasManager* cm = canvasManager();
    if (rewardType == 2) {
        if (cm) cm->UpdateDiamond(Wallet::Sign::Add, rewardNum);
    } else if (rewardType == 1) {
        if (cm) cm->UpdateCoin(Wallet::Sign::Add, rewardNum);
    }
    record.IsGet = 1;
    // The shared list must be marked before the scan below, which would otherwise still find this
    // task claimable and light the badges again.
    for (TaskRecord& t : PlayerState::taskRecords)
        if (t.TaskId == record.TaskId) t.IsGet = 1;
    PlayerState::SaveTaskRecord(record);
    if (cm) {
        SetShown(cm->questsNewObj, false);
        SetShown(cm->newTipObj, false);
        // Badges come back only from building level 6 up, and one claimable task is enough.
        if (PlayerState::maxBuildLv > 5)
            for (const TaskRecord& t : PlayerState::taskRecords)
                if (t.IsClaimable()) {
                    SetShown(cm->questsNewObj, true);
                    SetShown(cm->newTipObj, true);
                    break;
                }
    }
    // The owning board takes precedence; onClaimed is called only for a row without an owner.
    if (owner)
        owner->UpdateAllData();
    else if (onClaimed)
        onClaimed();
    // Said over the quest board, which stays open.
    if (cm && (rewardType == 1 || rewardType == 2)) {
        const bool diamonds = rewardType == 2;
        cm->ShowCongratulationViewWithIcon(diamonds ? "Sprites/UI/Diamond" : "Sprites/UI/Coin",
                                           Localization::Format(diamonds ? "UiWonDiamonds" : "UiWonCoins", rewardNum),
                                           180, 200, false, nullptr);
    }
}
