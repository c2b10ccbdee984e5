#pragma once
// Typed key-value settings store: values live in memory and are flushed to an SQLite
// database in one transaction on Flush() (the game's save point calls it at the end of a
// frame that changed something). Beside the values the store keeps named documents (whole
// texts, such as the newest content of each record file) written in the same transaction,
// so that values and documents always come back from the same moment.
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace eng {

class SettingsStore {
public:
    using Value = std::variant<int64_t, double, std::string>;

    SettingsStore();
    ~SettingsStore();
    SettingsStore(const SettingsStore&) = delete;
    SettingsStore& operator=(const SettingsStore&) = delete;

    /// Why the last Open failed.
    enum class OpenProblem {
        None,
        Damaged,      // the file is not a database, or fails its integrity check
        Unavailable,  // the file or its folder cannot be opened (permissions, missing disk)
    };
    /// Opens (creating if needed) the database at `path`, checks it (quick integrity check) and
    /// loads every value and document into memory. Returns false and logs the reason when the
    /// file cannot be opened, read or fails the check (OpenProblemKind() tells which); the
    /// store then works in memory only and the file is never touched. An empty path means
    /// memory only.
    ///
    /// A database that is there but cannot be opened the usual way is opened as well as it can:
    /// on a full disk (no room for the shared-memory index) with the index kept in memory, and in
    /// a folder that cannot be written to read-only (ReadOnly()), so that the game still plays.
    bool Open(const std::string& path);
    /// Opens the database at `path` for reading only, as an unchanging file: nothing is created
    /// or written beside it (for checking a backup copy). Same checks and results as Open.
    bool OpenSnapshot(const std::string& path);
    OpenProblem OpenProblemKind() const { return openProblem_; }
    /// The store cannot write its file (opened read-only).
    bool ReadOnly() const { return readOnly_; }
    /// Nothing stored at all: no value and no document (a new or emptied database).
    bool Empty() const { return values_.empty() && docs_.empty(); }
    /// Writes every changed value and document to the database in one transaction and makes
    /// it durable before returning; false (logged, changes kept for the next flush) on failure.
    bool Flush();
    /// Why the last Flush failed (None after one that succeeded).
    enum class FlushProblem { None, DiskFull, ReadOnly, Other };
    FlushProblem LastFlushProblem() const { return flushProblem_; }
    /// Copies every committed change from the write-ahead log into the database file (after a
    /// Flush), so that a lost or damaged log loses nothing that was committed before; false
    /// (quietly: the log still holds it) when it cannot now.
    bool Checkpoint();
    /// Flush, then Checkpoint, as one durable write with a sync fewer: the commit is not synced
    /// by itself, as the checkpoint syncs the log before it copies it into the database file
    /// (when the checkpoint cannot run, the log is synced alone, as Flush does). Returns what
    /// Flush returns; `checkpointed` (if given) tells whether the checkpoint ran.
    bool FlushAndCheckpoint(bool* checkpointed = nullptr);
    /// Something changed since the last flush.
    bool HasUnflushed() const { return clearAll_ || !dirty_.empty() || !dirtyDocs_.empty(); }
    /// Some changed key (or a document) is not one for which `lazy` answers true.
    bool HasUnflushedOtherThan(bool (*lazy)(const std::string& key)) const;
    /// Copies the flushed database to a new file at `path` (SQLite's online backup); false
    /// (logged) on failure. Memory-only stores cannot be copied.
    bool CopyTo(const std::string& path) const;
    /// Closes the file (unflushed changes are lost) and works in memory only.
    void Close();
    /// Drops all unflushed changes and reloads from the database (what a crash would leave).
    void DiscardUnflushed();

    bool HasKey(const std::string& key) const;
    void DeleteKey(const std::string& key);
    void DeleteAll();

    void SetInt(const std::string& key, int v) { SetLong(key, v); }
    void SetLong(const std::string& key, int64_t v);
    void SetFloat(const std::string& key, float v) { SetDouble(key, v); }
    void SetDouble(const std::string& key, double v);
    void SetString(const std::string& key, const std::string& v);

    /// Typed reads: a stored number of the other numeric kind converts; text that is not a
    /// number, or a missing key, gives `def`.
    int GetInt(const std::string& key, int def = 0) const;
    int64_t GetLong(const std::string& key, int64_t def = 0) const;
    float GetFloat(const std::string& key, float def = 0.0f) const;
    double GetDouble(const std::string& key, double def = 0.0) const;
    std::string GetString(const std::string& key, const std::string& def = "") const;

    std::optional<Value> Get(const std::string& key) const;

    /// Stores a whole text under `name`, written with the next Flush.
    void SetDocument(const std::string& name, const std::string& text);
    /// Removes the document with the next Flush.
    void DeleteDocument(const std::string& name);
    /// The document's text, or nothing.
    std::optional<std::string> Document(const std::string& name) const;
    const std::map<std::string, std::string>& Documents() const { return docs_; }
    const std::map<std::string, Value>& All() const { return values_; }
    const std::string& Path() const { return path_; }

private:
    struct Db;
    std::unique_ptr<Db> db_;
    std::string path_;
    std::map<std::string, Value> values_;
    std::map<std::string, bool> dirty_;  // key -> true: write, false: delete
    // Nodes of dirty_ kept after a flush for the next changes (at most kSpareDirty).
    static constexpr size_t kSpareDirty = 64;
    std::vector<std::map<std::string, bool>::node_type> spareDirty_;
    void MarkDirty(const std::string& key, bool write);
    void ClearDirty();
    std::map<std::string, std::string> docs_;
    std::map<std::string, bool> dirtyDocs_;  // name -> true: write, false: delete
    bool clearAll_ = false;
    bool readOnly_ = false;
    OpenProblem openProblem_ = OpenProblem::None;
    FlushProblem flushProblem_ = FlushProblem::None;
    bool openBusy_ = false;
    enum class Mode { Normal, MemoryIndex, Snapshot };
    bool OpenAs(const std::string& path, Mode mode, std::string& problem);
    void Load();
};

}  // namespace eng
