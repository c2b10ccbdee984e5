#include "core/SavePoint.h"

#include <time.h>

#include <chrono>
#include <string_view>
#include <utility>
#include <vector>

#include "core/RecordFile.h"
#include "core/SaveBackups.h"
#include "core/SaveStore.h"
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
    double retryAt = -1;       // no write before this time after a failure
    double playSinceBackup = 0;
    double lastSeen = 0;
    bool requested = false;
    bool failing = false;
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

int64_t SavePoint::Generation() { return SaveStore::Store().GetLong(kGenerationKey, 0); }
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
    const int64_t generation = Generation() + 1;
    std::vector<std::pair<RecordFile*, std::string>> staged;
    for (RecordFile* f : RecordFile::All())
        if (std::optional<std::string> text = f->Serialize(generation)) {
            store.SetDocument(f->Name(), *text);
            staged.emplace_back(f, std::move(*text));
        }
    if (staged.empty() && !store.HasUnflushed()) return true;  // the files' changes undid themselves
    store.SetLong(kGenerationKey, generation);
    if (!store.Flush()) {
        // Nothing was written; the changes stay in memory and the files stay marked changed.
        for (auto& [f, text] : staged) f->Write();
        if (!st.failing) eng::Log::Error("save point " + std::to_string(generation) + " failed; retrying every second");
        st.failing = true;
        st.retryAt = now + kRetryDelay;
        return false;
    }
    if (st.failing) eng::Log::Info("save point " + std::to_string(generation) + " written again after a failure");
    st.failing = false;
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
