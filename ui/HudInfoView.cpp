/*
 * Explains one HUD figure at a time: the chosen topic selects a title, icon, tint and optional
 * button, and the body text is built from the player's current figures. Opening, enabling and the
 * per-frame update all go through Fill, which rebuilds the whole window from the topic and keeps
 * nothing between calls. Pressing the button closes this window and opens the one ActionWindow
 * names. A topic with an action label in LookOf therefore needs an entry in ActionWindow too, or
 * its button would only close the window.
 */
#include "ui/HudInfoView.h"

#include <cmath>
#include <cstdio>

#include "core/Localization.h"
#include "core/PlayerState.h"
#include "engine/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "ui/CanvasManager.h"
#include "ui/NewAnimalView.h"
#include "ui/ShopManager.h"

namespace {

// The strings may be empty but not null, since Fill dereferences actionKey: an empty one means no
// button. An empty iconSprite leaves the picture to Fill.
struct TopicLook {
    const char* titleKey;
    const char* iconSprite;
    unsigned colour;  // the icon's tint, as on the HUD
    const char* actionKey;
};

TopicLook LookOf(HudTopic t) {
    switch (t) {
        case HudTopic::Coins: return {"UiCoinsInfoTitle", "Sprites/UI/Coin", 0xffc93cff, "UiOpenShop"};
        case HudTopic::Diamonds: return {"UiDiamondsInfoTitle", "Sprites/UI/Diamond", 0x5ee6ffff, ""};
        case HudTopic::Income: return {"UiIncomeInfoTitle", "Sprites/UI/CoinStack", 0xffc93cff, "UiOpenSkills"};
        case HudTopic::Road: return {"UiRoadInfoTitle", "Sprites/UI/Citizen", 0x7ee081ff, ""};
        case HudTopic::NextBuilding: return {"UiNextBuildingInfoTitle", "", 0xffffffff, ""};
        case HudTopic::IncomeBoost: return {"UiBoostInfoTitle", "Sprites/UI/BuffIncome", 0xff8a3dff, ""};
    }
    // Reached only by a value outside the enumerators; the switch has no default, so a compiler
    // can warn when a new topic lacks a case.
    return {"", "", 0xffffffff, ""};
}

// Red sits in the highest byte and alpha in the lowest: 0xffc93cff gives 255, 201, 60, 255, or
// about 1, 0.79, 0.24, 1.
eng::Color Rgba(unsigned c) {
    return {static_cast<float>((c >> 24) & 0xff) / 255.0f, static_cast<float>((c >> 16) & 0xff) / 255.0f,
            static_cast<float>((c >> 8) & 0xff) / 255.0f, static_cast<float>(c & 0xff) / 255.0f};
}

/// "x1.5" style: at most two decimals, none when whole.
std::string Times(double v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.2f", v);
    std::string s = buf;
    while (!s.empty() && s.back() == '0') s.pop_back();
    // The point stops the trimming of zeros, so 10.00 becomes "10." and then "10", never "1"; 1.50
    // becomes "1.5".
    if (!s.empty() && s.back() == '.') s.pop_back();
    return s;
}

}  // namespace

// Rounds up, so a last fraction of a second still reads 00:00:01; zero or less reads 00:00:00.
// Hours don't wrap at a day: 90000 gives 25:00:00.
std::string HudInfoView::Clock(double seconds) {
    const long total = seconds > 0 ? static_cast<long>(std::ceil(seconds)) : 0;
    char buf[32];
    std::snprintf(buf, sizeof buf, "%02ld:%02ld:%02ld", total / 3600, (total / 60) % 60, total % 60);
    return buf;
}

std::string HudInfoView::ActionWindow(HudTopic t) {
    switch (t) {
        case HudTopic::Coins: return "store";
        case HudTopic::Income: return "m_skillUpWindow";
        default: return "";
    }
}

void HudInfoView::Show(HudTopic t) {
    // Set before the window is shown, so a Fill run by OnEnable already sees the new topic. The
    // Fill below also covers a window that was open on another topic.
    topic = t;
    if (!gameObject()->activeSelf()) SetShown(gameObject(), true);
    Fill();
}

void HudInfoView::OnEnable() {
    SessionState::WindowShown(this);
    Fill();
}

void HudInfoView::Update() { Fill(); }

void HudInfoView::OnDisable() { SessionState::WindowHidden(this); }

void HudInfoView::Fill() {
    const TopicLook look = LookOf(topic);
    if (title) title->text = LocalText(look.titleKey);
    const BigValue& base = PlayerState::incomeSecond;
    const double multiplier = PlayerState::IncomeMultiplier();
    // The income as the HUD shows it, with every boost in force.
    const CanvasManager* shownBy = canvasManager();
    // Without the HUD's text this falls back to the base income, with no multiplier applied.
    const std::string now =
        shownBy && shownBy->incomeSecText ? shownBy->incomeSecText->text : base.ToString() + LocalText("PerSecond");
    std::string text;
    std::string sprite = look.iconSprite;
    switch (topic) {
        case HudTopic::Coins: text = Localization::Format("UiCoinsInfo", PlayerState::coins, now); break;
        case HudTopic::Diamonds: text = Localization::Format("UiDiamondsInfo", PlayerState::diamonds); break;
        case HudTopic::Income: text = Localization::Format("UiIncomeInfo", now, base); break;
        case HudTopic::Road: {
            const CanvasManager* cm = canvasManager();
            text = Localization::Format("UiRoadInfo", cm ? cm->roadOnRoad : 0, cm ? cm->roadCapacity : 0);
            break;
        }
        case HudTopic::NextBuilding: {
            // With a highest level of 4 this is 5: the name comes from the key "Building5", and
            // the sprite is empty once the icon list runs out.
            const int next = PlayerState::maxBuildLv + 1;
            const CanvasManager* cm = canvasManager();
            sprite = cm ? cm->GetAnimalSprite(next) : "";
            text = Localization::Format("UiNextBuildingInfo", NewAnimalView::PercentText(NewAnimalView::Progress()),
                                        LocalText("Building" + std::to_string(next)));
            break;
        }
        case HudTopic::IncomeBoost:
            // Needs both the flag and time left, so Clock gets a positive value here and shows at
            // least one second.
            text = SessionState::isIncomeUp && PlayerState::buffIncomeTime > 0
                       ? Localization::Format("UiBoostInfo", Times(multiplier / PlayerState::incomeBuffNum),
                                              Clock(PlayerState::buffIncomeTime))
                       : LocalText("UiBoostInfoOff");
            break;
    }
    if (body) body->text = text;
    if (icon) {
        icon->sprite = sprite;
        icon->color = Rgba(look.colour);
    }
    // The way on: only to a window the player can open now.
    bool canAct = *look.actionKey != 0;
    if (const CanvasManager* cm = canvasManager(); canAct && cm) {
        // Follows the HUD's own buttons, which InitBtn shows once the highest building level is
        // above 2.
        if (topic == HudTopic::Coins) canAct = cm->shopBtn && cm->shopBtn->activeSelf();
        if (topic == HudTopic::Income) canAct = cm->m_skillUpBtn && cm->m_skillUpBtn->activeSelf();
    }
    SetShown(action, canAct);
    if (actionLabel && canAct) actionLabel->text = LocalText(look.actionKey);
}

void HudInfoView::Act() {
    CanvasManager* cm = canvasManager();
    const std::string target = ActionWindow(topic);
    // Closes before looking for the target, so this window goes away even when there is nothing to
    // open.
    SetShown(gameObject(), false);
    if (!cm || target.empty()) return;
    if (eng::GameObject* root = cm->ObjectByField(target)) {
        SetShown(root, true);
        // The shop fills its list from the start at each opening, as from its own button.
        if (auto* shop = root->GetComponent<ShopManager>()) shop->SetBuildList(0);
    }
}
