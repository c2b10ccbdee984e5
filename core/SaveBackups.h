#pragma once
// Rolling backups of the whole save: a backup set is a folder under <profile>/backups/ holding
// a copy of the settings database and of every record file, all from one save point, and a
// manifest written last (a set without one is incomplete and ignored). Sets are made every few
// minutes of play and at quit; the newest kKeep complete sets are kept.
#include <cstdint>
#include <string>
#include <vector>

class SaveBackups {
public:
    static constexpr int kKeep = 3;
    static constexpr const char* kManifest = "manifest.txt";

    struct Set {
        std::string folder;      // full path of the set
        int64_t generation = 0;  // its save generation
        int64_t time = 0;        // wall-clock UTC seconds when it was made
    };

    /// <profile>/backups
    static std::string Folder();
    /// Makes a set of what the last save point wrote (the caller runs one first); false
    /// (logged) when it cannot. Drops the oldest sets beyond kKeep.
    static bool Make();
    /// Makes a set when `playSeconds` reached the backup interval; then resets it to 0.
    static void MakeIfDue(double& playSeconds);
    /// Every complete set, newest (highest generation) first.
    static std::vector<Set> List();
    /// The set's database passes its check and every record text in it decrypts and parses.
    static bool IsGood(const Set& set);
    /// Copies the set into the profile (settings.db and data/*.xml); the caller moved the
    /// files it replaces aside first. False with `problem` when a copy fails.
    static bool Restore(const Set& set, std::string& problem);
};
