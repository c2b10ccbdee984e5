/*
 * Writes the state of the shop and its related windows as JSON, reading the views' fields and
 * label texts without changing them. DumpShopFields goes from the canvas manager to each window
 * object and its component, and each of these links may be null. The caller must have an object
 * open in the writer; without a canvas manager no key is written at all. Otherwise a missing
 * window still gets its keys, with zero, false or empty values, except for "exchange", which stays
 * an empty object.
 */
#include "ui/ShopDump.h"

#include "core/JsonWriter.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "ui/BoostsItemView.h"
#include "ui/BuildFreeUpView.h"
#include "ui/CanvasManager.h"
#include "ui/ExchangeView.h"
#include "ui/ShopItemView.h"
#include "ui/ShopManager.h"
#include "ui/SkillUpBtn.h"
#include "ui/SkillUpItem.h"
#include "ui/SkillUpWindow.h"
#include "ui/SpeedUpBtnView.h"
#include "ui/UIScrollRect.h"

namespace {

std::string TextOf(const eng::Text* t) { return t ? t->text : ""; }

}  // namespace

void DumpShopFields(JsonWriter& j) {
    CanvasManager* cm = canvasManager();
    if (!cm) return;
    ShopManager* shop = cm->store ? cm->store->GetComponent<ShopManager>() : nullptr;
    UIScrollRect* list = shop ? shop->list() : nullptr;
    j.Key("shop").BeginObject();
    j.Key("listFilled").Bool(shop && shop->isListFilled);
    j.Key("scroll").Number(list ? list->ScrollOffset() : 0);
    j.Key("entries").BeginArray();
    if (list)
        for (eng::GameObject* e : list->visualItems) {
            auto* v = e->GetComponent<ShopItemView>();
            if (!v) continue;
            j.BeginObject();
            j.Key("index").String(e->name());
            j.Key("level").Number(v->buildLv);
            // 0 is coins, 1 diamonds, 2 free for a video; an entry without a price stays at 0, so
            // read it together with "button".
            j.Key("payType").Number(v->payType);
            j.Key("price").Money(v->priceBigNumber);
            // ShowFace hides the price label for levels not sold yet, and the unlock hint is taken
            // instead. With unlockLv 4, level 6 keeps its price label and level 7 (4 + 3) gives
            // the hint.
            j.Key("button").String(v->buyBtnText && v->buyBtnText->gameObject()->activeSelf() ? v->buyBtnText->text
                                                                                              : TextOf(v->m_infoText));
            j.Key("name").String(TextOf(v->buildNameText));
            j.Key("locked").Bool(v->isLocked);
            j.EndObject();
        }
    j.EndArray();
    j.Key("pooled").Number(list ? static_cast<double>(list->items.size()) : 0);
    j.EndObject();

    auto* offer = cm->buildingFreeUp ? cm->buildingFreeUp->GetComponent<BuildFreeUpView>() : nullptr;
    j.Key("freeUp").BeginObject();
    // Counts as shown only when its parents are active too, unlike the skill badge below, which
    // reports its own switch.
    j.Key("shown").Bool(cm->buildingFreeUp && cm->buildingFreeUp->activeInHierarchy());
    j.Key("buildLv").Number(offer ? offer->buildLv : 0);
    j.Key("upLv").Number(offer ? offer->upLv : 0);
    j.EndObject();

    auto* x = cm->MenuCurrencyExchangeWindow ? cm->MenuCurrencyExchangeWindow->GetComponent<ExchangeView>() : nullptr;
    j.Key("exchange").BeginObject();
    if (x) {
        j.Key("amount").Money(x->exchangeAmount);
        j.Key("cost").Money(x->coinCost);
        // Strictly greater, so an amount equal to minAmount reports false.
        j.Key("canConfirm").Bool(x->exchangeAmount > x->minAmount);
    }
    j.EndObject();

    auto* skills = cm->m_skillUpWindow ? cm->m_skillUpWindow->GetComponent<SkillUpWindow>() : nullptr;
    j.Key("skills").BeginArray();
    if (skills)
        for (SkillUpItem* item : skills->m_skillItems) {
            j.BeginObject();
            j.Key("kind").Number(item->m_skillId);
            // This and the next two are label texts, not numbers, so their form follows what the
            // item last wrote.
            j.Key("level").String(TextOf(item->m_levelText));
            j.Key("effect").String(TextOf(item->m_effectText));
            j.Key("price").String(TextOf(item->m_priceText));
            j.EndObject();
        }
    j.EndArray();
    auto* badge = cm->m_skillUpBtn ? cm->m_skillUpBtn->GetComponent<SkillUpBtn>() : nullptr;
    j.Key("skillBadge").Bool(badge && badge->m_canLevelUp && badge->m_canLevelUp->activeSelf());
    auto* speed = cm->speedBtn ? cm->speedBtn->GetComponent<SpeedUpBtnView>() : nullptr;
    j.Key("speedUpTime").String(speed ? TextOf(speed->m_timeText) : "");

    j.Key("coinPacks").BeginArray();
    if (shop && shop->boostsPage) {
        std::vector<BoostsItemView*> packs;
        shop->boostsPage->GetComponentsInChildren(packs, true);
        for (BoostsItemView* p : packs) {
            j.BeginObject();
            j.Key("diamond").Number(p->diamond);
            j.Key("hours").Number(p->time);
            j.Key("coins").Money(p->amount);
            j.EndObject();
        }
    }
    j.EndArray();
}
