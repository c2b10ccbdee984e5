#include "core/SaveRecovery.h"

#include <algorithm>
#include <ctime>
#include <filesystem>
#include <map>
#include <optional>
#include <set>

#include "core/SaveBackups.h"
#include "core/SavePoint.h"
#include "core/SaveStore.h"
#include "core/SecureXmlFile.h"
#include "engine/Application.h"
#include "engine/Log.h"
#include "engine/SettingsStore.h"

namespace fs = std::filesystem;

namespace {

constexpr size_t kKeyBytes = 32;

std::vector<SaveRecovery::Notice>& NoticeList() {
    static std::vector<SaveRecovery::Notice> notices;
    return notices;
}

fs::path Profile() { return eng::Application::PersistentDataPath(); }
fs::path DbPath() { return Profile() / "settings.db"; }
fs::path DataDir() { return Profile() / "data"; }

// Local date and time for the player: "2026-01-01 08:30".
std::string LocalTime(int64_t utc) {
    std::time_t t = static_cast<std::time_t>(utc);
    std::tm tm{};
    localtime_r(&t, &tm);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y-%m-%d %H:%M", &tm);
    return buf;
}

// The record files present under data/ (by name, without ".xml").
std::set<std::string> RecordFilesOnDisk() {
    std::set<std::string> out;
    std::error_code ec;
    for (const fs::directory_entry& e : fs::directory_iterator(DataDir(), ec))
        if (e.is_regular_file(ec) && e.path().extension() == ".xml") out.insert(e.path().stem().string());
    return out;
}

// Moves `paths` (those that exist) into a new folder <profile>/damaged/<time>/, keeping their
// place relative to the profile. Returns the folder, or nothing (logged) when a move fails.
std::optional<fs::path> MoveAside(const std::vector<fs::path>& paths) {
    std::error_code ec;
    std::time_t t = static_cast<std::time_t>(eng::Application::WallClockSeconds());
    std::tm tm{};
    gmtime_r(&t, &tm);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &tm);
    fs::path folder = Profile() / "damaged" / stamp;
    for (int i = 2; fs::exists(folder, ec); ++i) folder = Profile() / "damaged" / (std::string(stamp) + "-" + std::to_string(i));
    for (const fs::path& p : paths) {
        if (!fs::exists(p, ec)) continue;
        const fs::path target = folder / fs::relative(p, Profile(), ec);
        fs::create_directories(target.parent_path(), ec);
        fs::rename(p, target, ec);
        if (ec) {
            eng::Log::Error("cannot move " + p.string() + " to " + target.string() + ": " + ec.message());
            return std::nullopt;
        }
        eng::Log::Warning("moved " + p.string() + " aside to " + target.string());
    }
    return folder;
}

std::vector<fs::path> WholeSave() {
    std::vector<fs::path> paths = {DbPath(), DbPath().string() + "-wal", DbPath().string() + "-shm"};
    for (const std::string& name : RecordFilesOnDisk()) paths.push_back(DataDir() / (name + ".xml"));
    return paths;
}

// Where the player finds `folder`: relative to the save folder.
std::string Shown(const fs::path& folder) {
    std::error_code ec;
    const fs::path rel = fs::relative(folder, Profile(), ec);
    return ec || rel.empty() ? folder.string() : rel.string();
}

bool Parses(const std::optional<std::string>& text, const std::string& what) {
    if (!text) return false;
    try {
        SecureXmlFile::Parse(*text, what);
        return true;
    } catch (const SecureXmlFile::Error& e) {
        eng::Log::Warning(e.what());
        return false;
    }
}

SaveRecovery::Outcome Fatal(const std::string& why) {
    eng::Log::Error(why);
    return {false, why};
}

// After a restore or a fresh start the save continues above every backup set's generation, so
// that the sets it makes from now on sort as the newest.
void ContinueAboveBackups(eng::SettingsStore& store) {
    int64_t newest = 0;
    for (const SaveBackups::Set& set : SaveBackups::List()) newest = std::max(newest, set.generation);
    if (store.GetLong(SavePoint::kGenerationKey, 0) >= newest) return;
    store.SetLong(SavePoint::kGenerationKey, newest);
    store.Flush();
}

// Moves the whole save aside and restores the newest good backup set, or starts fresh.
SaveRecovery::Outcome ReplaceWholeSave(eng::SettingsStore& store, const std::string& why) {
    store.Close();
    const std::optional<fs::path> aside = MoveAside(WholeSave());
    if (!aside)
        return Fatal("the save is damaged (" + why + ") and cannot be moved aside; nothing was changed (see the log)");
    for (const SaveBackups::Set& set : SaveBackups::List()) {
        if (!SaveBackups::IsGood(set)) continue;
        std::string problem;
        if (!SaveBackups::Restore(set, problem)) {
            eng::Log::Error("backup " + set.folder + " cannot be restored: " + problem);
            continue;
        }
        if (!store.Open(DbPath().string())) continue;
        eng::Log::Warning("the save was damaged (" + why + "); restored the backup " + set.folder);
        SaveRecovery::AddNotice({"SaveNoticeRestored", {LocalTime(set.time), Shown(*aside)}});
        ContinueAboveBackups(store);
        return {};
    }
    store.Close();
    MoveAside(WholeSave());  // what a failed restore left behind
    if (!store.Open(DbPath().string()))
        return Fatal("the save was damaged (" + why + ") and a new one cannot be made at " + DbPath().string());
    eng::Log::Warning("the save was damaged (" + why + ") and no backup is usable; starting fresh");
    SaveRecovery::AddNotice({"SaveNoticeFresh", {Shown(*aside)}});
    ContinueAboveBackups(store);
    return {};
}

struct Record {
    fs::path path;
    std::optional<std::string> file, saved;  // on disk; the database's copy
    bool fileOk = false, savedOk = false;
};

}  // namespace

const std::vector<SaveRecovery::Notice>& SaveRecovery::Notices() { return NoticeList(); }
void SaveRecovery::ClearNotices() { NoticeList().clear(); }
void SaveRecovery::AddNotice(Notice notice) { NoticeList().push_back(std::move(notice)); }

SaveRecovery::Outcome SaveRecovery::OpenProfile(eng::SettingsStore& store) {
    ClearNotices();
    SaveStore::Bind(&store);  // the record key is read from this store
    const std::string db = DbPath().string();
    if (!store.Open(db)) {
        if (store.OpenProblemKind() == eng::SettingsStore::OpenProblem::Unavailable)
            return Fatal("cannot open the save " + db + " (see the log); nothing was changed");
        if (Outcome o = ReplaceWholeSave(store, "the settings database " + db + " is damaged"); !o.ok) return o;
    }
    if (store.HasKey(SecureXmlFile::kKeySetting)) {
        const size_t n = store.GetString(SecureXmlFile::kKeySetting).size();
        if (n != kKeyBytes)
            return Fatal(std::string("the setting \"") + SecureXmlFile::kKeySetting + "\" must be " +
                         std::to_string(kKeyBytes) + " characters long, it has " + std::to_string(n) +
                         "; fix or delete it (nothing was changed)");
    }

    for (int pass = 0; pass < 2; ++pass) {
        std::map<std::string, Record> records;
        for (const std::string& name : RecordFilesOnDisk()) records[name];
        for (const auto& [name, text] : store.Documents()) records[name].saved = text;
        bool anySaved = false, anySavedOk = false, anyFile = false, anyFileOk = false;
        for (auto& [name, r] : records) {
            r.path = DataDir() / (name + ".xml");
            r.file = SecureXmlFile::ReadBytes(r.path.string());
            r.fileOk = Parses(r.file, "record file " + r.path.string());
            r.savedOk = Parses(r.saved, "the last save of " + name);
            anySaved |= r.saved.has_value();
            anySavedOk |= r.savedOk;
            anyFile |= r.file.has_value();
            anyFileOk |= r.fileOk;
        }
        // A wrong key is a configuration fault: what the database saved always decrypted.
        const bool keyFault = anySaved ? !anySavedOk : (anyFile && !anyFileOk);
        bool savedBad = false;
        for (auto& [name, r] : records) savedBad |= r.saved && !r.savedOk;
        if (keyFault || savedBad)
            return Fatal(std::string("no saved record decrypts with the key in the setting \"") +
                         SecureXmlFile::kKeySetting + "\" (a different key than the one the save was made with?); " +
                         "nothing was changed");

        // A damaged file that the database has no copy of (a save from before the database kept
        // copies): the whole set comes from a backup.
        std::vector<fs::path> lost;
        for (auto& [name, r] : records)
            if (!r.saved && r.file && !r.fileOk) lost.push_back(r.path);
        if (!lost.empty() && pass == 0 && !SaveBackups::List().empty()) {
            if (Outcome o = ReplaceWholeSave(store, "record file " + lost.front().string() + " is damaged"); !o.ok) return o;
            continue;
        }
        if (!lost.empty()) {
            const std::optional<fs::path> aside = MoveAside(lost);
            if (!aside) return Fatal("a damaged record file cannot be moved aside; nothing was changed (see the log)");
            AddNotice({"SaveNoticeFresh", {Shown(*aside)}});
        }

        bool repaired = false;
        std::vector<fs::path> damaged;
        for (auto& [name, r] : records)
            if (r.savedOk && r.file != r.saved && r.file && !r.fileOk) damaged.push_back(r.path);
        std::optional<fs::path> aside;
        if (!damaged.empty() && !(aside = MoveAside(damaged)))
            return Fatal("a damaged record file cannot be moved aside; nothing was changed (see the log)");
        for (auto& [name, r] : records) {
            if (r.savedOk && r.file != r.saved) {
                // The last save point's copy: the file missed its replacement, or was damaged.
                std::string problem;
                if (!SecureXmlFile::ReplaceEncrypted(r.path.string(), *r.saved, true, problem))
                    return Fatal("record file " + r.path.string() + " cannot be written: " + problem);
                eng::Log::Info("record file " + r.path.string() + " brought up to the last save point");
                repaired |= r.file && !r.fileOk;
            } else if (!r.saved && r.fileOk) {
                store.SetDocument(name, *r.file);  // from now on the database keeps its copy
            }
        }
        if (repaired) AddNotice({"SaveNoticeRepaired", {Shown(*aside)}});
        break;
    }
    if (store.ReadOnly()) AddNotice({"SaveNoticeReadOnly", {}});
    return {};
}
