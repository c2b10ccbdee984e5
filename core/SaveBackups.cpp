#include "core/SaveBackups.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "core/SavePoint.h"
#include "core/SaveStore.h"
#include "core/SecureXmlFile.h"
#include "engine/Application.h"
#include "engine/Log.h"
#include "engine/SettingsStore.h"

namespace fs = std::filesystem;

namespace {

std::string Profile() { return eng::Application::PersistentDataPath(); }

std::string SetName(int64_t time, int64_t generation) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "set-%012lld-g%lld", static_cast<long long>(time), static_cast<long long>(generation));
    return buf;
}

bool ReadManifest(const fs::path& folder, SaveBackups::Set& out) {
    std::ifstream in(folder / SaveBackups::kManifest);
    if (!in) return false;
    std::string word;
    bool gen = false, time = false;
    while (in >> word) {
        if (word == "generation") gen = static_cast<bool>(in >> out.generation);
        else if (word == "time") time = static_cast<bool>(in >> out.time);
    }
    out.folder = folder.string();
    return gen && time;
}

}  // namespace

std::string SaveBackups::Folder() { return Profile() + "/backups"; }

bool SaveBackups::Make() {
    eng::SettingsStore& store = SaveStore::Store();
    if (store.Path().empty()) return false;
    const int64_t generation = SavePoint::Generation();
    const int64_t now = eng::Application::WallClockSeconds();
    const fs::path final = fs::path(Folder()) / SetName(now, generation);
    const fs::path tmp = fs::path(Folder()) / (".making-" + SetName(now, generation));
    std::error_code ec;
    fs::remove_all(tmp, ec);
    fs::create_directories(tmp / "data", ec);
    auto fail = [&](const std::string& why) {
        eng::Log::Error("backup not made: " + why);
        fs::remove_all(tmp, ec);
        return false;
    };
    if (ec) return fail("cannot create " + tmp.string() + ": " + ec.message());
    if (fs::exists(final, ec)) return true;  // this save point is backed up already
    if (!store.CopyTo((tmp / "settings.db").string())) return fail("the settings database cannot be copied");
    // The record files as the database holds them: the same save point by construction.
    for (const auto& [name, text] : store.Documents()) {
        std::string problem;
        if (!SecureXmlFile::ReplaceEncrypted((tmp / "data" / (name + ".xml")).string(), text, false, problem))
            return fail(problem);
    }
    {
        std::ofstream m(tmp / kManifest);
        m << "generation " << generation << "\ntime " << now << "\n";
        if (!m.flush()) return fail("cannot write the manifest");
    }
    fs::rename(tmp, final, ec);
    if (ec) return fail("cannot rename " + tmp.string() + ": " + ec.message());
    const std::vector<Set> sets = List();
    for (size_t i = kKeep; i < sets.size(); ++i) fs::remove_all(sets[i].folder, ec);
    eng::Log::Info("backup made: " + final.string());
    return true;
}

void SaveBackups::MakeIfDue(double& playSeconds) {
    if (playSeconds < SavePoint::kBackupInterval) return;
    playSeconds = 0;
    Make();
}

std::vector<SaveBackups::Set> SaveBackups::List() {
    std::vector<Set> out;
    std::error_code ec;
    for (const fs::directory_entry& e : fs::directory_iterator(Folder(), ec)) {
        if (!e.is_directory(ec) || e.path().filename().string().rfind("set-", 0) != 0) continue;
        Set s;
        if (ReadManifest(e.path(), s)) out.push_back(s);
    }
    // Generations only grow within a profile (a restore continues above every set), so they
    // order the sets even when the clock was set back.
    std::sort(out.begin(), out.end(), [](const Set& a, const Set& b) {
        return a.generation != b.generation ? a.generation > b.generation : a.time > b.time;
    });
    return out;
}

bool SaveBackups::IsGood(const Set& set) {
    eng::SettingsStore copy;
    // Checked on a scratch copy: opening a database may add files beside it.
    const fs::path scratch = fs::path(Folder()) / ".check.db";
    std::error_code ec;
    for (const char* suffix : {"", "-wal", "-shm"}) fs::remove(scratch.string() + suffix, ec);
    fs::copy_file(fs::path(set.folder) / "settings.db", scratch, ec);
    bool good = !ec && copy.Open(scratch.string());
    if (good) {
        try {
            for (const auto& [name, text] : copy.Documents()) SecureXmlFile::Parse(text, "backup of " + name);
        } catch (const SecureXmlFile::Error& e) {
            eng::Log::Warning(std::string("backup ") + set.folder + " is not usable: " + e.what());
            good = false;
        }
    }
    copy.Close();
    for (const char* suffix : {"", "-wal", "-shm"}) fs::remove(scratch.string() + suffix, ec);
    return good;
}

bool SaveBackups::Restore(const Set& set, std::string& problem) {
    std::error_code ec;
    const fs::path profile = Profile();
    fs::create_directories(profile / "data", ec);
    fs::copy_file(fs::path(set.folder) / "settings.db", profile / "settings.db", fs::copy_options::overwrite_existing, ec);
    if (ec) {
        problem = "cannot copy the settings database from " + set.folder + ": " + ec.message();
        return false;
    }
    for (const fs::directory_entry& e : fs::directory_iterator(fs::path(set.folder) / "data", ec)) {
        fs::copy_file(e.path(), profile / "data" / e.path().filename(), fs::copy_options::overwrite_existing, ec);
        if (ec) {
            problem = "cannot copy " + e.path().string() + ": " + ec.message();
            return false;
        }
    }
    return true;
}
