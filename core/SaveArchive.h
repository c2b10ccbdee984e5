#pragma once
// The whole save as one text a player can copy out and paste back, on this machine, another one
// or the browser page: the settings and the record files of one save point, compressed,
// checksummed and versioned, in Base64 behind a short header a person can recognise.
//
//   "BOROUGH-SAVE:" + Base64( "MBSV" | archive version (2 bytes, big-endian)
//                              | CRC-32 of everything after it (4) | plain size (4)
//                              | zlib stream of the plain XML )
//
// The plain XML is <save archive= format= generation= time= ><setting key= type=>value</setting>
// ... <record name=>the record file's text</record> ... </save>. The record texts are kept
// decrypted (each machine has its own record key) and without the save point's stamps.
// Settings that belong to one machine's profile (the record key, the generation and time of its
// save points, the save format) are never exported, and an import keeps the machine's own.
//
// Reading checks everything before anything is changed: a text that is not a save, a damaged
// one (Base64, checksum, size, zlib, XML, a record text that does not parse) and one from a
// newer version of the game are refused with a message saying which.
#include <cstdint>
#include <map>
#include <string>
#include <string_view>

#include "engine/SettingsStore.h"

class SaveArchive {
public:
    /// The archive layout this game writes; a higher one is from a newer game.
    static constexpr int kVersion = 1;
    static constexpr const char* kPrefix = "BOROUGH-SAVE:";
    /// Largest plain archive read (a real save is a few tens of kilobytes).
    static constexpr uint32_t kMaxPlainBytes = 16u << 20;
    /// Largest pasted text read.
    static constexpr size_t kMaxTextBytes = 8u << 20;

    struct Contents {
        std::map<std::string, eng::SettingsStore::Value> settings;
        std::map<std::string, std::string> records;  // record name -> plain XML text
        int64_t generation = 0;                      // the save point it was taken at
        int64_t savedAt = 0;                         // that save point's wall clock (s)
        int format = 0;                              // the save format of the settings and records
    };

    enum class Problem {
        None,
        NotASave,  // no header: some other text
        Damaged,   // the header is there but the rest does not check out
        Newer,     // made by a newer version of the game
    };
    struct ReadResult {
        Problem problem = Problem::None;
        std::string message;  // what is wrong, in English, for logs and the command line
        Contents contents;
    };

    /// True for settings that stay with the profile they are in (never exported or imported).
    static bool IsProfileOwn(const std::string& key);

    /// The save as the store holds it: call right after a save point, so that it is what the
    /// disk holds. False with `problem` set when a record copy cannot be decrypted.
    static bool FromStore(const eng::SettingsStore& store, Contents& out, std::string& problem);
    /// The archive text of `contents`.
    static std::string Write(const Contents& contents);
    /// Reads and checks a pasted or loaded text (surrounding and embedded white space is
    /// ignored, as a copy through a chat or a mail may wrap it).
    static ReadResult Read(std::string_view text);

    /// Puts `contents` into the closed profile at <profile>/settings.db and data/ (the game must
    /// not be running on it): one transaction writes every setting and record copy, with the
    /// profile's own key, a generation above both saves' and today's time; then the record
    /// files are replaced. A kill at any moment leaves the old save or the new one (the start's
    /// repair brings the record files in line with the database). False with `problem` set when
    /// the database cannot be written; the old save is then unchanged.
    static bool ApplyToProfile(const Contents& contents, int64_t now, std::string& problem);
};
