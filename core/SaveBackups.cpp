/*
 * Keeps a small rolling collection of copies of the save in a backups folder. Make builds a set
 * under a temporary name, renames it once its manifest is written, and then uses List to find and
 * drop the oldest ones. List orders the sets by the generation in their own databases, and IsGood,
 * Documents and AnyDecrypts open those databases as snapshots without touching the live store.
 */
#include "core/SaveBackups.h"

#include <algorithm>
#include <cstdio>
#include <sstream>

#include "core/SaveGeneration.h"
#include "core/SaveStore.h"
#include "core/SecureXmlFile.h"
#include "engine/Application.h"
#include "engine/Log.h"
#include "engine/Platform.h"
#include "engine/SettingsStore.h"

namespace {

eng::FileSystem& Files() { return eng::Platform::Files(); }
std::string Profile() { return eng::Application::PersistentDataPath(); }

// Time 1700000000 and generation 42 give "set-001700000000-g42". The "set-" prefix is what List
// looks for.
std::string SetName(int64_t time, int64_t generation) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "set-%012lld-g%lld", static_cast<long long>(time), static_cast<long long>(generation));
    return buf;
}

bool ReadManifest(const std::string& folder, SaveBackups::Set& out) {
    const std::optional<std::string> text = Files().Read(folder + "/" + SaveBackups::kManifest);
    if (!text) return false;
    std::istringstream in(*text);
    std::string word;
    bool gen = false, time = false;
    // Reads word by word, so the order of the two entries is free and unknown words are passed
    // over. A value that is not a number puts the stream into a failed state, which ends the loop
    // with that flag still false.
    while (in >> word) {
        if (word == "generation") gen = static_cast<bool>(in >> out.generation);
        else if (word == "time") time = static_cast<bool>(in >> out.time);
    }
    out.folder = folder;
    return gen && time;
}

}  // namespace

std::string SaveBackups::Folder() { return Profile() + "/backups"; }

bool SaveBackups::Make() {
    eng::SettingsStore& store = SaveStore::Store();
    if (store.Path().empty()) return false;
    const int64_t generation = SaveGeneration::Current();
    const int64_t now = eng::Application::WallClockSeconds();
    const std::string final = Folder() + "/" + SetName(now, generation);
    // In the same folder as the final name, so that a rename is enough to publish it, and without
    // the "set-" prefix, so that List passes over it while it is being filled.
    const std::string tmp = Folder() + "/.making-" + SetName(now, generation);
    std::string problem;
    auto fail = [&](const std::string& why) {
        eng::Log::Error("backup not made: " + why);
        Files().RemoveAll(tmp);
        return false;
    };
    if (store.ReadOnly()) return false;
    if (Files().Exists(final)) return true;  // this save point is backed up already
    // Clears what an interrupted attempt under the same name may have left, so that old files do
    // not end up in the new set.
    Files().RemoveAll(tmp);
    if (!Files().MakeDirectories(tmp + "/data", problem)) return fail(problem);
    if (!store.CopyTo(tmp + "/settings.db")) return fail("the settings database cannot be copied");
    // The record files as the database holds them: the same save point by construction.
    for (const auto& [name, text] : store.Documents())
        if (!Files().Replace(tmp + "/data/" + name + ".xml", text, false, problem)) return fail(problem);
    std::ostringstream manifest;
    manifest << "generation " << generation << "\ntime " << now << "\n";
    if (!Files().Replace(tmp + "/" + kManifest, manifest.str(), false, problem)) return fail(problem);
    if (!Files().Rename(tmp, final, problem)) return fail(problem);
    const std::vector<Set> sets = List();
    // List returns the newest first, so with five sets those at index 3 and 4 go. Sets whose
    // database could not be read have generation -1, sort last and are dropped first.
    for (size_t i = kKeep; i < sets.size(); ++i) Files().RemoveAll(sets[i].folder);
    eng::Log::Info("backup made: " + final);
    return true;
}

void SaveBackups::MakeIfDue(double& playSeconds) {
    if (playSeconds < kBackupInterval) return;
    // Reset before the attempt and whatever its result, so a failing backup is tried again after
    // another full interval and not on every call.
    playSeconds = 0;
    Make();
}

std::vector<SaveBackups::Set> SaveBackups::List() {
    std::vector<Set> out;
    for (const eng::FileSystem::Entry& e : Files().List(Folder())) {
        if (!e.directory || e.name.rfind("set-", 0) != 0) continue;
        Set s;
        if (!ReadManifest(Folder() + "/" + e.name, s)) continue;
        // What the set holds orders it, not what its manifest or its name claim.
        s.generation = -1;
        eng::SettingsStore copy;
        if (copy.OpenSnapshot(s.folder + "/settings.db")) {
            s.generation = SaveGeneration::Stored(copy).value_or(-1);
            // The time from the manifest stays as the fallback when the database has none.
            s.time = copy.GetLong(SaveGeneration::kTimeKey, s.time);  // when its last save point was
        }
        out.push_back(s);
    }
    // Generations only grow within a profile (a restore continues above every set), so they
    // order the sets even when the clock was set back.
    std::sort(out.begin(), out.end(), [](const Set& a, const Set& b) {
        return a.generation != b.generation ? a.generation > b.generation : a.time > b.time;
    });
    return out;
}

// An empty optional means the database could not be opened; an empty map means it opened but holds
// no record texts.
std::optional<std::map<std::string, std::string>> SaveBackups::Documents(const Set& set) {
    eng::SettingsStore copy;
    if (!copy.OpenSnapshot(set.folder + "/settings.db")) return std::nullopt;
    return copy.Documents();
}

bool SaveBackups::IsGood(const Set& set) {
    eng::SettingsStore copy;
    if (!copy.OpenSnapshot(set.folder + "/settings.db")) return false;
    if (copy.Empty() || !SaveGeneration::Stored(copy)) {
        eng::Log::Warning("backup " + set.folder + " holds no save");
        return false;
    }
    try {
        // The parsed document is thrown away; only the exception matters. A set with a generation
        // but no record texts passes.
        for (const auto& [name, text] : copy.Documents()) SecureXmlFile::Parse(text, "backup of " + name);
    } catch (const SecureXmlFile::Error& e) {
        eng::Log::Warning(std::string("backup ") + set.folder + " is not usable: " + e.what());
        return false;
    }
    return true;
}

bool SaveBackups::AnyDecrypts() {
    for (const Set& set : List()) {
        const auto docs = Documents(set);
        if (!docs) continue;
        for (const auto& [name, text] : *docs) {
            try {
                // One success settles it, and a failure just moves on to the next text. False can
                // also mean that there was nothing to try, so it does not prove that the key is
                // wrong.
                SecureXmlFile::Parse(text, "backup of " + name);
                return true;
            } catch (const SecureXmlFile::Error&) {
            }
        }
    }
    return false;
}
