#pragma once
// The player's record files: XML documents kept encrypted in the profile folder's data/ folder.
//
// Stored form (the standard one, readable with `openssl enc -d -aes-256-ecb -K <hex key>
// -base64 -A`): the indented XML text of the root element, UTF-8, encrypted with AES-256 in
// ECB mode with PKCS7 padding, written as one Base64 line. The key is the UTF-8 bytes of the
// 32-character setting "RecordFileKey" (default built in); it is never logged.
//
// Every write replaces the file atomically (written beside it, flushed, renamed), so a crash
// leaves the old or the new file. Reading never changes a file.
#include <pugixml.hpp>

#include <memory>
#include <optional>
#include <stdexcept>
#include <string>

class SecureXmlFile {
public:
    /// A file that cannot be read, decrypted or parsed; the message names the file.
    class Error : public std::runtime_error {
    public:
        using std::runtime_error::runtime_error;
    };

    // [SECTION] Limits of a record text. The game writes three levels (root, row, field) and at
    // most a few hundred kilobytes; anything far beyond is not a save of this game, and is
    // refused before it can cost much memory (the indented text of a deep tree grows with the
    // square of its depth).
    /// Longest stored (Base64) text read.
    static constexpr size_t kMaxStoredBytes = 4u << 20;
    /// Deepest element nesting, the root counting as 1.
    static constexpr int kMaxDepth = 32;
    /// Most elements in one document.
    static constexpr size_t kMaxElements = 1u << 18;

    /// The settings key of the record-file key, and its default.
    static constexpr const char* kKeySetting = "RecordFileKey";
    static constexpr const char* kDefaultKey = "47063920617340826093714062830917";

    /// <profile>/data/<name>.xml (a leading "data/" in `name` is not repeated); creates data/.
    static std::string PathFor(const std::string& name);

    /// UTF-8 text -> one Base64 line. Throws Error when the key setting is not 32 bytes.
    static std::string Encrypt(const std::string& text);
    /// Base64 line -> text. Throws Error on bad Base64, bad padding (wrong key, truncated or
    /// altered data) or a result that is not UTF-8 text.
    static std::string Decrypt(const std::string& base64);

    /// Encrypts and replaces the file; false (error logged, old file kept) when it cannot be written.
    static bool WriteText(const std::string& xmlText, const std::string& path);
    /// Replaces the file with already encrypted text (written beside it, then renamed over it);
    /// `durable` also waits until the disk holds it. False with `problem` set when it fails
    /// (the old file is then kept).
    static bool ReplaceEncrypted(const std::string& path, const std::string& encrypted, bool durable,
                                 std::string& problem);
    /// The file's whole content; nothing when it does not exist or cannot be read.
    static std::optional<std::string> ReadBytes(const std::string& path);
    /// Decrypts and parses `encrypted` as a record file; throws Error (naming `what`) as ReadRoot,
    /// also when the text or the document is beyond the limits above.
    static std::unique_ptr<pugi::xml_document> Parse(const std::string& encrypted, const std::string& what);
    /// Writes the indented XML of `root` (WriteText above).
    static bool WriteText(const pugi::xml_node& root, const std::string& path);
    /// Only when no file exists at `path`: creates it with the encrypted text. True when the
    /// file exists afterwards.
    static bool CreateIfMissing(const std::string& path, const std::string& xmlText);

    /// No file: nullptr. Else the decrypted, parsed document (its document_element() is the
    /// root). Throws Error naming the file when it cannot be read, decrypted or parsed.
    static std::unique_ptr<pugi::xml_document> ReadRoot(const std::string& path);

    /// Sets the text of child `childName` of element `rowName` under `root` (the child is added
    /// when the row lacks it), then rewrites the file. False (error logged) when there is no
    /// such row or the write fails.
    static bool SetChildValue(const std::string& path, pugi::xml_node root, const std::string& rowName,
                              const std::string& childName, const std::string& value);
    /// For each child of element `rowName`, copies the text of the same-named child of `newRow`
    /// (children newRow lacks keep their text), then rewrites the file. False as above.
    static bool ReplaceRow(const std::string& path, pugi::xml_node root, const std::string& rowName,
                           const pugi::xml_node& newRow);
    /// Appends a copy of `newRow` to `root`, then rewrites the file.
    static bool AddRow(const std::string& path, pugi::xml_node root, const pugi::xml_node& newRow);

    /// The indented XML text of `root` as it is stored (no declaration).
    static std::string ToText(const pugi::xml_node& root);
};
