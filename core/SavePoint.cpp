#include "core/SavePoint.h"

#include <time.h>

#include <chrono>
#include <limits>
#include <string_view>
#include <utility>
#include <vector>

#include "core/RecordFile.h"
#include "core/SaveBackups.h"
#include "core/SaveStore.h"
#include "engine/Application.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/SettingsStore.h"
#include "engine/Time.h"

namespace {

constexpr std::string_view kAccruing[] = {
    "ONLINETIME",   "Coins",         "CoinsUnit",      "IncomeAll",         "IncomeAllUnit",
    "PathCoins",    "PathCoinsUnit", "SpeedBuffTime",  "BuffIncomeTime",    "RandowGiftTimeKey",
};

struct State {
    double lastSave = 0;       // unscaled time of the last save point
    double lastCheckpoint = -1e9;
    double retryAt = -1;       // no write before this time after a failure
    double playSinceBackup = 0;
    double lastSeen = 0;
    bool requested = false;
    bool failing = false;
    bool diskFull = false;
    bool saturatedLogged = false;
    int64_t writes = 0;
    int64_t fileWrites = 0;
    int64_t writeNs = 0;
    int64_t writeCpuNs = 0;
};

int64_t ThreadCpuNs() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<int64_t>(t.tv_sec) * 1000000000 + t.tv_nsec;
}

State& S() {
    static State s;
    return s;
}

}  // namespace

bool SavePoint::IsAccruing(const std::string& key) {
    for (std::string_view k : kAccruing)
        if (k == key) return true;
    return false;
}

void SavePoint::Request() { S().requested = true; }

void SavePoint::Reset() {
    const State kept = S();
    S() = State{};
    S().writes = kept.writes;
    S().fileWrites = kept.fileWrites;
    S().writeNs = kept.writeNs;
    S().writeCpuNs = kept.writeCpuNs;
    S().lastSave = S().lastSeen = eng::Time::unscaledTime();
}

bool SavePoint::Failing() { return S().failing; }
bool SavePoint::DiskFull() { return S().failing && S().diskFull; }
int64_t SavePoint::WriteCount() { return S().writes; }
int64_t SavePoint::FileWriteCount() { return S().fileWrites; }
int64_t SavePoint::WriteNanoseconds() { return S().writeNs; }
int64_t SavePoint::WriteCpuNanoseconds() { return S().writeCpuNs; }

bool SavePoint::Run(bool force) {
    State& st = S();
    eng::SettingsStore& store = SaveStore::Store();
    const double now = eng::Time::unscaledTime();
    if (now > st.lastSeen) st.playSinceBackup += now - st.lastSeen;
    st.lastSeen = now;

    // A file saved with the values it had is no change (a building put back where it stood).
    bool filesChanged = false;
    for (RecordFile* f : RecordFile::All()) filesChanged |= f->Differs();
    if (!filesChanged && !store.HasUnflushed()) {
        st.requested = false;
        return true;
    }
    if (!force) {
        if (now < st.retryAt) return false;
        const bool urgent = filesChanged || st.requested || store.HasUnflushedOtherThan(&IsAccruing);
        if (!urgent && now - st.lastSave < kAccrualDelay) return true;
    }

    const auto started = std::chrono::steady_clock::now();
    struct Timer {
        std::chrono::steady_clock::time_point start;
        int64_t cpuStart;
        int64_t& total;
        int64_t& cpuTotal;
        ~Timer() {
            total += std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now() - start).count();
            cpuTotal += ThreadCpuNs() - cpuStart;
        }
    } timer{started, ThreadCpuNs(), st.writeNs, st.writeCpuNs};
    const int64_t last = Generation();
    // Generations order the saves and the backups; at the largest value they stop growing
    // rather than wrap around below every earlier one.
    const int64_t generation = last < std::numeric_limits<int64_t>::max() ? last + 1 : last;
    if (generation == last && !st.saturatedLogged) {
        eng::Log::Error("the save generation has reached its largest value and stays there; "
                        "backups made from now on are not told apart by it");
        st.saturatedLogged = true;
    }
    std::vector<std::pair<RecordFile*, std::string>> staged;
    for (RecordFile* f : RecordFile::All())
        if (std::optional<std::string> text = f->Serialize(generation)) {
            store.SetDocument(f->Name(), *text);
            staged.emplace_back(f, std::move(*text));
        }
    if (staged.empty() && !store.HasUnflushed()) return true;  // the files' changes undid themselves
    store.SetLong(kGenerationKey, generation);
    store.SetLong(kTimeKey, eng::Application::WallClockSeconds());
    // Once a second the commit and the checkpoint are one durable write (see below).
    const bool checkpointDue = now - st.lastCheckpoint >= kCheckpointInterval;
    if (!(checkpointDue ? store.FlushAndCheckpoint() : store.Flush())) {
        // Nothing was written; the changes stay in memory and the files stay marked changed.
        for (auto& [f, text] : staged) f->Write();
        const bool full = store.LastFlushProblem() == eng::SettingsStore::FlushProblem::DiskFull;
        if (!st.failing || full != st.diskFull)
            eng::Log::Error("save point " + std::to_string(generation) + " failed" + (full ? " (the disk is full)" : "") +
                            "; retrying every second");
        st.failing = true;
        st.diskFull = full;
        st.retryAt = now + kRetryDelay;
        return false;
    }
    // The commit is in the log; copying the log into the database file means that a lost or
    // damaged log (deleted by hand, cut off by a disk) loses nothing saved before. Done once a
    // second at most, it bounds such a loss by what a crash may lose. Its sync of the log is
    // the commit's own (FlushAndCheckpoint): a second costs the log's and the database file's
    // syncs, not one more for the commit (bench_save measures it).
    if (checkpointDue) st.lastCheckpoint = now;
    if (st.failing) eng::Log::Info("save point " + std::to_string(generation) + " written again after a failure");
    st.failing = false;
    st.diskFull = false;
    st.requested = false;
    st.lastSave = now;
    ++st.writes;
    bool ok = true;
    for (auto& [f, text] : staged) {
        ok &= f->Replace(text);
        ++st.fileWrites;
    }
    SaveBackups::MakeIfDue(st.playSinceBackup);
    return ok;
}

// The store's explicit save is a save point: defined here, so that the store needs nothing of
// the save point.
bool SaveStore::Save() {
    // During a frame the frame may be half done: the save point at its end writes it whole.
    if (eng::Engine::Exists() && eng::Engine::Get().inFrame()) {
        SavePoint::Request();
        return true;
    }
    return SavePoint::Run(true);
}
