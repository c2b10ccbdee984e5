#include "engine/SettingsStore.h"

#include "engine/Log.h"

#include <sqlite3.h>

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <limits>
#include <system_error>

namespace eng {
namespace {

// Stored kinds in the `kind` column. The numbers are part of the file format: never renumber.
enum Kind : int { KindInt = 0, KindDouble = 1, KindText = 2 };

constexpr int kBusyTimeoutMs = 3000;

// Parses the whole of `text` as a number; partial matches ("12abc", " 5") do not count.
std::optional<int64_t> ParseWholeInt(const std::string& text) {
    int64_t v = 0;
    const char* end = text.data() + text.size();
    auto [p, ec] = std::from_chars(text.data(), end, v);
    if (ec != std::errc() || p != end) return std::nullopt;
    return v;
}

std::optional<double> ParseWholeDouble(const std::string& text) {
    double v = 0.0;
    const char* end = text.data() + text.size();
    auto [p, ec] = std::from_chars(text.data(), end, v);
    if (ec != std::errc() || p != end) return std::nullopt;
    return v;
}

// Truncates toward zero; values beyond the range saturate, NaN has no integer value.
template <typename T>
std::optional<T> TruncateDouble(double d) {
    if (std::isnan(d)) return std::nullopt;
    // As a double, int64 max() rounds up to 2^63, which is already out of range: hence >=.
    constexpr double hi = static_cast<double>(std::numeric_limits<T>::max());
    constexpr double lo = static_cast<double>(std::numeric_limits<T>::min());
    if (d >= hi) return std::numeric_limits<T>::max();
    if (d <= lo) return std::numeric_limits<T>::min();
    return static_cast<T>(d);
}

// The integer reading of a stored value (see GetLong), or nothing.
std::optional<int64_t> AsLong(const SettingsStore::Value& v) {
    if (auto i = std::get_if<int64_t>(&v)) return *i;
    if (auto d = std::get_if<double>(&v)) return TruncateDouble<int64_t>(*d);
    const auto& s = std::get<std::string>(v);
    if (auto i = ParseWholeInt(s)) return i;
    if (auto d = ParseWholeDouble(s)) return TruncateDouble<int64_t>(*d);
    return std::nullopt;
}

std::optional<double> AsDouble(const SettingsStore::Value& v) {
    if (auto i = std::get_if<int64_t>(&v)) return static_cast<double>(*i);
    if (auto d = std::get_if<double>(&v)) return *d;
    return ParseWholeDouble(std::get<std::string>(v));
}

template <typename T>
std::string NumberText(T n) {
    char buf[64];
    auto [p, ec] = std::to_chars(buf, buf + sizeof buf, n);  // doubles: shortest round-trip form
    if (ec != std::errc()) return {};
    return std::string(buf, p);
}

std::string ColumnText(sqlite3_stmt* st, int col) {
    const auto* p = reinterpret_cast<const char*>(sqlite3_column_text(st, col));
    const int n = sqlite3_column_bytes(st, col);
    return p ? std::string(p, static_cast<size_t>(n)) : std::string();
}

}  // namespace

// The open database and its prepared statements. Without a database (memory only) `saved`
// stands in for the file, so Flush and DiscardUnflushed behave the same way in both modes.
struct SettingsStore::Db {
    sqlite3* db = nullptr;
    sqlite3_stmt* upsert = nullptr;
    sqlite3_stmt* erase = nullptr;
    sqlite3_stmt* eraseAll = nullptr;
    sqlite3_stmt* docErase = nullptr;
    sqlite3_stmt* selectAll = nullptr;
    sqlite3_stmt* docUpsert = nullptr;
    sqlite3_stmt* docSelectAll = nullptr;
    std::map<std::string, Value> saved;
    std::map<std::string, std::string> savedDocs;

    ~Db() { Close(); }

    void Close() {
        for (sqlite3_stmt** st : {&upsert, &erase, &eraseAll, &selectAll, &docUpsert, &docErase, &docSelectAll}) {
            sqlite3_finalize(*st);
            *st = nullptr;
        }
        if (db) sqlite3_close_v2(db);
        db = nullptr;
    }

    std::string Error() const { return db ? sqlite3_errmsg(db) : "out of memory"; }

    bool Exec(const char* sql) { return sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK; }

    bool Prepare(const char* sql, sqlite3_stmt** st) {
        return sqlite3_prepare_v2(db, sql, -1, st, nullptr) == SQLITE_OK;
    }

    // Runs a prepared statement that returns no rows and makes it reusable.
    bool Run(sqlite3_stmt* st) {
        const int rc = sqlite3_step(st);
        sqlite3_reset(st);
        sqlite3_clear_bindings(st);
        return rc == SQLITE_DONE;
    }

    // Reads every row into `out`; false when the table cannot be read.
    bool ReadAll(std::map<std::string, Value>& out, const std::string& path) {
        out.clear();
        int rc;
        while ((rc = sqlite3_step(selectAll)) == SQLITE_ROW) {
            std::string key = ColumnText(selectAll, 0);
            switch (sqlite3_column_int(selectAll, 1)) {
                case KindInt: out[std::move(key)] = static_cast<int64_t>(sqlite3_column_int64(selectAll, 2)); break;
                case KindDouble:
                    // The exact bits when present (see Flush); else the readable column.
                    if (sqlite3_column_type(selectAll, 2) == SQLITE_INTEGER)
                        out[std::move(key)] = std::bit_cast<double>(
                            static_cast<int64_t>(sqlite3_column_int64(selectAll, 2)));
                    else if (sqlite3_column_type(selectAll, 3) == SQLITE_NULL)
                        out[std::move(key)] = std::numeric_limits<double>::quiet_NaN();
                    else
                        out[std::move(key)] = sqlite3_column_double(selectAll, 3);
                    break;
                case KindText: out[std::move(key)] = ColumnText(selectAll, 4); break;
                default:
                    Log::Warning("settings store '" + path + "': key '" + key +
                                 "' has an unknown value kind; it is ignored");
            }
        }
        sqlite3_reset(selectAll);
        return rc == SQLITE_DONE;
    }

    bool ReadDocs(std::map<std::string, std::string>& out) {
        out.clear();
        int rc;
        while ((rc = sqlite3_step(docSelectAll)) == SQLITE_ROW) out[ColumnText(docSelectAll, 0)] = ColumnText(docSelectAll, 1);
        sqlite3_reset(docSelectAll);
        return rc == SQLITE_DONE;
    }

    // The first row of a one-value query as text ("" when it fails).
    std::string QueryText(const char* sql) {
        sqlite3_stmt* st = nullptr;
        std::string out;
        if (sqlite3_prepare_v2(db, sql, -1, &st, nullptr) == SQLITE_OK && sqlite3_step(st) == SQLITE_ROW)
            out = ColumnText(st, 0);
        sqlite3_finalize(st);
        return out;
    }
};

SettingsStore::SettingsStore() : db_(std::make_unique<Db>()) { spareDirty_.reserve(kSpareDirty); }

SettingsStore::~SettingsStore() = default;  // closes without flushing: unflushed changes are lost

bool SettingsStore::Open(const std::string& path) {
    std::string why;
    const bool opened = [&] {
        if (OpenAs(path, Mode::Normal, why)) return true;
        // A database that is there but out of reach the usual way: on a full disk the
        // shared-memory index beside it cannot be made (it is kept in memory instead), in a
        // folder that cannot be written to neither can the log (the file is read as it is).
        // Damage stays damage.
        std::error_code ec;
        if (openProblem_ != OpenProblem::Unavailable || openBusy_ || !std::filesystem::is_regular_file(path, ec))
            return false;
        const std::string first = why;
        if (OpenAs(path, Mode::MemoryIndex, why)) {
            Log::Warning("settings store '" + path + "' cannot be opened as usual (" + first +
                         "); opened with the log's index in memory");
            return true;
        }
        if (openProblem_ != OpenProblem::Unavailable || openBusy_ || !OpenAs(path, Mode::Snapshot, why)) return false;
        Log::Warning("settings store '" + path + "' cannot be opened as usual (" + first +
                     "); opened as it is on disk, read-only");
        return true;
    }();
    if (!opened)
        Log::Error("settings store '" + path + "': " + why +
                   "; settings are kept in memory only and the file is left as it is");
    return opened;
}

bool SettingsStore::OpenSnapshot(const std::string& path) {
    std::string why;
    if (OpenAs(path, Mode::Snapshot, why)) return true;
    Log::Warning("settings store '" + path + "' (read as it is): " + why);
    return false;
}

bool SettingsStore::OpenAs(const std::string& path, Mode mode, std::string& problem) {
    db_ = std::make_unique<Db>();
    path_ = path;
    values_.clear();
    ClearDirty();
    docs_.clear();
    dirtyDocs_.clear();
    clearAll_ = false;
    readOnly_ = false;
    openProblem_ = OpenProblem::None;
    flushProblem_ = FlushProblem::None;
    openBusy_ = false;
    if (path.empty()) return true;

    bool busy = false;  // another connection holds the file: no reason to read it another way
    auto fail = [&](OpenProblem kind, const std::string& why) {
        problem = why;
        openBusy_ = busy;
        db_ = std::make_unique<Db>();
        values_.clear();
        docs_.clear();
        openProblem_ = kind;
        return false;
    };
    // Damage is what the file's content says; anything else is the file being out of reach.
    auto kindOf = [&](int rc) {
        rc &= 0xff;
        busy = rc == SQLITE_BUSY || rc == SQLITE_LOCKED;
        return rc == SQLITE_NOTADB || rc == SQLITE_CORRUPT || rc == SQLITE_FORMAT ? OpenProblem::Damaged
                                                                                  : OpenProblem::Unavailable;
    };

    const std::filesystem::path parent = std::filesystem::path(path).parent_path();
    if (!parent.empty() && mode == Mode::Normal) {
        std::error_code ec;
        std::filesystem::create_directories(parent, ec);
        if (ec) return fail(OpenProblem::Unavailable, "cannot create folder '" + parent.string() + "': " + ec.message());
    }

    Db& d = *db_;
    std::string name = path;
    int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE;
    if (mode == Mode::Snapshot) {
        // "immutable": no lock, no log and no index files, nothing written beside the file.
        name = "file:";
        for (char c : path) {
            if (c == '%' || c == '?' || c == '#') {
                char buf[4];
                std::snprintf(buf, sizeof buf, "%%%02X", static_cast<unsigned char>(c));
                name += buf;
            } else {
                name += c;
            }
        }
        name += "?immutable=1";
        flags = SQLITE_OPEN_READONLY | SQLITE_OPEN_URI;
    }
    if (int rc = sqlite3_open_v2(name.c_str(), &d.db, flags, nullptr); rc != SQLITE_OK)
        return fail(kindOf(rc), "cannot open: " + d.Error());
    sqlite3_busy_timeout(d.db, kBusyTimeoutMs);
    sqlite3_extended_result_codes(d.db, 1);
    // Exclusive locking before the first read keeps the log's index in memory (no -shm file).
    if (mode == Mode::MemoryIndex) d.Exec("PRAGMA locking_mode=EXCLUSIVE");
    // Read the header before anything that could write, so a file that is not a database
    // is reported and never touched.
    if (int rc = sqlite3_exec(d.db, "SELECT count(*) FROM sqlite_master", nullptr, nullptr, nullptr); rc != SQLITE_OK)
        return fail(kindOf(rc), "not a readable database: " + d.Error());
    if (const std::string check = d.QueryText("PRAGMA quick_check"); check != "ok")
        return fail(OpenProblem::Damaged, "fails its integrity check (" + (check.empty() ? d.Error() : check) + ")");
    readOnly_ = mode == Mode::Snapshot || sqlite3_db_readonly(d.db, "main") == 1;
    if (!readOnly_) {
        // WAL: a flush appends to the log instead of rewriting pages. FULL sync makes each commit
        // durable before Flush returns: the save point writes the record files only after it.
        d.Exec("PRAGMA journal_mode=WAL");
        d.Exec("PRAGMA synchronous=FULL");
    }
    if (!readOnly_ && (!d.Exec("CREATE TABLE IF NOT EXISTS settings("
                               "key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, ival INTEGER, dval REAL, sval TEXT)") ||
                       !d.Exec("CREATE TABLE IF NOT EXISTS documents(name TEXT PRIMARY KEY NOT NULL, body TEXT NOT NULL)")))
        return fail(kindOf(sqlite3_errcode(d.db)), "cannot create the settings tables: " + d.Error());
    if (readOnly_ && d.QueryText("SELECT count(*) FROM sqlite_master WHERE name IN ('settings', 'documents')") != "2") {
        // A read-only database without the tables (a new, empty file): nothing stored.
        return true;
    }
    if (!d.Prepare("INSERT OR REPLACE INTO settings(key, kind, ival, dval, sval) VALUES(?1, ?2, ?3, ?4, ?5)",
                   &d.upsert) ||
        !d.Prepare("DELETE FROM settings WHERE key = ?1", &d.erase) ||
        !d.Prepare("DELETE FROM settings", &d.eraseAll) ||
        !d.Prepare("SELECT key, kind, ival, dval, sval FROM settings", &d.selectAll) ||
        !d.Prepare("INSERT OR REPLACE INTO documents(name, body) VALUES(?1, ?2)", &d.docUpsert) ||
        !d.Prepare("DELETE FROM documents WHERE name = ?1", &d.docErase) ||
        !d.Prepare("SELECT name, body FROM documents", &d.docSelectAll))
        return fail(kindOf(sqlite3_errcode(d.db)), "cannot use the settings tables: " + d.Error());
    if (!d.ReadAll(values_, path) || !d.ReadDocs(docs_))
        return fail(kindOf(sqlite3_errcode(d.db)), "cannot read the settings tables: " + d.Error());
    if (readOnly_ && mode != Mode::Snapshot)
        Log::Warning("settings store '" + path + "' is read-only; changes will not be saved");
    return true;
}

void SettingsStore::Close() {
    db_ = std::make_unique<Db>();
    db_->saved = values_;
    db_->savedDocs = docs_;
    ClearDirty();
    dirtyDocs_.clear();
    clearAll_ = false;
    path_.clear();
}

bool SettingsStore::HasUnflushedOtherThan(bool (*lazy)(const std::string& key)) const {
    if (clearAll_ || !dirtyDocs_.empty()) return true;
    for (const auto& [key, write] : dirty_)
        if (!lazy(key)) return true;
    return false;
}

bool SettingsStore::CopyTo(const std::string& path) const {
    const Db& d = *db_;
    if (!d.db) return false;
    sqlite3* dest = nullptr;
    bool ok = false;
    std::string why;
    if (sqlite3_open_v2(path.c_str(), &dest, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) == SQLITE_OK) {
        if (sqlite3_backup* b = sqlite3_backup_init(dest, "main", d.db, "main")) {
            ok = sqlite3_backup_step(b, -1) == SQLITE_DONE;
            sqlite3_backup_finish(b);
        }
        if (!ok) why = sqlite3_errmsg(dest);
    } else {
        why = dest ? sqlite3_errmsg(dest) : "out of memory";
    }
    sqlite3_close_v2(dest);
    if (!ok) Log::Error("settings store '" + path_ + "': cannot copy to '" + path + "': " + why);
    return ok;
}

void SettingsStore::SetDocument(const std::string& name, const std::string& text) {
    docs_[name] = text;
    dirtyDocs_[name] = true;
}

void SettingsStore::DeleteDocument(const std::string& name) {
    if (docs_.erase(name)) dirtyDocs_[name] = false;
}

std::optional<std::string> SettingsStore::Document(const std::string& name) const {
    auto it = docs_.find(name);
    if (it == docs_.end()) return std::nullopt;
    return it->second;
}

bool SettingsStore::Flush() {
    if (!HasUnflushed()) return true;
    Db& d = *db_;
    if (!d.db) {
        for (const auto& [name, write] : dirtyDocs_) {
            if (write)
                d.savedDocs[name] = docs_.at(name);
            else
                d.savedDocs.erase(name);
        }
        dirtyDocs_.clear();
        if (clearAll_) d.saved.clear();
        for (const auto& [key, write] : dirty_) {
            if (write)
                d.saved[key] = values_.at(key);
            else
                d.saved.erase(key);
        }
        ClearDirty();
        clearAll_ = false;
        flushProblem_ = FlushProblem::None;
        return true;
    }

    auto fail = [&](const std::string& what) {
        const std::string why = d.Error();  // before ROLLBACK replaces the message
        const int rc = sqlite3_extended_errcode(d.db);
        const FlushProblem previous = flushProblem_;
        // A full disk shows as "full" on a write, or as no room to grow the log's index.
        if ((rc & 0xff) == SQLITE_FULL || rc == SQLITE_IOERR_SHMSIZE) flushProblem_ = FlushProblem::DiskFull;
        else if (readOnly_ || (rc & 0xff) == SQLITE_READONLY) flushProblem_ = FlushProblem::ReadOnly;
        else flushProblem_ = FlushProblem::Other;
        if (!sqlite3_get_autocommit(d.db)) d.Exec("ROLLBACK");
        // The caller retries: the same problem again is not logged again.
        if (flushProblem_ != previous || flushProblem_ == FlushProblem::Other)
            Log::Error("settings store '" + path_ + "': " + what + ": " + why +
                   "; the changes stay in memory and are written on the next flush");
        return false;
    };

    if (readOnly_) {
        flushProblem_ = FlushProblem::ReadOnly;  // told once, when it was opened
        return false;
    }
    if (!d.Exec("BEGIN IMMEDIATE")) return fail("cannot start a transaction");
    if (clearAll_ && !d.Run(d.eraseAll)) return fail("cannot clear the settings");
    for (const auto& [key, write] : dirty_) {
        sqlite3_stmt* st = write ? d.upsert : d.erase;
        sqlite3_bind_text(st, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
        if (write) {
            const Value& v = values_.at(key);
            if (auto i = std::get_if<int64_t>(&v)) {
                sqlite3_bind_int(st, 2, KindInt);
                sqlite3_bind_int64(st, 3, *i);
            } else if (auto dv = std::get_if<double>(&v)) {
                // SQLite turns -0.0 into 0 and NaN into NULL, so the bits go into `ival`;
                // `dval` holds the same number for anyone reading the table.
                sqlite3_bind_int(st, 2, KindDouble);
                sqlite3_bind_int64(st, 3, std::bit_cast<int64_t>(*dv));
                sqlite3_bind_double(st, 4, *dv);
            } else {
                const auto& s = std::get<std::string>(v);
                sqlite3_bind_int(st, 2, KindText);
                sqlite3_bind_text(st, 5, s.data(), static_cast<int>(s.size()), SQLITE_STATIC);
            }
        }
        if (!d.Run(st)) return fail("cannot write key '" + key + "'");
    }
    for (const auto& [name, write] : dirtyDocs_) {
        if (!write) {
            sqlite3_bind_text(d.docErase, 1, name.data(), static_cast<int>(name.size()), SQLITE_STATIC);
            if (!d.Run(d.docErase)) return fail("cannot remove document '" + name + "'");
            continue;
        }
        const std::string& body = docs_.at(name);
        sqlite3_bind_text(d.docUpsert, 1, name.data(), static_cast<int>(name.size()), SQLITE_STATIC);
        sqlite3_bind_text(d.docUpsert, 2, body.data(), static_cast<int>(body.size()), SQLITE_STATIC);
        if (!d.Run(d.docUpsert)) return fail("cannot write document '" + name + "'");
    }
    if (!d.Exec("COMMIT")) return fail("cannot commit");
    ClearDirty();
    dirtyDocs_.clear();
    clearAll_ = false;
    flushProblem_ = FlushProblem::None;
    return true;
}

bool SettingsStore::FlushAndCheckpoint(bool* checkpointed) {
    if (checkpointed) *checkpointed = false;
    Db& d = *db_;
    if (!d.db || readOnly_ || !HasUnflushed()) {
        const bool ok = Flush();
        if (ok && checkpointed) *checkpointed = Checkpoint();
        return ok;
    }
    // WAL with synchronous=NORMAL commits without a sync and stays consistent through a crash;
    // the commit becomes durable at the checkpoint's sync of the log, which comes before it
    // copies a page. So the commit and the checkpoint take one sync of the log, not two.
    d.Exec("PRAGMA synchronous=NORMAL");
    const bool ok = Flush();
    d.Exec("PRAGMA synchronous=FULL");
    if (!ok) return false;
    if (Checkpoint()) {
        if (checkpointed) *checkpointed = true;
        return true;
    }
    // No checkpoint now (the disk refused the database file's pages): sync the log alone, as a
    // FULL commit would have.
    sqlite3_file* log = nullptr;
    if (sqlite3_file_control(d.db, "main", SQLITE_FCNTL_JOURNAL_POINTER, &log) == SQLITE_OK && log && log->pMethods &&
        log->pMethods->xSync(log, SQLITE_SYNC_NORMAL) == SQLITE_OK)
        return true;
    Log::Error("settings store '" + path_ + "': cannot sync the log; the last changes are written but may not be "
               "durable until the next flush");
    return false;
}

bool SettingsStore::Checkpoint() {
    Db& d = *db_;
    if (!d.db || readOnly_) return false;
    return sqlite3_wal_checkpoint_v2(d.db, "main", SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr) == SQLITE_OK;
}

void SettingsStore::DiscardUnflushed() {
    ClearDirty();
    dirtyDocs_.clear();
    clearAll_ = false;
    Load();
}

void SettingsStore::Load() {
    Db& d = *db_;
    if (!d.db) {
        values_ = d.saved;
        docs_ = d.savedDocs;
        return;
    }
    if (!d.ReadAll(values_, path_) || !d.ReadDocs(docs_))
        Log::Error("settings store '" + path_ + "': cannot read the settings table: " + d.Error());
}

bool SettingsStore::HasKey(const std::string& key) const { return values_.count(key) != 0; }

void SettingsStore::DeleteKey(const std::string& key) {
    values_.erase(key);
    MarkDirty(key, false);
}

void SettingsStore::DeleteAll() {
    values_.clear();
    ClearDirty();
    clearAll_ = true;
}

void SettingsStore::MarkDirty(const std::string& key, bool write) {
    auto it = dirty_.find(key);
    if (it != dirty_.end()) {
        it->second = write;
        return;
    }
    // The same few keys change every second (the online time, the boosts' timers): their
    // nodes are kept from the last flush and reused, so a steady frame allocates nothing.
    if (!spareDirty_.empty()) {
        auto node = std::move(spareDirty_.back());
        spareDirty_.pop_back();
        node.key() = key;
        node.mapped() = write;
        dirty_.insert(std::move(node));
        return;
    }
    dirty_.emplace(key, write);
}

void SettingsStore::ClearDirty() {
    while (!dirty_.empty()) {
        auto node = dirty_.extract(dirty_.begin());
        if (spareDirty_.size() < kSpareDirty) spareDirty_.push_back(std::move(node));
    }
}

void SettingsStore::SetLong(const std::string& key, int64_t v) {
    values_[key] = v;
    MarkDirty(key, true);
}

void SettingsStore::SetDouble(const std::string& key, double v) {
    values_[key] = v;
    MarkDirty(key, true);
}

void SettingsStore::SetString(const std::string& key, const std::string& v) {
    values_[key] = v;
    MarkDirty(key, true);
}

int SettingsStore::GetInt(const std::string& key, int def) const {
    auto it = values_.find(key);
    if (it == values_.end()) return def;
    auto v = AsLong(it->second);
    if (!v) return def;
    if (*v > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
    if (*v < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
    return static_cast<int>(*v);
}

int64_t SettingsStore::GetLong(const std::string& key, int64_t def) const {
    auto it = values_.find(key);
    if (it == values_.end()) return def;
    return AsLong(it->second).value_or(def);
}

float SettingsStore::GetFloat(const std::string& key, float def) const {
    return static_cast<float>(GetDouble(key, def));
}

double SettingsStore::GetDouble(const std::string& key, double def) const {
    auto it = values_.find(key);
    if (it == values_.end()) return def;
    return AsDouble(it->second).value_or(def);
}

std::string SettingsStore::GetString(const std::string& key, const std::string& def) const {
    auto it = values_.find(key);
    if (it == values_.end()) return def;
    const Value& v = it->second;
    if (auto i = std::get_if<int64_t>(&v)) return NumberText(*i);
    if (auto d = std::get_if<double>(&v)) return NumberText(*d);
    return std::get<std::string>(v);
}

std::optional<SettingsStore::Value> SettingsStore::Get(const std::string& key) const {
    auto it = values_.find(key);
    if (it == values_.end()) return std::nullopt;
    return it->second;
}

}  // namespace eng
