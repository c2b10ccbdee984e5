/*
 * Writes the state of the merge box, the next-animal bar and the unlock and level-up windows as
 * JSON, then lets the shop and ad dumps add theirs to the same writer. Values come from the live
 * views where these exist. Without a canvas the merge box falls back on the save, and the window
 * levels and button flags keep their zero or false defaults.
 */
#include "ui/WindowDump.h"

#include <cmath>

#include "core/JsonWriter.h"
#include "core/PlayerState.h"
#include "core/SaveStore.h"
#include "engine/ui/Text.h"
#include "ui/AdWindowsDump.h"
#include "ui/BuildingUnlockVIew.h"
#include "ui/CanvasManager.h"
#include "ui/LevelUpView.h"
#include "ui/MergeRewardView.h"
#include "ui/NewAnimalView.h"
#include "ui/ShopDump.h"

void DumpWindowFields(JsonWriter& j) {
    // Merge box
    j.Key("mergeBox").BeginObject();
    // Without the view only count and rewardReady are written, so a reader must allow for reward
    // and panel being absent.
    if (auto* box = canvasManager() ? canvasManager()->mergeRewardView() : nullptr) {
        // Comes before the fields are read, so that they hold the loaded state even if the box has
        // not been used yet.
        box->EnsureLoaded();
        j.Key("count").Number(box->mergeCount);
        j.Key("rewardReady").Bool(box->rewardReady);
        j.Key("reward").Money(box->reward);
        j.Key("panel").Bool(box->IsPanelOpen());
    } else {
        const int count = SaveStore::GetInt("MergeCount");
        j.Key("count").Number(count);
        // Readiness is worked out from the saved count here: reaching kMergesPerBox is enough.
        j.Key("rewardReady").Bool(count >= MergeRewardView::kMergesPerBox);
    }
    j.EndObject();
    // Next-animal bar
    const double g = NewAnimalView::Progress();
    j.Key("nextAnimal").BeginObject();
    // Divides by 1000 and keeps two decimals: 4567 becomes 456.7, rounds to 457 and is written as
    // 4.57.
    j.Key("percent").Number(std::round(g / 10.0) / 100.0);
    j.Key("text").String(NewAnimalView::PercentText(g));
    j.Key("effect").Bool(g >= NewAnimalView::kFull);
    j.EndObject();
    // The unlock and level-up windows
    int unlock = 0, levelUp = 0;
    bool video = false, confirm = false, videoOffer = false;
    CanvasManager* canvas = canvasManager();
    if (canvas) {
        // activeSelf looks at the root's own switch, not at its parents'.
        if (canvas->buildingUnlock && canvas->buildingUnlock->activeSelf()) {
            // The level is taken from the player's state, not from the window.
            unlock = PlayerState::maxBuildLv;
            if (auto* v = canvas->buildingUnlock->GetComponent<BuildingUnlockVIew>()) {
                video = v->m_adRewardBtn && v->m_adRewardBtn->activeSelf();
                confirm = v->m_confirmBtn && v->m_confirmBtn->activeSelf();
                videoOffer = v->IncomePerSec && v->IncomePerSec->gameObject()->activeSelf();
            }
        }
        if (canvas->lvUpView && canvas->lvUpView->activeSelf())
            if (auto* v = canvas->lvUpView->GetComponent<LevelUpView>()) levelUp = v->level;
    }
    // Written in every case, so 0 and false also stand for a hidden window or no canvas.
    j.Key("unlockLevel").Number(unlock);
    j.Key("unlockButtons").BeginObject();
    j.Key("video").Bool(video);
    j.Key("confirm").Bool(confirm);
    j.Key("videoOffer").Bool(videoOffer);  // the line telling the coins a video pays
    j.EndObject();
    j.Key("levelUpLevel").Number(levelUp);
    // The level-up window's milestones and prize as it shows them.
    if (canvas && canvas->lvUpView)
        if (auto* v = canvas->lvUpView->GetComponent<LevelUpView>()) {
            // Unlike levelUpLevel, this does not ask whether the window is shown: a level of 0 can
            // stand beside a filled levelUp object. The key is left out only when the root or its
            // view is absent.
            j.Key("levelUp").BeginObject();
            j.Key("milestones").BeginArray();
            for (int k = 0; k < 4; ++k) j.String(v->MilestoneText(k));
            j.EndArray();
            j.Key("reward").Money(v->reward);
            // The video offer (its button and the "+N for a video" line) and what each tile pays.
            j.Key("video").Bool(v->VideoOffered());
            j.Key("amounts").BeginArray();
            for (int k = 0; k < 4; ++k) j.String(v->MilestoneAmountText(k));
            j.EndArray();
            j.EndObject();
        }
    DumpShopFields(j);
    // The windows around rewarded videos.
    DumpAdWindowFields(j);
}
