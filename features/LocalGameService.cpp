/*
 * Answers leaderboard and profile requests from the save alone, with the local player as the only
 * possible entry. ReportScore writes one key per board and the two score loaders read it back.
 * Results are gathered at once but handed over through RunNextFrame, so a callback never runs
 * inside the call that asked; if no engine exists, RunNextFrame drops it.
 */
#include "features/LocalGameService.h"

#include "core/Localization.h"
#include "core/SaveStore.h"
#include "features/NextFrame.h"

std::string LocalGameService::ScoreKey(const std::string& board) { return "LeaderboardScore_" + board; }

std::string LocalGameService::LocalUserName() {
    const std::string name = SaveStore::GetString("Name");
    return name.empty() ? LocalText("UiDefaultName") : name;
}

// There is no comparison with the stored score: the latest report replaces it, even when lower.
void LocalGameService::ReportScore(const std::string& board, int64_t value) { SaveStore::Set(ScoreKey(board), value); }

void LocalGameService::LoadPlayerScore(const std::string& board, std::function<void(const LeaderboardScore&)> done) {
    LeaderboardScore s;
    s.userId = kLocalUserId;
    // The key's presence is tested, not its value, so a reported 0 ranks 1 and only an unreported
    // board gives -1.
    if (SaveStore::HasKey(ScoreKey(board))) {
        s.rank = 1;  // the only entry of a local board
        s.value = SaveStore::GetLong(ScoreKey(board));
    } else {
        s.rank = -1;
    }
    RunNextFrame([done = std::move(done), s] {
        if (done) done(s);
    });
}

void LocalGameService::LoadTopScores(const std::string& board,
                                     std::function<void(const std::vector<LeaderboardScore>&)> done) {
    std::vector<LeaderboardScore> page;
    if (SaveStore::HasKey(ScoreKey(board))) page.push_back({1, kLocalUserId, SaveStore::GetLong(ScoreKey(board))});
    RunNextFrame([done = std::move(done), page] {
        if (done) done(page);
    });
}

void LocalGameService::LoadProfiles(const std::vector<std::string>& userIds,
                                    std::function<void(const std::vector<GameUserProfile>&)> done) {
    // One profile per requested id, in the same order; ids other than the local one are marked
    // missing instead of being left out.
    std::vector<GameUserProfile> profiles;
    for (const std::string& id : userIds) {
        GameUserProfile p;
        if (id == kLocalUserId) {
            p.userName = LocalUserName();
            p.avatar = "Sprites/UI/PlayerHead";
        } else {
            p.missing = true;
        }
        profiles.push_back(p);
    }
    RunNextFrame([done = std::move(done), profiles] {
        if (done) done(profiles);
    });
}
