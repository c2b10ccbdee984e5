#pragma once
// Start-up of the save: opens the settings database and brings the record files in line with
// it before the game reads anything (see SavePoint for how the two are tied together). It always
// uses what the profile has:
//
//  - The database is damaged (not a database, fails its check), empty or missing while the
//    profile holds a save (record files or backup sets), or holds a record copy that does not
//    decrypt: the whole save is copied aside into <profile>/damaged/<time>/ (never deleted or
//    overwritten) and the newest backup set that passes every check is restored, or, without
//    one, the game starts fresh; the player is told. A missing database in a profile that never
//    had a save is a new player.
//  - A backup set is newer than the database (the database lost its log): that set is restored.
//  - A record file is ahead of the database (written by a later save point than the database
//    kept): it is moved aside, the database's copy written, and the player is told from when
//    the save is. Behind or damaged: the database's copy is written (a damaged file is moved
//    aside first and the player is told).
//  - The generation never goes back: it continues above the highest one found anywhere (the
//    database, the record files, the backup sets).
//  - A restore is crash-safe: the damaged save is copied aside and synced, a marker naming the
//    set is written, and each file is replaced atomically; a start that finds the marker
//    finishes the restore. What to tell the player is kept in the profile until it was shown.
//  - A configuration fault is not damage: a "RecordFileKey" of the wrong length, or a key with
//    which no saved record text (database, files, backups) decrypts, stops the start with a
//    message naming the setting, and nothing is touched.
//  - A database that cannot be opened at all (permissions, missing disk) stops the start too.
//    A read-only profile loads and plays without saving, and the player is told.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "core/SaveNotices.h"

namespace eng {
class SettingsStore;
}

class SaveRecovery {
public:
    /// What start-up found.
    struct Outcome {
        bool ok = true;
        std::string fatal;  // why the game cannot start (when !ok)
    };
    /// One thing to tell the player (SaveNotices).
    using Notice = SaveNotices::Notice;

    /// <profile>/notices.txt: the notices not shown yet; <profile>/restore.txt: a restore that
    /// has not finished.
    static constexpr const char* kNoticeFile = SaveNotices::kFile;
    static constexpr const char* kRestoreMarker = "restore.txt";

    /// Opens <profile>/settings.db into `store` and checks and repairs the save as above.
    static Outcome OpenProfile(eng::SettingsStore& store);
    /// What is still to be told to the player (this start's and earlier ones' not yet shown).
    static const std::vector<Notice>& Notices() { return SaveNotices::All(); }
    /// The player was shown the notices: they are forgotten, also in the profile.
    static void ClearNotices() { SaveNotices::Clear(); }
    /// Adds a notice (for problems found later in the start, such as a fresh record file); it is
    /// kept in the profile until shown. The same notice twice is told once; a repair told again
    /// (repeated after a kill) replaces the earlier one.
    static void AddNotice(Notice notice) { SaveNotices::Add(std::move(notice)); }
    /// A wall-clock second as the player reads it in a notice: local "YYYY-MM-DD HH:MM".
    static std::string LocalTime(int64_t utc);
};
