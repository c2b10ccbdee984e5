#pragma once
// Start-up of the save: opens the settings database and brings the record files in line with
// it before the game reads anything (see SavePoint for how the two are tied together).
//
//  - The database is damaged (not a database, fails its check): it and the record files are
//    moved aside into <profile>/damaged/<time>/ (never deleted or overwritten), the newest good
//    backup set is restored, or, without one, the game starts fresh; the player is told.
//  - A record file differs from the database's copy of its last save: a crash came between the
//    commit and the file's replacement, or the file was damaged; the database's copy is written
//    (a damaged file is moved aside first and the player is told).
//  - A configuration fault is not damage: a "RecordFileKey" of the wrong length, or a key with
//    which no record text decrypts, stops the start with a message naming the setting, and
//    nothing is touched.
//  - A database that cannot be opened at all (permissions, missing disk) stops the start too.
#include <string>
#include <vector>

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
    /// One thing to tell the player: a text key of the language table and its arguments.
    struct Notice {
        std::string key;
        std::vector<std::string> args;
    };

    /// Opens <profile>/settings.db into `store` and checks and repairs the save as above.
    static Outcome OpenProfile(eng::SettingsStore& store);
    /// What the last OpenProfile has to tell the player (empty when all was well).
    static const std::vector<Notice>& Notices();
    static void ClearNotices();
    /// Adds a notice (for problems found later in the start, such as a fresh record file).
    static void AddNotice(Notice notice);
};
