#pragma once
// What the player is to be told about the save (a repair, a restore, a fresh record file): kept
// in the profile until it was shown, so that a kill before the window came up loses nothing.
// Start-up (SaveRecovery) and the record files (RecordFile) add notices; the save notice window
// shows and clears them.
#include <string>
#include <vector>

class SaveNotices {
public:
    /// One thing to tell the player: a text key of the language table and its arguments.
    struct Notice {
        std::string key;
        std::vector<std::string> args;
        bool operator==(const Notice&) const = default;
    };

    /// <profile>/notices.txt: the notices not shown yet.
    static constexpr const char* kFile = "notices.txt";

    /// What is still to be told to the player (this start's and earlier ones' not yet shown).
    static const std::vector<Notice>& All();
    /// The player was shown the notices: they are forgotten, also in the profile.
    static void Clear();
    /// Adds a notice; it is kept in the profile until shown. The same notice twice is told once;
    /// a repair told again (repeated after a kill) replaces the earlier one.
    static void Add(Notice notice);
    /// Reads the notices an earlier start kept in the profile (replacing those in memory).
    static void Load();
};
