/*
 * Runs the leaderboard window through a chain of asynchronous answers. Showing it reports the
 * player's score and asks for the player's rank and the top scores; the top scores lead to a
 * request for profiles, and the profiles to the rows. The player appears either as a lit row in
 * the list or in the pinned row. Each showing and hiding changes a shared serial number, and an
 * answer that carries an older one is ignored.
 */
#include "features/RankView.h"

#include <cmath>
#include <limits>

#include "core/Localization.h"
#include "core/PlayerState.h"
#include "core/SaveStore.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "features/RankItemView.h"
#include "services/Services.h"
#include "ui/CanvasManager.h"

namespace {

/// The player's row, lit as the pinned row is.
constexpr eng::Color kPlayerRowColour{1.0f, 0x8a / 255.0f, 0x3d / 255.0f, 0x60 / 255.0f};

/// Total coins earned as a whole number for the board (held at the largest one).
int64_t TotalEarnedScore() {
    // The value is mantissa x 1000^exponent: 2.5 with exponent 2 is 2,500,000.
    const BigValue& v = PlayerState::incomeAll;
    const double plain = v.Mantissa() * std::pow(1000.0, v.Exponent());
    // Written as a negation so that NaN also ends up as 0.
    if (!(plain > 0)) return 0;
    // Converting a double beyond the int64_t range is undefined, so the limit is tested just below
    // the largest value, about 9.22e18.
    if (plain >= 9.2e18) return std::numeric_limits<int64_t>::max();
    return static_cast<int64_t>(plain);
}

}  // namespace

// Eight rows give 8 x 60 + 80 = 560; the 60 is the row step of LayoutRows and must change with it.
eng::Vec2 RankView::ContentSize(int rows) {
    if (rows < 7) return {0, 0};
    if (rows == 7) return {500, 0};
    return {0, static_cast<float>(rows) * 60 + 80};
}

void RankView::OnEnable() {
    *showing_ += 1;
    // The callbacks hold the counter weakly: if the view is gone the lock fails, and if it was
    // hidden or shown again the serial differs. This must be tested before anything touches this.
    std::weak_ptr<int> token = showing_;
    const int serial = *showing_;
    auto live = [token, serial] {
        auto t = token.lock();
        return t && *t == serial;
    };
    // Stays up until the profiles have arrived or the window is hidden.
    if (CanvasManager* cm = canvasManager()) SetShown(cm->Loading, true);
    SessionState::WindowShown(this);
    GameService& service = Services::scores();
    service.ReportScore(kBoard, TotalEarnedScore());
    service.LoadPlayerScore(kBoard, [this, live](const LeaderboardScore& s) {
        if (live()) OnPlayerScore(kBoard, s);
    });
    service.LoadTopScores(kBoard, [this, live](const std::vector<LeaderboardScore>& page) {
        if (live()) OnTopScores(kBoard, page);
    });
}

void RankView::OnDisable() {
    *showing_ += 1;  // late answers find nobody
    if (CanvasManager* cm = canvasManager()) {
        SessionState::OtherLayerHidden(this);
        SessionState::WindowHidden(this);
        SetShown(cm->Loading, false);
    }
}

void RankView::OnPlayerScore(const std::string&, const LeaderboardScore& score) {
    playerId = score.userId;
    std::string user = Services::scores().LocalUserName();
    // The pinned row shows the local total, not the value returned by the board.
    if (userItem) userItem->InitView(score.rank, user.empty() ? "--" : user, PlayerState::incomeAll);
    isLoadRank = true;
    PlayerState::userRank = score.rank;
    SaveStore::Set("UserRank", score.rank);
    // A rank of 0 or below counts as unranked here and shows "--".
    const std::string shown = score.rank > 0 ? std::to_string(score.rank) : "--";
    if (CanvasManager* cm = canvasManager(); cm && cm->rankingText) cm->rankingText->text = shown;
    if (rankText) rankText->text = shown;
    ShowPlayerOnce();
}

void RankView::OnTopScores(const std::string&, const std::vector<LeaderboardScore>& page) {
    scores = page;
    askedProfiles.clear();
    // Profiles are asked for only the first kProfilesAsked scores, in board order, because
    // OnProfiles pairs the two lists by index.
    for (size_t i = 0; i < scores.size() && i < static_cast<size_t>(kProfilesAsked); ++i)
        askedProfiles.push_back(scores[i].userId);
    std::weak_ptr<int> token = showing_;
    const int serial = *showing_;
    Services::scores().LoadProfiles(askedProfiles, [this, token, serial](const std::vector<GameUserProfile>& profiles) {
        auto t = token.lock();
        if (t && *t == serial) OnProfiles(profiles);
    });
}

void RankView::OnProfiles(const std::vector<GameUserProfile>& profiles) {
    for (eng::GameObject* row : rankItemList)
        if (row) eng::Destroy(row);
    rankItemList.clear();
    // It pointed at one of the rows just destroyed.
    playerRow_ = nullptr;
    const size_t n = std::min(profiles.size(), scores.size());
    for (size_t i = 0; i < n; ++i) {
        // A missing profile leaves out its row, but the index still moves on, so later profiles
        // keep their own scores.
        if (profiles[i].missing) continue;
        eng::GameObject* row = eng::Instantiate("Prefabs/UI/RankItem", content);
        if (!row) {
            eng::Log::Error("leaderboard: no resource \"Prefabs/UI/RankItem\"");
            // Leaves only the loop, so the loading sign is still taken down below.
            break;
        }
        row->transform.localScale = {1, 1, 1};
        row->transform.localPosition = {0, 0, 0};
        if (auto* item = row->GetComponent<RankItemView>()) {
            const LeaderboardScore& s = scores[i];
            // The user id goes in as the name first, and stays on show if the profile has an empty
            // user name.
            item->InitView(s.rank, s.userId, BigValue(static_cast<double>(s.value), 0));
            item->SetName(profiles[i].userName);
            item->SetIcon(profiles[i].avatar);
        }
        if (!playerId.empty() && scores[i].userId == playerId) playerRow_ = row;
        rankItemList.push_back(row);
    }
    ShowPlayerOnce();
    if (CanvasManager* cm = canvasManager()) SetShown(cm->Loading, false);
    LayoutRows();
    if (auto* rt = content ? content->GetComponent<eng::RectTransform>() : nullptr)
        rt->sizeDelta = ContentSize(static_cast<int>(rankItemList.size()));
}

void RankView::ShowPlayerOnce() {
    if (playerRow_)
        if (eng::GameObject* panel = playerRow_->FindDeep("RankRowPanel"))
            if (auto* img = panel->GetComponent<eng::Image>()) img->color = kPlayerRowColour;
    // The pinned row is for a player who is not in the list; showing both would show the player
    // twice.
    if (userItem) SetShown(userItem->gameObject(), playerRow_ == nullptr);
}

int RankView::PlayerRowsShown() const {
    // Counted from what the rows show, not from which one this view chose.
    int n = userItem && userItem->gameObject()->activeSelf() ? 1 : 0;
    // Rows are matched by the name field, which holds the user id rather than the displayed name.
    for (eng::GameObject* row : rankItemList) {
        auto* item = row ? row->GetComponent<RankItemView>() : nullptr;
        if (item && row->activeSelf() && !playerId.empty() && item->name == playerId) ++n;
    }
    return n;
}

void RankView::LayoutRows() {
    float y = 0;
    for (eng::GameObject* row : rankItemList) {
        auto* rt = row->GetComponent<eng::RectTransform>();
        if (!rt) continue;
        rt->anchorMin = {0.5f, 1};
        rt->anchorMax = {0.5f, 1};
        rt->pivot = {0.5f, 1};
        // The anchors are at the top and y points up, so rows go down with negative offsets: 0,
        // -60, -120.
        rt->anchoredPosition = {0, -y};
        y += 60;
    }
}
