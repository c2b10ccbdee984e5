#pragma once
// What the game needs from the machine beyond the engine's own loop: files, the record cipher
// and the wall clock. Each is an interface the backend implements (platform/host: POSIX files,
// Nettle, the system clock; a browser build brings its own) and installs once at start-up,
// before any game code runs.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace eng {

/// Files of the profile folder.
class FileSystem {
public:
    struct Entry {
        std::string name;  // the last part of the path
        bool directory = false;
    };
    virtual ~FileSystem() = default;
    /// The whole file; nothing when it does not exist or cannot be read.
    virtual std::optional<std::string> Read(const std::string& path) = 0;
    /// Replaces `path` with `data`: written beside it, then renamed over it, so the old or the
    /// new file is there at every moment; `durable` also waits until the disk holds it. False
    /// with `problem` set when it fails (the old file is then kept).
    virtual bool Replace(const std::string& path, const std::string& data, bool durable, std::string& problem) = 0;
    virtual bool Exists(const std::string& path) = 0;
    /// Creates the folder and its parents; true when it exists afterwards.
    virtual bool MakeDirectories(const std::string& path, std::string& problem) = 0;
    /// Moves a file or folder (atomically on one file system).
    virtual bool Rename(const std::string& from, const std::string& to, std::string& problem) = 0;
    /// Copies a file, replacing `to`.
    virtual bool Copy(const std::string& from, const std::string& to, std::string& problem) = 0;
    /// Removes a file or a folder with everything in it; missing is fine.
    virtual void RemoveAll(const std::string& path) = 0;
    /// The entries of a folder, sorted by name (empty when it does not exist).
    virtual std::vector<Entry> List(const std::string& folder) = 0;
};

/// The record files' cipher: AES-256 in ECB mode with PKCS7 padding, and Base64.
class Cipher {
public:
    virtual ~Cipher() = default;
    /// Encrypts or decrypts `data` with the 32-byte `key`; nothing when the key has another
    /// length or (decrypting) the padding is wrong.
    virtual std::optional<std::string> Aes256Ecb(bool encrypt, const std::string& key, const std::string& data) = 0;
    /// Standard Base64 with padding, one line.
    virtual std::string Base64Encode(const std::string& bytes) = 0;
    /// Nothing when `text` is not Base64.
    virtual std::optional<std::string> Base64Decode(const std::string& text) = 0;
};

/// The wall clock and the local time zone.
class Clock {
public:
    virtual ~Clock() = default;
    /// Seconds since 1970-01-01 00:00 UTC.
    virtual int64_t UtcSeconds() = 0;
    /// Offset of local time from UTC (seconds, east positive) at that UTC moment.
    virtual int64_t UtcOffsetSeconds(int64_t utcSeconds) = 0;
};

class Platform {
public:
    /// Installs the backend's implementations (not owned; they live as long as the program).
    static void Install(FileSystem* files, Cipher* cipher, Clock* clock);
    static bool Installed();
    /// The installed implementations; using one before Install is a programming error and
    /// stops the program with a message saying so.
    static FileSystem& Files();
    static Cipher& Crypto();
    static Clock& Time();
};

}  // namespace eng
