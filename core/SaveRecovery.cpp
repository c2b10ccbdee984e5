#include "core/SaveRecovery.h"

#include <algorithm>
#include <ctime>
#include <map>
#include <optional>
#include <set>

#include "core/SaveBackups.h"
#include "core/SavePoint.h"
#include "core/SaveStore.h"
#include "core/SecureXmlFile.h"
#include "engine/Application.h"
#include "engine/Log.h"
#include "engine/Platform.h"
#include "engine/SettingsStore.h"

namespace {

// Paths are plain text joined with "/"; every access goes through the platform's files.
using Path = std::string;
eng::FileSystem& Files() { return eng::Platform::Files(); }

constexpr size_t kKeyBytes = 32;

std::vector<SaveRecovery::Notice>& NoticeList() {
    static std::vector<SaveRecovery::Notice> notices;
    return notices;
}

Path Profile() { return eng::Application::PersistentDataPath(); }
Path DbPath() { return Profile() + "/settings.db"; }
Path DataDir() { return Profile() + "/data"; }

// Local date and time for the player: "2026-01-01 08:30".
std::string LocalTime(int64_t utc) {
    // A local stamp carries the zone's offset: its UTC breakdown is the local time.
    std::time_t t = static_cast<std::time_t>(utc + eng::Platform::Time().UtcOffsetSeconds(utc));
    std::tm tm{};
    gmtime_r(&t, &tm);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y-%m-%d %H:%M", &tm);
    return buf;
}

// The record files present under data/ (by name, without ".xml").
std::set<std::string> RecordFilesOnDisk() {
    std::set<std::string> out;
    const std::string ext = ".xml";
    for (const eng::FileSystem::Entry& e : Files().List(DataDir()))
        if (!e.directory && e.name.size() > ext.size() && e.name.compare(e.name.size() - ext.size(), ext.size(), ext) == 0)
            out.insert(e.name.substr(0, e.name.size() - ext.size()));
    return out;
}

// `p` relative to the profile folder ("data/BlockInfoXML.xml").
std::string Relative(const Path& p) {
    const std::string base = Profile() + "/";
    return p.compare(0, base.size(), base) == 0 ? p.substr(base.size()) : p;
}

// Moves `paths` (those that exist) into a new folder <profile>/damaged/<time>/, keeping their
// place relative to the profile. Returns the folder, or nothing (logged) when a move fails.
std::optional<Path> MoveAside(const std::vector<Path>& paths) {
    std::time_t t = static_cast<std::time_t>(eng::Application::WallClockSeconds());
    std::tm tm{};
    gmtime_r(&t, &tm);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &tm);
    Path folder = Profile() + "/damaged/" + stamp;
    for (int i = 2; Files().Exists(folder); ++i) folder = Profile() + "/damaged/" + stamp + "-" + std::to_string(i);
    for (const Path& p : paths) {
        if (!Files().Exists(p)) continue;
        const std::string rel = Relative(p);
        const Path target = folder + "/" + rel;
        std::string problem;
        const size_t slash = target.rfind('/');
        if (!Files().MakeDirectories(target.substr(0, slash), problem) || !Files().Rename(p, target, problem)) {
            eng::Log::Error(problem);
            return std::nullopt;
        }
        eng::Log::Warning("moved " + p + " aside to " + target);
    }
    return folder;
}

std::vector<Path> WholeSave() {
    std::vector<Path> paths = {DbPath(), DbPath() + "-wal", DbPath() + "-shm"};
    for (const std::string& name : RecordFilesOnDisk()) paths.push_back(DataDir() + "/" + name + ".xml");
    return paths;
}

// Where the player finds `folder`: relative to the save folder.
std::string Shown(const Path& folder) { return Relative(folder); }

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
    const std::optional<Path> aside = MoveAside(WholeSave());
    if (!aside)
        return Fatal("the save is damaged (" + why + ") and cannot be moved aside; nothing was changed (see the log)");
    for (const SaveBackups::Set& set : SaveBackups::List()) {
        if (!SaveBackups::IsGood(set)) continue;
        std::string problem;
        if (!SaveBackups::Restore(set, problem)) {
            eng::Log::Error("backup " + set.folder + " cannot be restored: " + problem);
            continue;
        }
        if (!store.Open(DbPath())) continue;
        eng::Log::Warning("the save was damaged (" + why + "); restored the backup " + set.folder);
        SaveRecovery::AddNotice({"SaveNoticeRestored", {LocalTime(set.time), Shown(*aside)}});
        ContinueAboveBackups(store);
        return {};
    }
    store.Close();
    MoveAside(WholeSave());  // what a failed restore left behind
    if (!store.Open(DbPath()))
        return Fatal("the save was damaged (" + why + ") and a new one cannot be made at " + DbPath());
    eng::Log::Warning("the save was damaged (" + why + ") and no backup is usable; starting fresh");
    SaveRecovery::AddNotice({"SaveNoticeFresh", {Shown(*aside)}});
    ContinueAboveBackups(store);
    return {};
}

struct Record {
    Path path;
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
    const std::string db = DbPath();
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
            r.path = DataDir() + "/" + name + ".xml";
            r.file = SecureXmlFile::ReadBytes(r.path);
            r.fileOk = Parses(r.file, "record file " + r.path);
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
        std::vector<Path> lost;
        for (auto& [name, r] : records)
            if (!r.saved && r.file && !r.fileOk) lost.push_back(r.path);
        if (!lost.empty() && pass == 0 && !SaveBackups::List().empty()) {
            if (Outcome o = ReplaceWholeSave(store, "record file " + lost.front() + " is damaged"); !o.ok) return o;
            continue;
        }
        if (!lost.empty()) {
            const std::optional<Path> aside = MoveAside(lost);
            if (!aside) return Fatal("a damaged record file cannot be moved aside; nothing was changed (see the log)");
            AddNotice({"SaveNoticeFileFresh", {Shown(*aside)}});
        }

        bool repaired = false;
        std::vector<Path> damaged;
        for (auto& [name, r] : records)
            if (r.savedOk && r.file != r.saved && r.file && !r.fileOk) damaged.push_back(r.path);
        std::optional<Path> aside;
        if (!damaged.empty() && !(aside = MoveAside(damaged)))
            return Fatal("a damaged record file cannot be moved aside; nothing was changed (see the log)");
        for (auto& [name, r] : records) {
            if (r.savedOk && r.file != r.saved) {
                // The last save point's copy: the file missed its replacement, or was damaged.
                std::string problem;
                if (!SecureXmlFile::ReplaceEncrypted(r.path, *r.saved, true, problem))
                    return Fatal("record file " + r.path + " cannot be written: " + problem);
                eng::Log::Info("record file " + r.path + " brought up to the last save point");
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
