/*
 * Writes one snapshot of the guide, story, quests, achievements, rank, prize, head bubble and
 * opened links into a JSON object that the caller has already opened and will close. Sections run
 * one after another, and each looks up its own view, controller or saved key. A missing view drops
 * no section key: its values fall back to false, 0, an empty string or an empty array, so a reader
 * can rely on the same shape in any scene. Key and value calls must stay paired, since the writer
 * is fed strictly in sequence.
 */
#include "features/FeatureDump.h"

#include "core/JsonWriter.h"
#include "core/SaveStore.h"
#include "engine/Application.h"
#include "engine/Engine.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "features/AchievementsView.h"
#include "features/BGV_FrameBase.h"
#include "features/BlackGuideView.h"
#include "features/Guide.h"
#include "features/GuideMergeHand.h"
#include "features/HeadSpeakController.h"
#include "features/QuestItemView.h"
#include "features/QuestsView.h"
#include "features/RandomGiftTimer.h"
#include "features/RandomPrizeController.h"
#include "features/RankItemView.h"
#include "features/RankView.h"

void DumpFeatureFields(JsonWriter& j) {
    j.Key("guide").BeginObject();
    Guide* g = eng::FindObjectOfType<Guide>(true);
    j.Key("bubbles").BeginArray();
    // Indexes are written, not names: with bubbles 0 and 3 active the array is [0,3]. A hidden
    // layer gives an empty array.
    if (g && g->gameObject()->activeInHierarchy())
        for (size_t i = 0; i < g->npc.size(); ++i)
            if (g->npc[i] && g->npc[i]->activeInHierarchy()) j.Number(static_cast<double>(i));
    j.EndArray();
    j.Key("texts").BeginArray();  // what the bubbles on show say
    if (g && g->gameObject()->activeInHierarchy())
        for (eng::GameObject* b : g->npc)
            if (b && b->activeInHierarchy()) {
                // The filter is the same as for "bubbles", and a bubble without a Message text
                // still adds an empty string, so entry i here belongs to entry i there.
                eng::GameObject* m = b->FindDeep("Message");
                const auto* t = m ? m->GetComponent<eng::Text>() : nullptr;
                j.String(t ? t->text : "");
            }
    j.EndArray();
    // Also stands for g being non-null, which the two lines below depend on.
    const bool layer = g && g->gameObject()->activeInHierarchy();
    j.Key("mask").Bool(layer && g->maskUI && g->maskUI->activeInHierarchy());
    j.Key("hand").Bool(layer && g->guide && g->guide->activeInHierarchy());
    // Read even while the layer is hidden: 2 when the panel is raised, 0 when it is not.
    j.Key("panelOrder").Number(g ? g->showBuildOrder : 0);
    j.Key("steps").BeginArray();
    // These come from the save, not from the Guide object, so they are filled in without a guide
    // layer too.
    for (const char* k : {"NewPlayerStep1", "NewPlayerStep2", "NewPlayerStep3", "NewPlayerStep4"})
        j.Number(SaveStore::GetInt(k));
    j.EndArray();
    j.Key("newPlayer").Number(SaveStore::GetInt("NewPlayer"));
    // The merge hint's hand on the screen: its picture while it shows, else null.
    const GuideMergeHand* mergeHand = eng::FindObjectOfType<GuideMergeHand>(true);
    j.Key("mergeHand");
    // Null means that no hand is on show, which keeps that case apart from a hand whose sprite
    // name is empty.
    if (mergeHand && mergeHand->shown()) {
        const auto* img = mergeHand->gameObject()->GetComponent<eng::Image>();
        j.String(img ? img->sprite : "");
    } else {
        j.Null();
    }
    j.EndObject();

    j.Key("story").BeginObject();
    BlackGuideView* story = eng::FindObjectOfType<BlackGuideView>(true);
    const bool shown = story && story->gameObject()->activeInHierarchy();
    j.Key("shown").Bool(shown);
    j.Key("page").Number(story ? story->frameIndex : 0);
    // An index at or past the end gives no page: with 4 frames, index 4 makes "complete" and
    // "continueShown" false, while "page" still reports 4.
    BGV_FrameBase* page = story && story->frameIndex < static_cast<int>(story->frameList.size())
                              ? story->frameList[static_cast<size_t>(story->frameIndex)]
                              : nullptr;
    j.Key("complete").Bool(page && page->isComplete);
    j.Key("continueShown").Bool(page && page->btn_continue && page->btn_continue->activeInHierarchy());
    j.EndObject();

    j.Key("quests").BeginObject();
    QuestsView* quests = eng::FindObjectOfType<QuestsView>(true);
    j.Key("rows").BeginArray();
    // Daily tasks come first, then the others, in list order. An entry that is null or has no
    // QuestItemView adds nothing.
    if (quests)
        for (auto* list : {&quests->dailyTasks, &quests->tasks})
            for (eng::GameObject* row : *list)
                if (auto* item = row ? row->GetComponent<QuestItemView>() : nullptr) {
                    j.BeginObject();
                    j.Key("id").String(item->record.TaskId);
                    j.Key("progress").String(item->ProgressText ? item->ProgressText->text : "");
                    // The same comparison by which QuestItemView::InitData enables the claim
                    // button: 5 of 5 is true, 4 of 5 is false.
                    j.Key("claimable").Bool(item->record.CurAchieveNum >= item->record.NeedAchieveNum);
                    j.EndObject();
                }
    j.EndArray();
    float height = 0;
    if (quests && quests->Content)
        if (auto* rt = quests->Content->GetComponent<eng::RectTransform>()) height = rt->sizeDelta.y;
    j.Key("height").Number(height);
    j.EndObject();

    j.Key("achievements").BeginObject();
    AchievementsView* achievements = eng::FindObjectOfType<AchievementsView>(true);
    j.Key("rows").BeginArray();
    // Achievement rows carry the same QuestItemView component as quest rows, so both arrays have
    // the same fields.
    if (achievements)
        for (eng::GameObject* row : achievements->rows)
            if (auto* item = row ? row->GetComponent<QuestItemView>() : nullptr) {
                j.BeginObject();
                j.Key("id").String(item->record.TaskId);
                j.Key("progress").String(item->ProgressText ? item->ProgressText->text : "");
                j.Key("claimable").Bool(item->record.CurAchieveNum >= item->record.NeedAchieveNum);
                j.EndObject();
            }
    j.EndArray();
    j.Key("count").String(achievements && achievements->countText ? achievements->countText->text : "");
    j.EndObject();

    j.Key("rank").BeginObject();
    RankView* rank = eng::FindObjectOfType<RankView>(true);
    // The length of the view's item list, whereas "playerRows" below is what the view itself
    // counts.
    j.Key("rows").Number(rank ? static_cast<double>(rank->rankItemList.size()) : 0);
    j.Key("userName").String(rank && rank->userItem && rank->userItem->nameText ? rank->userItem->nameText->text : "");
    j.Key("userRank").String(rank && rank->rankText ? rank->rankText->text : "");
    j.Key("playerRows").Number(rank ? rank->PlayerRowsShown() : 0);
    j.EndObject();

    j.Key("prize").BeginObject();
    // The controller is reached without a view, so "kind" is written in any case; "shown" and
    // "listening" need the view and are false without it.
    RandomPrizeController& prize = RandomPrizeController::Instance();
    RandomPrizeView* pv = prize.view();
    j.Key("shown").Bool(pv && pv->gameObject()->activeInHierarchy());
    // Written as its integer value, so renumbering the kinds changes what readers of the dump see.
    j.Key("kind").Number(static_cast<int>(prize.model().kind));
    j.Key("listening").Bool(pv && pv->listening());
    j.Key("timerEnabled").Bool(RandomGiftTimer::Instance().enabled);
    j.Key("stage").String(SaveStore::GetString(RandomGiftTimer::kStageKey));
    j.EndObject();

    j.Key("headBubble").BeginObject();
    HeadSpeakController& head = HeadSpeakController::Instance();
    j.Key("shown").Bool(head.boundObject() && head.boundObject()->activeInHierarchy());
    HeadSpeadView* hv = head.view();
    // Given even while the bubble is hidden. The controller changes the line as it hides the
    // bubble, so after a hide this is already the line to be shown next.
    j.Key("text").String(hv && hv->ui_SpeakDiaTxt ? hv->ui_SpeakDiaTxt->text : "");
    j.EndObject();

    j.Key("urls").BeginArray();
    for (const std::string& u : eng::Application::OpenedUrls()) j.String(u);
    j.EndArray();
}
