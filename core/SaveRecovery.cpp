#include "core/SaveRecovery.h"

#include <algorithm>
#include <charconv>
#include <ctime>
#include <map>
#include <optional>
#include <set>
#include <sstream>

#include "core/RecordFile.h"
#include "core/SaveBackups.h"
#include "core/SaveNotices.h"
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

Path Profile() { return eng::Application::PersistentDataPath(); }
Path DbPath() { return Profile() + "/settings.db"; }
Path DataDir() { return Profile() + "/data"; }
Path MarkerPath() { return Profile() + "/" + SaveRecovery::kRestoreMarker; }

// [SECTION] Files of the profile

// Local date and time for the player: "2026-01-01 08:30".
std::string LocalTimeText(int64_t utc) {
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

// A new folder name <profile>/damaged/<time>[-n] (not created).
Path NewDamagedFolder() {
    std::time_t t = static_cast<std::time_t>(eng::Application::WallClockSeconds());
    std::tm tm{};
    gmtime_r(&t, &tm);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &tm);
    Path folder = Profile() + "/damaged/" + stamp;
    for (int i = 2; Files().Exists(folder); ++i) folder = Profile() + "/damaged/" + stamp + "-" + std::to_string(i);
    return folder;
}

// Moves `paths` (those that exist) into a new folder <profile>/damaged/<time>/, keeping their
// place relative to the profile. Returns the folder, or nothing (logged) when a move fails.
std::optional<Path> MoveAside(const std::vector<Path>& paths) {
    const Path folder = NewDamagedFolder();
    for (const Path& p : paths) {
        if (!Files().Exists(p)) continue;
        const Path target = folder + "/" + Relative(p);
        std::string problem;
        if (!Files().MakeDirectories(target.substr(0, target.rfind('/')), problem) || !Files().Rename(p, target, problem)) {
            eng::Log::Error(problem);
            return std::nullopt;
        }
        eng::Log::Warning("moved " + p + " aside to " + target);
    }
    return folder;
}

// Copies `paths` (those that exist) into a new folder <profile>/damaged/<time>/, synced, so
// that the originals can then be replaced: the copy is made in a hidden folder and renamed into
// place when whole. Returns the folder, or nothing (logged; nothing but the hidden folder was
// written, and that is removed) when a copy fails.
std::optional<Path> CopyAside(const std::vector<Path>& paths, std::string& problem) {
    // What an interrupted copy left: the originals it copied are all still in place.
    for (const eng::FileSystem::Entry& e : Files().List(Profile() + "/damaged"))
        if (e.name.rfind(".making-", 0) == 0) Files().RemoveAll(Profile() + "/damaged/" + e.name);
    const Path folder = NewDamagedFolder();
    const Path tmp = Profile() + "/damaged/.making-" + folder.substr(folder.rfind('/') + 1);
    for (const Path& p : paths) {
        const std::optional<std::string> bytes = Files().Read(p);
        if (!bytes) continue;
        if (!Files().Replace(tmp + "/" + Relative(p), *bytes, true, problem)) {
            eng::Log::Error("the damaged save cannot be copied aside: " + problem);
            Files().RemoveAll(tmp);
            return std::nullopt;
        }
    }
    if (!Files().MakeDirectories(tmp, problem) || !Files().Rename(tmp, folder, problem)) {
        eng::Log::Error("the damaged save cannot be copied aside: " + problem);
        Files().RemoveAll(tmp);
        return std::nullopt;
    }
    eng::Log::Warning("the damaged save is kept in " + folder);
    return folder;
}

std::vector<Path> WholeSave() {
    std::vector<Path> paths = {DbPath(), DbPath() + "-wal", DbPath() + "-shm"};
    for (const std::string& name : RecordFilesOnDisk()) paths.push_back(DataDir() + "/" + name + ".xml");
    return paths;
}

SaveRecovery::Outcome Fatal(const std::string& why) {
    eng::Log::Error(why);
    return {false, why};
}

// [SECTION] Reading saved texts

std::unique_ptr<pugi::xml_document> Parsed(const std::optional<std::string>& text, const std::string& what) {
    if (!text) return nullptr;
    try {
        return SecureXmlFile::Parse(*text, what);
    } catch (const SecureXmlFile::Error& e) {
        eng::Log::Warning(e.what());
        return nullptr;
    }
}

// The save point that wrote a record text (its root's saveGeneration), when it says a sane one.
std::optional<int64_t> GenerationOf(const pugi::xml_document& doc) {
    const std::string text = doc.document_element().attribute(RecordFile::kGenerationAttribute).value();
    int64_t v = 0;
    const char* end = text.data() + text.size();
    auto [p, ec] = std::from_chars(text.data(), end, v);
    if (text.empty() || ec != std::errc() || p != end || v < 0) return std::nullopt;
    return v;
}

struct Record {
    Path path;
    std::optional<std::string> file, saved;  // on disk; the database's copy
    std::unique_ptr<pugi::xml_document> fileDoc, savedDoc;
    std::optional<int64_t> fileGeneration;
};

std::map<std::string, Record> ReadRecords(const eng::SettingsStore& store) {
    std::map<std::string, Record> records;
    for (const std::string& name : RecordFilesOnDisk()) records[name];
    for (const auto& [name, text] : store.Documents()) records[name].saved = text;
    for (auto& [name, r] : records) {
        r.path = DataDir() + "/" + name + ".xml";
        r.file = SecureXmlFile::ReadBytes(r.path);
        r.fileDoc = Parsed(r.file, "record file " + r.path);
        r.savedDoc = r.saved == r.file && r.fileDoc ? Parsed(r.saved, name) : Parsed(r.saved, "the last save of " + name);
        if (r.fileDoc) r.fileGeneration = GenerationOf(*r.fileDoc);
    }
    return records;
}

// The highest save generation anywhere in the profile: the database (when it holds a sane
// one), every readable record text in it and on disk, every backup set; -1 when none.
int64_t HighestGeneration(const eng::SettingsStore* store) {
    int64_t highest = -1;
    if (store) {
        if (std::optional<int64_t> g = SavePoint::StoredGeneration(*store)) highest = *g;
        for (const auto& [name, r] : ReadRecords(*store)) {
            if (r.fileGeneration) highest = std::max(highest, *r.fileGeneration);
            if (r.savedDoc)
                if (std::optional<int64_t> g = GenerationOf(*r.savedDoc)) highest = std::max(highest, *g);
        }
    } else {
        for (const std::string& name : RecordFilesOnDisk())
            if (auto doc = Parsed(SecureXmlFile::ReadBytes(DataDir() + "/" + name + ".xml"), name))
                if (std::optional<int64_t> g = GenerationOf(*doc)) highest = std::max(highest, *g);
    }
    for (const SaveBackups::Set& set : SaveBackups::List()) highest = std::max(highest, set.generation);
    return highest;
}

// Sets the store's generation to at least `floor`; a stored value that is not a generation is
// replaced. Written at once (a failure is logged: the next save point writes it).
void RaiseGeneration(eng::SettingsStore& store, int64_t floor) {
    const std::optional<int64_t> g = SavePoint::StoredGeneration(store);
    if (g && *g >= floor) return;
    if (!g && !store.HasKey(SavePoint::kGenerationKey) && floor <= 0) return;  // a new save starts at 0
    if (!g && store.HasKey(SavePoint::kGenerationKey))
        eng::Log::Warning(std::string("the setting \"") + SavePoint::kGenerationKey +
                          "\" is not a save generation; the save continues from " + std::to_string(std::max<int64_t>(floor, 0)));
    store.SetLong(SavePoint::kGenerationKey, std::max<int64_t>(floor, 0));
    if (!store.ReadOnly() && !store.Flush()) eng::Log::Error("the save generation cannot be written now");
}

// [SECTION] The restore

// A restore under way: which set (empty: a fresh start), where the damaged save is kept, and
// the highest generation the profile had before it.
struct Marker {
    std::string set;  // the set's folder name under backups/
    std::string damaged;
    int64_t floor = 0;
    int64_t setTime = 0;
};

bool WriteMarker(const Marker& m, std::string& problem) {
    std::ostringstream out;
    out << "set " << (m.set.empty() ? "-" : m.set) << "\ntime " << m.setTime << "\nfloor " << m.floor << "\ndamaged "
        << m.damaged << "\n";
    return Files().Replace(MarkerPath(), out.str(), true, problem);
}

std::optional<Marker> ReadMarker() {
    const std::optional<std::string> text = Files().Read(MarkerPath());
    if (!text) return std::nullopt;
    Marker m;
    std::istringstream in(*text);
    bool haveDamaged = false;
    for (std::string line; std::getline(in, line);) {
        const size_t sp = line.find(' ');
        if (sp == std::string::npos) continue;
        const std::string word = line.substr(0, sp), value = line.substr(sp + 1);
        if (word == "set") m.set = value == "-" ? "" : value;
        else if (word == "time") m.setTime = std::atoll(value.c_str());
        else if (word == "floor") m.floor = std::max<long long>(0, std::atoll(value.c_str()));
        else if (word == "damaged") m.damaged = value, haveDamaged = true;
    }
    // A set name is one folder under backups/, never a path elsewhere.
    if (!haveDamaged || m.set.find('/') != std::string::npos || m.set == "." || m.set == "..") {
        eng::Log::Error("the restore marker " + MarkerPath() + " is not readable; it is ignored");
        Files().RemoveAll(MarkerPath());
        return std::nullopt;
    }
    return m;
}

// Puts the set named by the marker in place of the save (or nothing, for a fresh start) and
// opens it. Every step can be repeated: a start that finds the marker runs this again.
SaveRecovery::Outcome FinishRestore(eng::SettingsStore& store, const Marker& m) {
    store.Close();
    std::map<std::string, std::string> docs;
    std::string dbBytes;
    if (!m.set.empty()) {
        SaveBackups::Set set;
        set.folder = SaveBackups::Folder() + "/" + m.set;
        std::optional<std::map<std::string, std::string>> d = SaveBackups::Documents(set);
        std::optional<std::string> bytes = Files().Read(set.folder + "/settings.db");
        if (!d || !bytes) return Fatal("the backup " + set.folder + " being restored cannot be read; nothing more was changed");
        docs = std::move(*d);
        dbBytes = std::move(*bytes);
    }
    std::string problem;
    // The damaged database's log must not be applied to the restored database.
    Files().RemoveAll(DbPath() + "-wal");
    Files().RemoveAll(DbPath() + "-shm");
    if (m.set.empty()) {
        Files().RemoveAll(DbPath());
    } else if (!Files().Replace(DbPath(), dbBytes, true, problem)) {
        return Fatal("the backup cannot be restored: " + problem + " (the damaged save is kept in " + m.damaged +
                     "; the next start tries again)");
    }
    for (const std::string& name : RecordFilesOnDisk())
        if (!docs.count(name)) Files().RemoveAll(DataDir() + "/" + name + ".xml");
    for (const auto& [name, text] : docs)
        if (!SecureXmlFile::ReplaceEncrypted(DataDir() + "/" + name + ".xml", text, true, problem))
            return Fatal("the backup cannot be restored: " + problem + " (the next start tries again)");
    if (!store.Open(DbPath())) return Fatal("the restored save " + DbPath() + " cannot be opened (see the log)");
    RaiseGeneration(store, m.floor + 1);
    if (m.set.empty())
        SaveRecovery::AddNotice({"SaveNoticeFresh", {m.damaged}});
    else
        SaveRecovery::AddNotice({"SaveNoticeRestored", {LocalTimeText(m.setTime), m.damaged}});
    Files().RemoveAll(MarkerPath());
    eng::Log::Warning(m.set.empty() ? std::string("started a new save") : "restored the backup " + m.set);
    return {};
}

// The whole save is damaged (`why`): it is copied aside, the newest good backup set is
// restored, or without one a new save is started.
SaveRecovery::Outcome Recover(eng::SettingsStore& store, bool storeReadable, const std::string& why) {
    eng::Log::Warning("the save is damaged (" + why + ")");
    Marker m;
    m.floor = std::max<int64_t>(0, HighestGeneration(storeReadable ? &store : nullptr));
    for (const SaveBackups::Set& set : SaveBackups::List()) {
        if (!SaveBackups::IsGood(set)) continue;
        m.set = set.folder.substr(set.folder.rfind('/') + 1);
        m.setTime = set.time;
        break;
    }
    store.Close();
    std::string problem;
    const std::optional<Path> aside = CopyAside(WholeSave(), problem);
    if (!aside)
        return Fatal("the save is damaged (" + why + ") and cannot be kept aside before a backup replaces it: " + problem +
                     "; nothing was changed (is the disk full? the next start tries again)");
    m.damaged = Relative(*aside);
    if (!WriteMarker(m, problem))
        return Fatal("the save is damaged (" + why + ") and cannot be restored: " + problem + "; nothing was changed");
    return FinishRestore(store, m);
}

}  // namespace

// [SECTION] Start-up

SaveRecovery::Outcome SaveRecovery::OpenProfile(eng::SettingsStore& store) {
    SaveNotices::Load();
    SaveStore::Bind(&store);  // the record key is read from this store
    const std::string db = DbPath();

    // A restore that a crash interrupted is finished first: the damaged save is kept already.
    if (std::optional<Marker> m = ReadMarker()) {
        eng::Log::Warning("finishing the restore of the save that the last start began");
        if (Outcome o = FinishRestore(store, *m); !o.ok) return o;
    }

    const bool hadDatabase = Files().Exists(db);
    if (!store.Open(db)) {
        if (store.OpenProblemKind() == eng::SettingsStore::OpenProblem::Unavailable)
            return Fatal("cannot open the save " + db + " (see the log); nothing was changed");
        if (Outcome o = Recover(store, false, "the settings database " + db + " is damaged"); !o.ok) return o;
    }
    if (store.HasKey(SecureXmlFile::kKeySetting)) {
        const size_t n = store.GetString(SecureXmlFile::kKeySetting).size();
        if (n != kKeyBytes)
            return Fatal(std::string("the setting \"") + SecureXmlFile::kKeySetting + "\" must be " +
                         std::to_string(kKeyBytes) + " bytes long, it has " + std::to_string(n) +
                         "; fix or delete it (nothing was changed)");
    }
    if (store.ReadOnly()) {
        // Nothing can be repaired or written: the game plays what is there.
        eng::Log::Warning("the profile " + Profile() + " cannot be written to: progress is not saved");
        AddNotice({"SaveNoticeReadOnly", {}});
        return {};
    }
    // A database without anything in it beside a backup lost its content: the backup is the
    // newest whole state. Without a usable backup the record files are all there is, and they
    // are kept (as a save from before the database kept copies of them).
    if (store.Empty()) {
        const std::vector<SaveBackups::Set> sets = SaveBackups::List();
        if (std::any_of(sets.begin(), sets.end(), [](const SaveBackups::Set& s) { return SaveBackups::IsGood(s); })) {
            if (Outcome o = Recover(store, false, hadDatabase ? "the settings database is empty" : "the settings database is missing");
                !o.ok)
                return o;
        } else if (!RecordFilesOnDisk().empty()) {
            eng::Log::Warning("the settings database " + db + " holds nothing and no backup is usable; the record files are kept");
        }
    }

    // Before anything is moved aside: a record file ahead of the database counts too.
    const int64_t highestBefore = HighestGeneration(&store);
    for (int pass = 0; pass < 2; ++pass) {
        std::map<std::string, Record> records = ReadRecords(store);
        bool anySaved = false, anyText = false, anyTextOk = false;
        std::string badCopy;
        for (auto& [name, r] : records) {
            anySaved |= r.saved.has_value();
            anyText |= r.saved || r.file;
            anyTextOk |= r.savedDoc || r.fileDoc;
            if (r.saved && !r.savedDoc && badCopy.empty()) badCopy = name;
        }
        // A wrong key is a configuration fault: no saved text anywhere decrypts with it.
        if (anyText && !anyTextOk && !SaveBackups::AnyDecrypts())
            return Fatal(std::string("no saved record decrypts with the key in the setting \"") +
                         SecureXmlFile::kKeySetting + "\" (a different key than the one the save was made with?); " +
                         "nothing was changed");
        if (pass == 0 && !badCopy.empty()) {
            if (Outcome o = Recover(store, true, "the saved copy of " + badCopy + " in the settings database is damaged"); !o.ok)
                return o;
            continue;
        }

        const std::optional<int64_t> dbGeneration = SavePoint::StoredGeneration(store);
        // A backup newer than the database: the database went back (its log was lost or
        // damaged), and the backup is the newest whole state there is.
        if (pass == 0 && dbGeneration && anySaved) {
            bool newer = false;
            for (const SaveBackups::Set& set : SaveBackups::List())
                if (set.generation > *dbGeneration && SaveBackups::IsGood(set)) newer = true;
            if (newer) {
                if (Outcome o = Recover(store, true, "the settings database is older than its newest backup"); !o.ok) return o;
                continue;
            }
        }

        // A damaged file that the database has no copy of (a save from before the database kept
        // copies): the whole set comes from a backup.
        std::vector<Path> lost;
        for (auto& [name, r] : records)
            if (!r.saved && r.file && !r.fileDoc) lost.push_back(r.path);
        if (!lost.empty() && pass == 0 && !SaveBackups::List().empty()) {
            if (Outcome o = Recover(store, true, "record file " + lost.front() + " is damaged"); !o.ok) return o;
            continue;
        }
        if (!lost.empty()) {
            const std::optional<Path> aside = MoveAside(lost);
            if (!aside) return Fatal("a damaged record file cannot be moved aside; nothing was changed (see the log)");
            AddNotice({"SaveNoticeFileFresh", {Relative(*aside)}});
        }

        // Files ahead of the database were written by save points the database does not hold
        // (its log was lost or damaged): the database's state is the one that agrees with
        // itself; the newer files are kept aside and the player is told from when the save is.
        std::vector<Path> ahead, damaged;
        for (auto& [name, r] : records) {
            if (!r.savedDoc || r.file == r.saved) continue;
            if (r.fileDoc && dbGeneration && r.fileGeneration && *r.fileGeneration > *dbGeneration)
                ahead.push_back(r.path);
            else if (r.file && !r.fileDoc)
                damaged.push_back(r.path);
        }
        // Copied aside and the player's notice kept before a file is replaced: a kill at any
        // moment leaves the file to be repaired again or the notice to be shown.
        std::string problem;
        std::optional<Path> aheadAside, damagedAside;
        if (!ahead.empty() && !(aheadAside = CopyAside(ahead, problem)))
            return Fatal("a record file ahead of the settings database cannot be kept aside: " + problem +
                         "; nothing was changed");
        if (!damaged.empty() && !(damagedAside = CopyAside(damaged, problem)))
            return Fatal("a damaged record file cannot be kept aside: " + problem + "; nothing was changed");
        if (aheadAside) {
            eng::Log::Warning("the settings database lost its latest save points; record files ahead of it are kept in " +
                              *aheadAside);
            if (store.HasKey(SavePoint::kTimeKey))
                AddNotice({"SaveNoticeRolledBack", {LocalTimeText(store.GetLong(SavePoint::kTimeKey)), Relative(*aheadAside)}});
            else
                AddNotice({"SaveNoticeRolledBackUntimed", {Relative(*aheadAside)}});
        }
        if (damagedAside) AddNotice({"SaveNoticeRepaired", {Relative(*damagedAside)}});
        for (auto& [name, r] : records) {
            if (r.savedDoc && r.file != r.saved) {
                // The last save point's copy: the file missed its replacement, was damaged or
                // was ahead.
                if (!SecureXmlFile::ReplaceEncrypted(r.path, *r.saved, true, problem))
                    return Fatal("record file " + r.path + " cannot be written: " + problem);
                eng::Log::Info("record file " + r.path + " brought in line with the last save point");
            } else if (!r.saved && r.fileDoc) {
                store.SetDocument(name, *r.file);  // from now on the database keeps its copy
            }
        }
        break;
    }
    // The generation never goes back: the next save point is above everything the profile has.
    RaiseGeneration(store, std::max(highestBefore, HighestGeneration(&store)));
    return {};
}

std::string SaveRecovery::LocalTime(int64_t utc) { return LocalTimeText(utc); }
