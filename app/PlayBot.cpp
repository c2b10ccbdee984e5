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
#include "core/SaveStore.h"
#include "engine/Engine.h"
#include "engine/Time.h"
#include "ui/CanvasManager.h"
#include "world/BlocksManager.h"
#include "world/Block.h"
#include "world/Box.h"
#include "world/Build.h"

namespace borough {

namespace fs = std::filesystem;

namespace {

constexpr double kFrame = 1.0 / 30.0;  // the scenario driver's fixed frame
constexpr int kThinkFrames = 15;        // the player looks at the screen twice a second
constexpr double kSampleEvery = 60;     // a row of the progress table per minute

/// One sample of the progress table.
struct Sample {
    double seconds, played;
    int session, level, maxBuilding, buildings;
    double coinsLog10, incomeLog10;
    std::string coins, income;
    int buys, merges;
};

struct Milestone {
    const char* kind;  // "player" or "building"
    int level;
    double seconds, played;
};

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
    int lastLevel = 0, lastMaxBuilding = 0;
    std::vector<Sample> samples;
    std::vector<Milestone> milestones;
    std::map<std::string, int> done;       // what each action did, for the summary
    std::map<std::string, double> nextTry; // wall seconds at which an action is tried again
    std::map<std::string, std::string> unavailable;  // action -> why it cannot be done here
    std::string maxedOut;  // why nothing is left to reach ("" while something is)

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
        return host.Press(path, error);
    }

    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            host.Frame(kFrame);
            Observe();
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
        Frames(5);  // the launcher hands over to the main scene
        std::uniform_real_distribution<double> session(8 * 60, 40 * 60);
        sessionEnd = Now() + session(rng);
    }

    /// The player leaves (the game quits as on closing it) and comes back later.
    void LeaveAndComeBack(double until) {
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
        std::string error;
        if (bot.host.Drag(at[1], at[0], error)) return true;
    }
    return false;
}

bool OpenBox(Bot& bot) {
    const std::vector<int> plots = Bot::Plots();
    for (int i = 0; i < static_cast<int>(plots.size()); ++i) {
        if (plots[static_cast<size_t>(i)] != -1) continue;
        std::string error;
        if (bot.host.Tap(i, error)) return true;
    }
    return false;
}

bool MergeBox(Bot& bot) {
    if (!bot.Press("m_mergeBoxBtn/ClickBox")) return false;
    bot.Frames(2);
    bot.Press("m_boxInfo/ClickReward");
    return true;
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
    std::string error;
    return bot.host.DragTrash(lowest, error);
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
constexpr char kSkills[] = "m_skillUpBtn/Showm_skillUpWindow";
constexpr char kBoosts[] = "speedBtn/ShowSpeedUpWindow";
constexpr char kQuests[] = "m_taskBtn/ShowquestsView";
constexpr char kShop[] = "shopBtn/ShowShop";

const BotAction kActions[] = {
    {"windows", 0.5, AnswerWindows},
    {"open box", 0.5, OpenBox},
    {"merge", 0.5, MergePair},
    {"quick-buy", 0.5, QuickBuy},
    {"merge box", 5, MergeBox},
    {"trash", 5, TrashLowest},
    {"videos", 600, Videos},
    {"daily reward", 600, PressHud<kDaily>},
    {"wheel", 300, PressHud<kWheel>},
    {"skills", 120, PressHud<kSkills>},
    {"boosts", 120, PressHud<kBoosts>},
    {"quests", 120, PressHud<kQuests>},
    {"shop", 300, PressHud<kShop>},
};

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
        std::ofstream summary(dir / "summary.txt");
        const BotTotals& t = bot.totals;
        summary << "covered_hours " << Csv(t.seconds / 3600) << "\nplayed_hours " << Csv(t.playedSeconds / 3600)
                << "\nsessions " << t.sessions << "\nplayer_level " << t.level << "\nmax_building " << t.maxBuilding
                << "\ncoins " << t.coins << "\nincome " << t.income << "\nmilestones " << bot.milestones.size() << "\n";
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
        if (bot.Now() >= bot.sessionEnd && bot.Now() < end) bot.LeaveAndComeBack(end);
    }
    bot.Observe();
    BotTotals& t = bot.totals;
    t.seconds = bot.Now();
    t.playedSeconds = bot.Played();
    t.frames = static_cast<int64_t>(std::llround(t.playedSeconds / kFrame));
    t.level = PlayerState::level;
    t.maxBuilding = PlayerState::maxBuildLv;
    t.coins = PlayerState::coins.ToString();
    t.income = PlayerState::incomeSecond.ToString();
    const int topLevel = PlayerState::LevelCount();
    const int topBuilding = static_cast<int>(PlayerState::buildRows.size());
    if (topLevel > 0 && topBuilding > 0 && t.level >= topLevel && t.maxBuilding >= topBuilding)
        bot.maxedOut = "player level " + std::to_string(t.level) + " of " + std::to_string(topLevel) +
                       ", building level " + std::to_string(t.maxBuilding) + " of " + std::to_string(topBuilding) +
                       ": nothing is left to reach";
    bot.host.Stop(true);
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();

    log << "bot: " << Hours(t.seconds) << " covered, " << Hours(t.playedSeconds) << " of it played in " << t.sessions
        << " sessions (" << t.frames << " frames in " << Csv(wall) << " s, "
        << static_cast<long long>(static_cast<double>(t.frames) / std::max(wall, 1e-9)) << " frames/s)\n";
    log << "bot: player level " << t.level << ", highest building " << t.maxBuilding << ", coins " << t.coins
        << ", income " << t.income << "/s\n";
    log << "bot: building level reached after (wall / played):";
    for (const Milestone& m : bot.milestones)
        if (std::string(m.kind) == "building" && (m.level <= 10 || m.level % 5 == 0 || m.level == t.maxBuilding))
            log << " " << m.level << ": " << Hours(m.seconds) << " / " << Hours(m.played) << ";";
    log << "\nbot: done:";
    for (const auto& [name, n] : bot.done) log << " " << name << " " << n << ";";
    log << "\n";
    for (const auto& [name, why] : bot.unavailable) log << "bot: " << name << " not available: " << why << "\n";
    if (!bot.maxedOut.empty()) log << "bot: the profile is maxed out (" << bot.maxedOut << ")\n";
    if (!WriteReport(bot, log, error)) return false;
    log << "bot: report in " << bot.options.reportDir << " (progress.csv, milestones.csv, summary.txt"
        << (bot.options.plots ? ", money.png, levels.png" : "")
        << (bot.options.plots && !bot.milestones.empty() ? ", milestones.png" : "") << ")\n";
    return true;
}

}  // namespace borough
