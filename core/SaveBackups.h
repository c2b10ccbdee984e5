#pragma once
// Rolling backups of the whole save: a backup set is a folder under <profile>/backups/ holding
// a copy of the settings database and of every record file, all from one save point, and a
// manifest written last (a set without one is incomplete and ignored). Sets are made every few
// minutes of play and at quit; the newest kKeep complete sets are kept. A set is as new as the
// save generation its own database holds (the manifest's word is not taken for it).
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

class SaveBackups {
public:
    static constexpr int kKeep = 3;
    static constexpr const char* kManifest = "manifest.txt";
    /// A set is made after this much play (seconds of real time).
    static constexpr double kBackupInterval = 300.0;

    struct Set {
        std::string folder;      // full path of the set
        int64_t generation = -1;  // the save generation its database holds (-1: none readable)
        int64_t time = 0;         // wall-clock UTC seconds of its save (its database's, else the manifest's)
    };

    /// <profile>/backups
    static std::string Folder();
    /// Makes a set of what the last save point wrote (the caller runs one first); false
    /// (logged) when it cannot. Drops the oldest sets beyond kKeep.
    static bool Make();
    /// Makes a set when `playSeconds` reached the backup interval; then resets it to 0.
    static void MakeIfDue(double& playSeconds);
    /// Every complete set, newest (highest generation held) first.
    static std::vector<Set> List();
    /// The set's database passes its check, holds a save, and every record text in it decrypts
    /// and parses (with the profile's record key).
    static bool IsGood(const Set& set);
    /// The record texts the set's database holds (name -> encrypted text); nothing when the
    /// database cannot be read.
    static std::optional<std::map<std::string, std::string>> Documents(const Set& set);
    /// Some record text in some set decrypts with the profile's record key.
    static bool AnyDecrypts();
};
