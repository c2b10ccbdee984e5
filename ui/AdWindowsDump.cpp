/*
 * Writes the state of the windows around rewarded videos into an object that the caller has
 * already opened. Each section starts from a window held by the canvas manager and is left out
 * whole when that window or its view is missing, so a reader must treat every section key as
 * optional. Inside a section, a missing widget gives an empty text, 0 or false instead of dropping
 * the key.
 */
#include "ui/AdWindowsDump.h"

#include "core/GameClock.h"
#include "core/JsonWriter.h"
#include "core/PlayerState.h"
#include "core/SaveStore.h"
#include "core/StoredValue.h"
#include "engine/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "ui/CanvasManager.h"
#include "ui/CommonAdWindowView.h"
#include "ui/CongratulationWindowView.h"
#include "ui/DailyRewardWindow.h"
#include "ui/DialView.h"
#include "ui/HudInfoView.h"
#include "ui/OfflineWindowView.h"
#include "ui/RewardNoticeView.h"

namespace {
// Gives null for a null root as well as for a root without the view, so one `if` per section
// covers both.
template <class T>
T* ViewOn(eng::GameObject* root) {
    return root ? root->GetComponent<T>() : nullptr;
}
// Looks at the whole parent chain: an object that is switched on under a hidden window counts as
// not shown.
bool Shown(const eng::GameObject* o) { return o && o->activeInHierarchy(); }
}  // namespace

void DumpAdWindowFields(JsonWriter& j) {
    CanvasManager* canvas = canvasManager();
    if (!canvas) return;
    if (auto* v = ViewOn<OfflineWindowView>(canvas->OfflineWindow)) {
        j.Key("offline").BeginObject();
        j.Key("shown").Bool(Shown(canvas->OfflineWindow));
        j.Key("offlineSeconds").Number(static_cast<double>(PlayerState::offlineSeconds));
        // Worked out here from the player state by the window's own rule, not read back from the
        // view.
        j.Key("effectiveSeconds")
            .Number(OfflineWindowView::EffectiveSeconds(PlayerState::offlineSeconds, PlayerState::boostTimeAtReturn));
        j.Key("amount").Money(v->offlineAmount);
        j.Key("timeTip").String(v->TimeTip ? v->TimeTip->text : "");
        j.Key("tip").String(v->Tip ? v->Tip->text : "");
        j.EndObject();
    }
    if (auto* v = ViewOn<DialView>(canvas->DialWindow)) {
        j.Key("dial").BeginObject();
        j.Key("adsCount").Number(v->adsCount);
        // The saved count stands beside the view's own `adsCount`, so the dump shows when the two
        // differ.
        j.Key("storedCount").Number(SaveStore::GetInt("DialAdsCount"));
        j.Key("canSpin").Bool(v->canSpin);
        j.Key("segment").Number(v->segment);
        j.Key("angle").Number(v->imgPiece ? v->imgPiece->transform.localEulerAngles.z : 0.0);
        j.Key("labels").BeginArray();
        for (int i = 0; i < DialView::kSegments; ++i) j.String(v->LabelOf(i));
        j.EndArray();
        // With a stored stamp of 1000 and a clock at 1600 this is 600; a stamp ahead of the clock
        // makes it negative.
        j.Key("refillElapsed")
            .Number(static_cast<double>(GameClock::NowLocalSeconds() -
                                        StoredValue::Long("DialAdsTime", 0, StoredValue::kMaxStamp, 0)));
        j.Key("adsBtn").Bool(Shown(v->adsBtn));
        j.Key("nextFreeTime").Bool(v->nextFreeTime && Shown(v->nextFreeTime->gameObject()));
        // The position falls back to 0 without a button or its RectTransform, so 0 alone does not
        // prove that the button is there.
        auto* rt = v->buyBtn ? v->buyBtn->GetComponent<eng::RectTransform>() : nullptr;
        j.Key("buyBtnX").Number(rt ? rt->anchoredPosition.x : 0.0);
        j.EndObject();
    }
    if (auto* v = ViewOn<DailyRewardWindow>(canvas->DailyRewardWindow1)) {
        j.Key("daily").BeginObject();
        j.Key("claimable").Bool(DailyRewardWindow::IsGetDailyReward());
        j.Key("lastReward").Number(v->lastReward);
        j.EndObject();
    }
    if (auto* v = ViewOn<CongratulationWindowView>(canvas->congratulationView)) {
        j.Key("congratulation").BeginObject();
        j.Key("shown").Bool(Shown(canvas->congratulationView));
        j.Key("icon").String(v->icon ? v->icon->sprite : "");
        j.Key("text").String(v->des ? v->des->text : "");
        j.EndObject();
    }
    if (RewardNoticeView* v = canvas->rewardNotice) {
        j.Key("rewardNotice").BeginObject();
        j.Key("icon").String(v->ShownIcon());
        j.Key("text").String(v->ShownText());
        j.EndObject();
    }
    if (auto* v = ViewOn<HudInfoView>(canvas->HudInfoWindow)) {
        j.Key("hudInfo").BeginObject();
        j.Key("title").String(v->title ? v->title->text : "");
        j.Key("text").String(v->body ? v->body->text : "");
        j.Key("action").Bool(Shown(v->action));
        j.EndObject();
    }
    if (auto* v = ViewOn<CommonAdWindowView>(canvas->CommonAdsWindow)) {
        j.Key("balloonOffer").BeginObject();
        j.Key("type").Number(v->type);
        j.EndObject();
    }
}
