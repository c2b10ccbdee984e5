#include "app/PlayBot.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <limits>
#include <map>
#include <ostream>
#include <random>
#include <vector>

#include "core/BigValue.h"
#include "core/OrvaneHelper.h"
#include "core/PlayerState.h"
#include "core/RecordFile.h"
#include "core/SavePoint.h"
#include "core/SaveStore.h"
#include "core/SessionState.h"
#include "engine/Engine.h"
#include "engine/Time.h"
#include "services/AdService.h"
#include "services/Services.h"
#include "ui/CanvasManager.h"
#include "ui/MergeRewardView.h"
#include "ui/SkillUpItem.h"
#include "world/BlocksManager.h"
#include "world/Block.h"
#include "world/Box.h"
#include "world/Build.h"

namespace borough {

namespace fs = std::filesystem;

namespace {

constexpr double kFrame = 1.0 / 30.0;       // the scenario driver's fixed frame
constexpr int kThinkFrames = 15;            // the player looks at the screen twice a second
constexpr double kSampleEvery = 60;         // a row of the progress table per minute
constexpr double kFirstHour = 3600;         // the minute-by-minute money table covers this
constexpr double kRichIncomeSeconds = 180;  // "rich": coins above this many seconds of income
constexpr double kRichTooLong = 120;        // ... for longer than this, with nothing bought
constexpr double kVideoPrizeSeconds = 10;   // gains this soon after a video are the video's
constexpr double kLongestStretch = 60;      // an unseen stretch's production is saved at least this often

/// One sample of the progress table.
struct Sample {
    double seconds, played;
    int session, level, maxBuilding, buildings;
    double coinsLog10, incomeLog10;
    std::string coins, income;
    int buys, merges;
};

/// One minute of the first hour: where the coins went and whether they piled up unused.
struct MinuteRow {
    int minute;
    double coinsLog10, incomeLog10;
    double richSeconds;  // the longest time the coins stayed above 3 minutes of income, up to now
    bool idleRich;       // that time passed 2 minutes in this minute
    double earned, earnedByVideos;
    int maxBuilding;
};

struct Milestone {
    const char* kind;  // "player" or "building"
    int level;
    double seconds, played;
};

/// The amount as a plain number (the first hours stay far inside a double's range).
double Plain(const BigValue& v) { return v.Mantissa() * std::pow(1000.0, v.Exponent()); }

/// log10 of an amount (one exponent step is x1000); NaN for zero or less.
double Log10(const BigValue& v) {
    if (!(v.Mantissa() > 0)) return std::numeric_limits<double>::quiet_NaN();
    return std::log10(v.Mantissa()) + 3.0 * v.Exponent();
}

std::string Csv(double v) {
    if (!std::isfinite(v)) return "";
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.4f", v);
    return buf;
}

std::string Hours(double seconds) {
    char buf[32];
    if (seconds < 3600) std::snprintf(buf, sizeof buf, "%.1f min", seconds / 60);
    else std::snprintf(buf, sizeof buf, "%.2f h", seconds / 3600);
    return buf;
}

}  // namespace

struct PlayBot::State {
    GameHost& host;
    BotOptions options;
    std::mt19937 rng;
    BotTotals totals;
    double awaySeconds = 0;    // time away so far
    double playedBefore = 0;   // frames run in earlier sessions, as seconds
    int64_t frameBase = 0;     // the frame counter when this session started
    double sessionEnd = 0;     // wall seconds at which the player leaves
    double nextSample = 0;
    double nextMinute = 0;  // played seconds at which the next row of the first hour's table is due
    int lastLevel = 0, lastMaxBuilding = 0;
    std::vector<Sample> samples;
    std::vector<Milestone> milestones;
    std::map<std::string, int> done;       // what each action did, for the summary
    std::map<std::string, double> nextTry; // wall seconds at which an action is tried again
    std::map<std::string, std::string> unavailable;  // action -> why it cannot be done here
    std::string maxedOut;  // why nothing is left to reach ("" while something is)

    // Money, for the first hour's table.
    std::vector<MinuteRow> minutes;
    double earned = 0, earnedByVideos = 0;      // so far
    double minuteEarned = 0, minuteVideos = 0;  // in the minute running
    double richSince = -1, richLongest = 0;     // the coins' run above 3 min of income
    bool minuteIdleRich = false;
    int idleRichMinutes = 0, videosWatched = 0;
    double videoPrizeUntil = -1;               // played seconds until which gains are a video's prize
    std::string lastVideo = "boosts";          // the video whose prize comes in now
    double prizeShare = 1;                     // the part of it a player without videos misses
    bool videoEnded = false;                   // a video completed in the frame running
    std::map<std::string, double> videoCoins;  // coins by the video that paid them
    std::weak_ptr<AdService> adService;
    int completedId = 0;
    // The fast-forward's stretch: unseen frames whose accruing changes wait for its end.
    bool stretchOpen = false;
    double stretchStart = 0;  // played seconds
    int64_t unseenFrames = 0;

    State(GameHost& h, BotOptions o) : host(h), options(std::move(o)), rng(options.seed) {}

    // [SECTION] What the bot sees

    double Played() const {
        return playedBefore + static_cast<double>(eng::Time::frameCount() - frameBase) * kFrame;
    }
    double Now() const { return Played() + awaySeconds; }

    static CanvasManager* Canvas() { return canvasManager(); }
    static BlocksManager* Grid() { return blocksManager(); }

    /// The levels of the buildings on each plot (0: empty; -1: a gift box).
    static std::vector<int> Plots() {
        std::vector<int> levels;
        BlocksManager* grid = Grid();
        if (!grid) return levels;
        for (int i = 0; i < static_cast<int>(grid->Blocks.size()); ++i) {
            Block* b = grid->BlockAt(i);
            eng::GameObject* occ = b ? b->Occupant() : nullptr;
            int level = 0;
            if (occ) {
                if (const Build* build = occ->GetComponent<Build>()) level = build->level;
                else if (occ->GetComponent<Box>()) level = -1;
            }
            levels.push_back(level);
        }
        return levels;
    }

    // [SECTION] Doing things as a player does

    bool Press(const std::string& path) {
        std::string error;
        return Counted([&] { return host.Press(path, error); });
    }

    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            const double before = Plain(PlayerState::coins);
            if (options.fastForward) Unseen();
            else host.Frame(kFrame);
            Gained(Plain(PlayerState::coins) - before, kFrame);
            Observe();
        }
    }

    /// One frame of the fast-forward. What a frame saves at once (a record, a setting that is
    /// not production or a timer) is saved at its end as always, and that ends the stretch;
    /// what only accrues (coins, the online time, boost timers) waits for the stretch's end,
    /// a minute on at the latest, instead of being saved once a game second. A press between
    /// frames is saved at the end of the next frame, as in frame-by-frame play.
    void Unseen() {
        host.FrameUnseen(kFrame);
        ++unseenFrames;
        if (!stretchOpen) {
            stretchOpen = true;
            stretchStart = Played();
        }
        if (Urgent() || Played() - stretchStart >= kLongestStretch) EndStretch();
    }

    /// The save point a frame would make at the end of the stretch (it writes the accrued
    /// changes once a second has passed since the last one, as at the end of any frame).
    void EndStretch() {
        if (!stretchOpen) return;
        stretchOpen = false;
        SavePoint::Run(false);
    }

    static bool Urgent() {
        for (RecordFile* f : RecordFile::All())
            if (f->Differs()) return true;
        return SaveStore::Store().HasUnflushedOtherThan(&SavePoint::IsAccruing);
    }

    /// Coins that came in over `seconds` of play (or at once, for 0: a press's reward). With
    /// videos taken, a boost's share of them and anything above the idle rate soon after a
    /// video are the videos' (their prizes may arrive after a wheel's turn).
    void Gained(double delta, double seconds) {
        delta = std::max(0.0, delta);  // a purchase is no loss of earnings
        earned += delta;
        minuteEarned += delta;
        if (!options.videos) return;
        // A boost's share of what the buildings make (they pay in lumps at the end of each
        // cycle, so it is reckoned from the rate); a video's prize is what came in on the frame
        // it ended, and later lumps worth over a minute of income while its prize may still
        // come (a wheel's turn).
        const double income = Plain(PlayerState::incomeSecond);
        const double boost = (SessionState::isSpeedUp ? 2.0 : 1.0) * (SessionState::isIncomeUp ? 5.0 : 1.0);
        const double byBoost = income * boost * seconds * (1 - 1 / boost);
        double byPrize = 0;
        if (videoEnded) byPrize = std::max(0.0, delta - income * boost * seconds) * prizeShare;
        else if (Played() <= videoPrizeUntil && delta > 60 * income) byPrize = delta * prizeShare;
        videoEnded = false;
        const double byVideo = byBoost + byPrize;
        videoCoins["boosts"] += byBoost;
        videoCoins[lastVideo] += byPrize;
        earnedByVideos += byVideo;
        minuteVideos += byVideo;
    }

    /// Runs what a press, tap or drag does, counting the coins it brought.
    template <class F>
    bool Counted(F&& act) {
        const double before = Plain(PlayerState::coins);
        const bool ok = act();
        Gained(Plain(PlayerState::coins) - before, 0);
        return ok;
    }
    bool Tap(int plot) {
        std::string error;
        return Counted([&] { return host.Tap(plot, error); });
    }
    bool Drag(int from, int to) {
        std::string error;
        return Counted([&] { return host.Drag(from, to, error); });
    }
    bool DragTrash(int plot) {
        std::string error;
        return Counted([&] { return host.DragTrash(plot, error); });
    }

    /// After the player's actions: have the coins piled up with nothing bought?
    void CheckRich() {
        const double now = Played();
        const double coins = Plain(PlayerState::coins);
        const double income = Plain(PlayerState::incomeSecond);
        if (coins > kRichIncomeSeconds * income) {
            if (richSince < 0) richSince = now;
            richLongest = std::max(richLongest, now - richSince);
            if (now - richSince > kRichTooLong) minuteIdleRich = true;
        } else {
            richSince = -1;
        }
    }

    /// Milestones and the progress table, after every frame the bot runs.
    void Observe() {
        const double now = Now();
        if (lastLevel == 0) {
            // Milestones are the levels reached in this run (a profile played on keeps its
            // past): counted from the state the main scene loaded.
            if (!Canvas()) return;
            lastLevel = PlayerState::level;
            lastMaxBuilding = PlayerState::maxBuildLv;
        }
        while (lastLevel < PlayerState::level) milestones.push_back({"player", ++lastLevel, now, Played()});
        while (lastMaxBuilding < PlayerState::maxBuildLv)
            milestones.push_back({"building", ++lastMaxBuilding, now, Played()});
        // The first hour's money table counts minutes of play (time away is no minute).
        const double played = Played();
        if (played + 1e-9 >= nextMinute && nextMinute <= kFirstHour + 1e-9) {
            if (nextMinute > 0) {
                minutes.push_back({static_cast<int>(std::lround(nextMinute / 60)), Log10(PlayerState::coins),
                                   Log10(PlayerState::incomeSecond), richLongest, minuteIdleRich, minuteEarned,
                                   minuteVideos, PlayerState::maxBuildLv});
                idleRichMinutes += minuteIdleRich;
                minuteEarned = minuteVideos = 0;
                minuteIdleRich = false;
                richLongest = richSince < 0 ? 0 : played - richSince;
            }
            nextMinute += 60;
        }
        if (now + 1e-9 >= nextSample) {
            nextSample += kSampleEvery;
            int buildings = 0;
            for (int lv : Plots()) buildings += lv > 0;
            samples.push_back({now, Played(), totals.sessions, PlayerState::level, PlayerState::maxBuildLv, buildings,
                               Log10(PlayerState::coins), Log10(PlayerState::incomeSecond), PlayerState::coins.ToString(),
                               PlayerState::incomeSecond.ToString(), done["quick-buy"], done["merge"]});
        }
    }

    void Start() {
        host.Boot();
        frameBase = eng::Time::frameCount();
        // A completed video: what comes in next is its prize.
        std::shared_ptr<AdService> ads = Services::adsShared();
        adService = ads;
        completedId = ads->RewardedAdCompleted.AddListener([this] {
            ++videosWatched;
            videoEnded = true;
            videoPrizeUntil = Played() + kVideoPrizeSeconds;
        });
        if (options.videos) {
            std::string error;
            host.Ads("ready", error);
        }
        Frames(5);  // the launcher hands over to the main scene
        std::uniform_real_distribution<double> session(8 * 60, 40 * 60);
        sessionEnd = options.breaks ? Now() + session(rng) : std::numeric_limits<double>::infinity();
    }

    /// The player leaves (the game quits as on closing it) and comes back later.
    void StopListening() {
        if (std::shared_ptr<AdService> ads = adService.lock()) ads->RewardedAdCompleted.RemoveListener(completedId);
        adService.reset();
    }

    void LeaveAndComeBack(double until) {
        EndStretch();
        StopListening();
        richSince = -1;  // the coins' run ends with the session
        playedBefore = Played();
        host.Stop(true);
        std::uniform_real_distribution<double> away(5 * 60, 3 * 3600);
        const double seconds = std::min(std::floor(away(rng)), std::max(0.0, std::floor(until - Now())));
        host.ShiftClock(static_cast<long long>(seconds));
        awaySeconds += seconds;
        ++totals.sessions;
        Start();
    }
};

// [SECTION] What a keen player does: one row per action, tried every `every` seconds while
// playing. An action returns true when it did something. A window that a new feature adds
// gets a row in kWindowAnswers (the buttons a keen player presses there, in order) and, when
// the player opens it from the HUD, a row here pressing its HUD button.

namespace {

using Bot = PlayBot::State;

struct BotAction {
    const char* name;
    double every;  // seconds between tries
    bool (*run)(Bot&);
};

struct WindowAnswer {
    const char* root;
    std::vector<const char*> buttons;  // pressed in order while shown; then the close button
};

const WindowAnswer kWindowAnswers[] = {
    {"lvUpView", {"GetAllReward", "GetReward1", "GetReward0"}},  // level-up milestones
    {"buildingUnlock", {"ShowLevUp"}},                            // a new building level
    {"commentWindowView", {"RateSucces"}},
    {"OfflineWindow", {}},
    {"congratulationView", {}},
    {"DailyRewardWindow1", {}},
    {"DialWindow", {}},
    {"SpeedUpWindow", {}},
    {"m_skillUpWindow", {}},
    {"questsView", {}},
    {"store", {}},
    {"RandomPrizeWindow", {}},
    {"CommonAdsWindow", {}},
    {"MenuInfoWindow", {}},
    {"MenuCurrencyExchangeWindow", {}},
    {"buildingFreeUp", {}},
    {"MoreLayerWindow", {}},
    {"RankWindow", {}},
};

bool AnswerWindows(Bot& bot) {
    CanvasManager* cm = Bot::Canvas();
    if (!cm) return false;
    bool any = false;
    for (const WindowAnswer& w : kWindowAnswers) {
        eng::GameObject* root = cm->ObjectByField(w.root);
        if (!root || !root->activeInHierarchy()) continue;
        for (const char* button : w.buttons)
            if (root->activeInHierarchy() && bot.Press(std::string(w.root) + "/" + button)) {
                any = true;
                bot.done[std::string(w.root) + "/" + button]++;
                bot.Frames(2);
            }
        if (root->activeInHierarchy() && bot.Press(std::string(w.root) + "/CloseCallBack")) {
            any = true;
            bot.done[std::string(w.root) + "/CloseCallBack"]++;
        }
    }
    return any;
}

bool QuickBuy(Bot& bot) {
    CanvasManager* cm = Bot::Canvas();
    BlocksManager* grid = Bot::Grid();
    if (!cm || !grid || grid->FirstEmptyIndex() < 0 || !PlayerState::coins.AtLeast(cm->showPriceBigNumber)) return false;
    return bot.Press("showBuild/GetBuildByCoin");
}

bool MergePair(Bot& bot) {
    const std::vector<int> plots = Bot::Plots();
    // The lowest level with two buildings: cheap merges first, as they free plots soonest.
    std::map<int, std::vector<int>> byLevel;
    for (int i = 0; i < static_cast<int>(plots.size()); ++i)
        if (plots[static_cast<size_t>(i)] > 0 && plots[static_cast<size_t>(i)] < Build::maxLevel)
            byLevel[plots[static_cast<size_t>(i)]].push_back(i);
    for (auto& [level, at] : byLevel) {
        if (at.size() < 2) continue;
        if (bot.Drag(at[1], at[0])) return true;
    }
    return false;
}

bool OpenBox(Bot& bot) {
    const std::vector<int> plots = Bot::Plots();
    for (int i = 0; i < static_cast<int>(plots.size()); ++i) {
        if (plots[static_cast<size_t>(i)] != -1) continue;
        if (bot.Tap(i)) return true;
    }
    return false;
}

/// Presses a video button when it is shown and waits for the video to end; true when one played.
/// `extra`: the share of the prize that is the video's own, where the same window pays a part
/// without one (the merge box: its box; offline earnings: the single payout).
bool Watch(Bot& bot, const std::string& button, double extra = 1) {
    if (!bot.Press(button)) return false;
    if (!IsVideoOnScreen()) return false;
    bot.lastVideo = button.substr(0, button.find('/'));
    bot.prizeShare = extra;
    for (int i = 0; i < 40 * 30 && IsVideoOnScreen(); ++i) bot.Frames(1);
    bot.done["video " + button]++;
    bot.Frames(2);
    return true;
}

bool MergeBox(Bot& bot) {
    if (!bot.Press("m_mergeBoxBtn/ClickBox")) return false;
    bot.Frames(2);
    if (!bot.options.videos || !Watch(bot, "m_boxInfo/ClickRewardAd", 1 - 1 / MergeRewardView::kAdMultiplier))
        bot.Press("m_boxInfo/ClickReward");
    return true;
}

/// A player who takes every offer: each window's video button, as soon as it shows.
struct VideoButton {
    const char* path;
    double extra;  // the video's own share of what the window then pays
};
const VideoButton kVideoButtons[] = {
    {"lvUpView/HandleAdsBtn", 1},
    {"buildingUnlock/AdsClick", 1},
    {"OfflineWindow/BtnAdCallBack", 2.0 / 3.0},  // three times the payout a close gives
    {"DailyRewardWindow1/BtnAdCallBack", 1},
    {"DialWindow/ShowRewardAdsCallBack", 1},
    {"SpeedUpWindow/BtnFreeCallBack", 1},
    {"CommonAdsWindow/ShowRewardedAd", 1},
    {"buildingFreeUp/AdBtnClicked", 1},
    {"RandomPrizeWindow/BtnGetPrize", 1},
};

bool WatchOffers(Bot& bot) {
    if (!bot.options.videos) return false;
    bool any = false;
    for (const VideoButton& b : kVideoButtons) any |= Watch(bot, b.path, b.extra);
    return any;
}

/// Every skill step the coins pay for, cheapest kind first, when the skill button says one is.
bool BuySkills(Bot& bot) {
    bool can = false;
    for (int kind = 1; kind <= 5; ++kind) can |= SkillUpItem::CanBuy(kind);
    if (!can || !bot.Press("m_skillUpBtn/Showm_skillUpWindow")) return false;
    bot.Frames(2);
    bool bought = false;
    for (int round = 0; round < 3; ++round)
        for (int kind = 1; kind <= 5; ++kind)
            if (SkillUpItem::CanBuy(kind) && bot.Press("SkillUpItem" + std::to_string(kind) + "/BuyCallBack")) {
                bought = true;
                bot.done["skill " + std::to_string(kind)]++;
                bot.Frames(1);
            }
    bot.Press("m_skillUpWindow/CloseCallBack");
    return bought;
}

/// A full grid with nothing to merge: the lowest building goes to the trash when the player
/// can pay for the quick-buy and its building is better or makes a pair.
bool TrashLowest(Bot& bot) {
    CanvasManager* cm = Bot::Canvas();
    BlocksManager* grid = Bot::Grid();
    if (!cm || !grid || grid->FirstEmptyIndex() >= 0 || !PlayerState::coins.AtLeast(cm->showPriceBigNumber)) return false;
    const std::vector<int> plots = Bot::Plots();
    std::map<int, int> count;
    for (int lv : plots) count[lv]++;
    int lowest = -1;
    for (int i = 0; i < static_cast<int>(plots.size()); ++i) {
        const int lv = plots[static_cast<size_t>(i)];
        if (lv <= 0) return false;        // a box still to open
        if (count[lv] >= 2) return false; // a merge is still possible
        if (lowest < 0 || lv < plots[static_cast<size_t>(lowest)]) lowest = i;
    }
    // Worth it when the new one is better, or when it pairs with a building standing there.
    if (lowest < 0) return false;
    const int low = plots[static_cast<size_t>(lowest)];
    if (low >= cm->showBuildLevel && (low == cm->showBuildLevel || count[cm->showBuildLevel] == 0)) return false;
    return bot.DragTrash(lowest);
}

/// The speed-up window, when its boost has run out (a player taking every offer keeps it up).
bool OpenBoosts(Bot& bot) {
    if (PlayerState::speedBuffTime > 0) return false;
    return bot.Press("speedBtn/ShowSpeedUpWindow");
}

/// The hint over the quick-buy button offers a better level the coins pay for: bought once the
/// coins have sat unused for half a minute (before, quick-buy's cheap merges pay better), on a
/// free plot or on the plot of the lowest building when the grid is full.
bool BuyBetterTier(Bot& bot) {
    CanvasManager* cm = Bot::Canvas();
    BlocksManager* grid = Bot::Grid();
    if (!cm || !grid || cm->betterBuyLevel <= 0) return false;
    if (bot.richSince < 0 || bot.Played() - bot.richSince < 30) return false;
    if (grid->FirstEmptyIndex() < 0) {
        const std::vector<int> plots = Bot::Plots();
        int lowest = -1;
        for (int i = 0; i < static_cast<int>(plots.size()); ++i) {
            const int lv = plots[static_cast<size_t>(i)];
            if (lv <= 0) return false;  // a box to open first
            if (lowest < 0 || lv < plots[static_cast<size_t>(lowest)]) lowest = i;
        }
        if (lowest < 0 || plots[static_cast<size_t>(lowest)] >= cm->betterBuyLevel || !bot.DragTrash(lowest))
            return false;
    }
    return bot.Press("betterBuy/betterBuy");
}

bool Videos(Bot& bot) {
    std::string error;
    if (bot.host.Ads("ready", error)) return true;
    bot.unavailable["videos"] = error;
    return false;
}

template <const char* kPath>
bool PressHud(Bot& bot) {
    return bot.Press(kPath);
}

constexpr char kDaily[] = "dailyBtn/ShowDailyRewardWindow1";
constexpr char kWheel[] = "spin/ShowDialWindow";
constexpr char kQuests[] = "m_taskBtn/ShowquestsView";
constexpr char kShop[] = "shopBtn/ShowShop";

const BotAction kActions[] = {
    {"watch offers", 0.5, WatchOffers},
    {"windows", 0.5, AnswerWindows},
    {"open box", 0.5, OpenBox},
    {"merge", 0.5, MergePair},
    {"quick-buy", 0.5, QuickBuy},
    {"better tier", 0.5, BuyBetterTier},
    {"merge box", 5, MergeBox},
    {"trash", 5, TrashLowest},
    {"videos", 600, Videos},
    {"daily reward", 600, PressHud<kDaily>},
    {"wheel", 300, PressHud<kWheel>},
    {"skills", 2, BuySkills},
    {"boosts", 120, OpenBoosts},
    {"quests", 120, PressHud<kQuests>},
    {"shop", 300, PressHud<kShop>},
};

double IdleRichShare(const BotTotals& t) {
    return t.minutes > 0 ? static_cast<double>(t.idleRichMinutes) / t.minutes : 0;
}
double VideoShare(const BotTotals& t) { return t.earned > 0 ? t.earnedByVideos / t.earned : 0; }

bool WriteReport(Bot& bot, std::ostream& log, std::string& error) {
    const fs::path dir = bot.options.reportDir;
    std::error_code ec;
    fs::create_directories(dir, ec);
    if (ec) {
        error = "cannot create the report folder " + dir.string() + ": " + ec.message();
        return false;
    }
    {
        std::ofstream out(dir / "progress.csv");
        out << "seconds,hours,played_hours,session,level,max_building,buildings,coins_log10,income_log10,coins,income,"
               "buys,merges\n";
        for (const Sample& s : bot.samples)
            out << Csv(s.seconds) << ',' << Csv(s.seconds / 3600) << ',' << Csv(s.played / 3600) << ',' << s.session
                << ',' << s.level << ',' << s.maxBuilding << ',' << s.buildings << ',' << Csv(s.coinsLog10) << ','
                << Csv(s.incomeLog10) << ",\"" << s.coins << "\",\"" << s.income << "\"," << s.buys << ',' << s.merges
                << '\n';
        std::ofstream ms(dir / "milestones.csv");
        ms << "kind,level,seconds,hours,played_hours\n";
        for (const Milestone& m : bot.milestones)
            ms << m.kind << ',' << m.level << ',' << Csv(m.seconds) << ',' << Csv(m.seconds / 3600) << ','
               << Csv(m.played / 3600) << '\n';
        std::ofstream mins(dir / "minutes.csv");
        mins << "minute,coins_log10,income_log10,rich_seconds,idle_rich,earned,earned_by_videos,max_building\n";
        for (const MinuteRow& m : bot.minutes)
            mins << m.minute << ',' << Csv(m.coinsLog10) << ',' << Csv(m.incomeLog10) << ',' << Csv(m.richSeconds)
                 << ',' << (m.idleRich ? 1 : 0) << ',' << Csv(m.earned) << ',' << Csv(m.earnedByVideos) << ','
                 << m.maxBuilding << '\n';
        std::ofstream summary(dir / "summary.txt");
        const BotTotals& t = bot.totals;
        summary << "covered_hours " << Csv(t.seconds / 3600) << "\nplayed_hours " << Csv(t.playedSeconds / 3600)
                << "\nsessions " << t.sessions << "\nplayer_level " << t.level << "\nmax_building " << t.maxBuilding
                << "\ncoins " << t.coins << "\ncoins_exact " << t.coinsExact << "\nincome " << t.income
                << "\nmilestones " << bot.milestones.size() << "\nvideos "
                << (bot.options.videos ? "every offer" : "none") << "\nfirst_hour_minutes " << t.minutes
                << "\nidle_rich_minutes " << t.idleRichMinutes << "\nidle_rich_share " << Csv(IdleRichShare(t))
                << "\nearned " << Csv(t.earned) << "\nearned_by_videos " << Csv(t.earnedByVideos) << "\nvideo_share "
                << Csv(VideoShare(t)) << "\nvideos_watched " << t.videosWatched << "\n";
        if (!bot.maxedOut.empty()) summary << "maxed_out " << bot.maxedOut << "\n";
        if (!out || !ms || !summary) {
            error = "cannot write the report files in " + dir.string();
            return false;
        }
    }
    if (!bot.options.plots) return true;
    if (std::system("command -v gnuplot >/dev/null 2>&1") != 0) {
        log << "bot: gnuplot is not installed (apt-get install gnuplot-nox): no PNG plots\n";
        return true;
    }
    {
        std::ofstream gp(dir / "plots.gp");
        gp << "set datafile separator ','\n"
              "set terminal pngcairo size 1100,650\n"
              "set key top left\nset grid\nset xlabel 'hours since the first start'\n"
              "set output 'money.png'\nset title 'Coins and income per second (log10)'\n"
              "set ylabel 'log10'\n"
              "plot 'progress.csv' using 2:8 with lines lw 2 title 'coins', "
              "'' using 2:9 with lines lw 2 title 'income per second'\n"
              "set output 'levels.png'\nset title 'Player level and highest building level'\n"
              "set ylabel 'level'\n"
              "plot 'progress.csv' using 2:5 with steps lw 2 title 'player level', "
              "'' using 2:6 with steps lw 2 title 'highest building'\n";
        // gnuplot refuses a plot without points: only the kinds of level reached in this run are
        // plotted, and a run that reached none (a profile already at the top) has no such plot.
        std::vector<std::string> series;
        for (const char* kind : {"building", "player"}) {
            bool any = false;
            for (const Milestone& m : bot.milestones) any |= std::string(m.kind) == kind;
            if (any)
                series.push_back(std::string(series.empty() ? "'milestones.csv'" : "''") +
                                 " using ($2):(strcol(1) eq '" + kind + "' ? ($4 > 0 ? $4 : 1e-4) : NaN) " +
                                 "with linespoints lw 2 title '" + kind + " level'");
        }
        if (!series.empty()) {
            gp << "set output 'milestones.png'\nset title 'Time to each level (hours, log scale)'\n"
                  "set logscale y\nset xlabel 'level'\nset ylabel 'hours'\nplot ";
            for (size_t i = 0; i < series.size(); ++i) gp << (i ? ", " : "") << series[i];
            gp << "\n";
        }
    }
    const std::string cmd = "cd '" + dir.string() + "' && gnuplot plots.gp";
    if (std::system(cmd.c_str()) != 0) {
        error = "gnuplot failed on " + (dir / "plots.gp").string();
        return false;
    }
    return true;
}

}  // namespace

PlayBot::PlayBot(GameHost& host, BotOptions options) : s_(new State(host, std::move(options))) {}
PlayBot::~PlayBot() { delete s_; }
const BotTotals& PlayBot::totals() const { return s_->totals; }

bool PlayBot::Run(std::ostream& log, std::string& error) {
    State& bot = *s_;
    const auto wallStart = std::chrono::steady_clock::now();
    const int64_t writesBefore = SavePoint::WriteCount();
    const double end = bot.options.hours * 3600;
    // A first run plays without the tutorial, as scenario scripts do.
    bot.host.Boot();
    if (SaveStore::GetInt("NewPlayer") != 1) {
        bot.host.SetKey("NewPlayer", "1");
        bot.host.Stop(true);
    } else {
        bot.host.Stop(true);
    }
    bot.Start();
    while (bot.Now() < end) {
        bot.Frames(kThinkFrames);
        const double now = bot.Now();
        for (const BotAction& a : kActions) {
            double& next = bot.nextTry[a.name];
            if (now < next || bot.unavailable.count(a.name)) continue;
            next = now + a.every;
            if (a.run(bot)) bot.done[a.name]++;
        }
        bot.CheckRich();
        if (bot.Now() >= bot.sessionEnd && bot.Now() < end) bot.LeaveAndComeBack(end);
    }
    bot.Observe();
    bot.EndStretch();
    BotTotals& t = bot.totals;
    t.seconds = bot.Now();
    t.playedSeconds = bot.Played();
    t.frames = static_cast<int64_t>(std::llround(t.playedSeconds / kFrame));
    t.level = PlayerState::level;
    t.maxBuilding = PlayerState::maxBuildLv;
    t.coins = PlayerState::coins.ToString();
    {
        // The amount bit for bit (mantissa as a hexadecimal float), for comparing two runs.
        char exact[64];
        std::snprintf(exact, sizeof exact, "%a e%d", PlayerState::coins.Mantissa(), PlayerState::coins.Exponent());
        t.coinsExact = exact;
    }
    t.income = PlayerState::incomeSecond.ToString();
    t.minutes = static_cast<int>(bot.minutes.size());
    t.idleRichMinutes = bot.idleRichMinutes;
    t.earned = bot.earned;
    t.earnedByVideos = bot.earnedByVideos;
    t.videosWatched = bot.videosWatched;
    t.unseenFrames = bot.unseenFrames;
    const int topLevel = PlayerState::LevelCount();
    const int topBuilding = static_cast<int>(PlayerState::buildRows.size());
    if (topLevel > 0 && topBuilding > 0 && t.level >= topLevel && t.maxBuilding >= topBuilding)
        bot.maxedOut = "player level " + std::to_string(t.level) + " of " + std::to_string(topLevel) +
                       ", building level " + std::to_string(t.maxBuilding) + " of " + std::to_string(topBuilding) +
                       ": nothing is left to reach";
    // The state the run ends in, as the scenario driver's `dump` prints it: two runs of one
    // seed compare it whole (the fast-forward against frame by frame).
    const std::string state = bot.host.DumpJson();
    bot.StopListening();
    bot.host.Stop(true);
    t.savePoints = SavePoint::WriteCount() - writesBefore;
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();

    log << "bot: " << Hours(t.seconds) << " covered, " << Hours(t.playedSeconds) << " of it played in " << t.sessions
        << " sessions (" << t.frames << " frames in " << Csv(wall) << " s, "
        << static_cast<long long>(static_cast<double>(t.frames) / std::max(wall, 1e-9)) << " frames/s)\n";
    log << "bot: " << (bot.options.fastForward ? "fast-forward: " : "frame by frame (no fast-forward): ")
        << t.unseenFrames << " of the frames unseen, " << t.savePoints << " save points written\n";
    log << "bot: player level " << t.level << ", highest building " << t.maxBuilding << ", coins " << t.coins
        << ", income " << t.income << "/s\n";
    log << "bot: building level reached after (wall / played):";
    for (const Milestone& m : bot.milestones)
        if (std::string(m.kind) == "building" && (m.level <= 10 || m.level % 5 == 0 || m.level == t.maxBuilding))
            log << " " << m.level << ": " << Hours(m.seconds) << " / " << Hours(m.played) << ";";
    if (t.minutes > 0) {
        char line[200];
        std::snprintf(line, sizeof line,
                      "\nbot: first hour: coins sat unused (over 3 min of income for over 2 min) in %d of %d minutes "
                      "(%.1f %%); videos paid %.1f %% of the coins earned (%d watched)",
                      t.idleRichMinutes, t.minutes, 100 * IdleRichShare(t), 100 * VideoShare(t), t.videosWatched);
        log << line;
    }
    if (bot.options.videos && t.earned > 0) {
        log << "\nbot: coins by video (share of all earned):";
        for (const auto& [name, coins] : bot.videoCoins) {
            char part[120];
            std::snprintf(part, sizeof part, " %s %.1f %%;", name.c_str(), 100 * coins / t.earned);
            log << part;
        }
    }
    log << "\nbot: done:";
    for (const auto& [name, n] : bot.done) log << " " << name << " " << n << ";";
    log << "\n";
    for (const auto& [name, why] : bot.unavailable) log << "bot: " << name << " not available: " << why << "\n";
    if (!bot.maxedOut.empty()) log << "bot: the profile is maxed out (" << bot.maxedOut << ")\n";
    if (!WriteReport(bot, log, error)) return false;
    {
        std::ofstream out(fs::path(bot.options.reportDir) / "state.json");
        out << state << "\n";
        if (!out) {
            error = "cannot write " + (fs::path(bot.options.reportDir) / "state.json").string();
            return false;
        }
    }
    log << "bot: report in " << bot.options.reportDir << " (progress.csv, milestones.csv, summary.txt, state.json"
        << (bot.options.plots ? ", money.png, levels.png" : "")
        << (bot.options.plots && !bot.milestones.empty() ? ", milestones.png" : "") << ")\n";
    return true;
}

}  // namespace borough
