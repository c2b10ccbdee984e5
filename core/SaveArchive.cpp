/*
 * Moves a whole save between a settings store and one piece of text. FromStore fills a Contents
 * from the store and Write packs it into XML, a zlib stream and Base64; Read undoes those steps
 * with a check at each, and ApplyToProfile puts the result into a profile. Record texts travel
 * through Contents decrypted and unstamped, so that the importing profile can encrypt them with
 * its own key and stamp them with its own generation. ApplyToProfile does not parse or validate
 * again, so it must be given Contents that came from Read or FromStore.
 */
#include "core/SaveArchive.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <set>
#include <sstream>

#include <pugixml.hpp>
#include <zlib.h>

#include "core/RecordFile.h"
#include "core/SaveFormat.h"
#include "core/SavePoint.h"
#include "core/SaveStore.h"
#include "core/SecureXmlFile.h"
#include "engine/Application.h"
#include "engine/Log.h"
#include "engine/Platform.h"

namespace {

// Four characters with no terminating zero, so sizeof gives 4 and every use has to pass the
// length.
constexpr char kMagic[4] = {'M', 'B', 'S', 'V'};
// Magic, version, checksum and plain size add up to 14 bytes: they start at offsets 0, 4, 6 and
// 10, and the zlib stream starts at 14. Read uses these offsets as plain numbers, so a change here
// has to be made there too.
constexpr size_t kHeaderBytes = 4 + 2 + 4 + 4;

// Highest byte first: 300 is appended as 00 00 01 2C. The shift has to be signed, because the loop
// ends when it drops from 0 to -8.
void PutU32(std::string& out, uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<char>((v >> shift) & 0xff));
}

// The caller makes sure that four bytes exist from `at` on; Read does so by checking kHeaderBytes
// first. Without the cast to unsigned char, a byte from 0x80 up could be sign-extended and
// overwrite the higher bytes already gathered.
uint32_t GetU32(const std::string& in, size_t at) {
    uint32_t v = 0;
    for (size_t i = 0; i < 4; ++i) v = (v << 8) | static_cast<unsigned char>(in[at + i]);
    return v;
}

uint32_t Crc(const char* data, size_t size) {
    return static_cast<uint32_t>(crc32(0L, reinterpret_cast<const Bytef*>(data), static_cast<uInt>(size)));
}

// A record's name becomes a file name under data/: letters, digits and '_' only.
bool IsRecordName(const std::string& name) {
    // The pattern leaves out dots and slashes, so a name from a pasted text cannot lead to a path
    // outside data/.
    if (name.empty() || name.size() > 64) return false;
    return std::all_of(name.begin(), name.end(), [](char c) {
        return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_';
    });
}

// The record text without the save point's stamps, which belong to the profile that wrote it.
std::string WithoutStamps(const std::string& text, bool& ok) {
    // Doubles as the validity check for a record: `ok` becomes false when the text does not parse
    // or has no root element, and the returned text is then empty. Callers must test `ok`, not the
    // text.
    pugi::xml_document doc;
    ok = static_cast<bool>(doc.load_string(text.c_str())) && doc.document_element();
    if (!ok) return {};
    pugi::xml_node root = doc.document_element();
    root.remove_attribute(RecordFile::kGenerationAttribute);
    root.remove_attribute(SaveFormat::kAttribute);
    return SecureXmlFile::ToText(root);
}

// The counterpart of WithoutStamps, used at import. It does not check the parse result, so `plain`
// must be a text that WithoutStamps has already accepted.
std::string Stamped(const std::string& plain, int64_t generation, int format) {
    pugi::xml_document doc;
    doc.load_string(plain.c_str());
    pugi::xml_node root = doc.document_element();
    // append_attribute does not look for an attribute of the same name, so old stamps are removed
    // first; otherwise the root could carry the same attribute twice.
    root.remove_attribute(RecordFile::kGenerationAttribute);
    root.remove_attribute(SaveFormat::kAttribute);
    root.append_attribute(RecordFile::kGenerationAttribute) = static_cast<long long>(generation);
    root.append_attribute(SaveFormat::kAttribute) = format;
    return SecureXmlFile::ToText(root);
}

// 17 significant digits are enough to tell any two doubles apart; 0.1, for example, becomes
// 0.10000000000000001.
std::string DoubleText(double v) {
    char buf[40];
    std::snprintf(buf, sizeof buf, "%.17g", v);
    return buf;
}

// Succeeds only when the whole text is one number that fits: "12x" stops before the end, and a
// value beyond 64 bits sets an error code.
bool ParseInt(const std::string& s, int64_t& out) {
    const char* end = s.data() + s.size();
    auto [p, ec] = std::from_chars(s.data(), end, out);
    return ec == std::errc() && p == end && !s.empty();
}

bool ParseDouble(const std::string& s, double& out) {
    if (s.empty()) return false;
    std::istringstream in(s);
    // The classic locale fixes the decimal point as '.', whatever the global locale of the process
    // is.
    in.imbue(std::locale::classic());
    in >> out;
    // The order matters: peek at the end of the text can itself set the fail bit, so the stream's
    // state is tested before it. The peek then rejects anything left over, as in "1.5x".
    return in && in.peek() == std::char_traits<char>::eof() && std::isfinite(out);
}

// Builds a fresh result, so that whatever Read had gathered before it met a problem is dropped and
// the caller gets empty contents with the refusal.
SaveArchive::ReadResult Refuse(SaveArchive::Problem problem, std::string message) {
    SaveArchive::ReadResult r;
    r.problem = problem;
    r.message = std::move(message);
    return r;
}

}  // namespace

// The one list of settings that must not travel. Export, reading and import all ask it, so a new
// setting tied to one profile needs adding only here.
bool SaveArchive::IsProfileOwn(const std::string& key) {
    return key == SecureXmlFile::kKeySetting || key == SavePoint::kGenerationKey || key == SavePoint::kTimeKey ||
           key == SaveFormat::kSetting;
}

bool SaveArchive::FromStore(const eng::SettingsStore& store, Contents& out, std::string& problem) {
    // Clears what the caller passed in. After a false return `out` may hold the settings and some
    // of the records, so it must not be used then.
    out = Contents{};
    for (const auto& [key, value] : store.All())
        if (!IsProfileOwn(key)) out.settings.emplace(key, value);
    out.generation = store.GetLong(SavePoint::kGenerationKey, 0);
    out.savedAt = store.GetLong(SavePoint::kTimeKey, 0);
    // A store without the format setting is reported as kUnversioned, not as the current format;
    // the fallback in GetInt does not cover that case because HasKey is asked first.
    out.format = store.HasKey(SaveFormat::kSetting) ? store.GetInt(SaveFormat::kSetting, SaveFormat::kCurrent)
                                                    : SaveFormat::kUnversioned;
    for (const auto& [name, encrypted] : store.Documents()) {
        // A document whose name Read would refuse is left out here, as one such name would make
        // the whole archive unreadable.
        if (!IsRecordName(name)) continue;
        std::string plain;
        try {
            plain = SecureXmlFile::Decrypt(encrypted);
        } catch (const SecureXmlFile::Error& e) {
            problem = "the saved copy of " + name + " cannot be read: " + e.what();
            return false;
        }
        bool ok = false;
        std::string text = WithoutStamps(plain, ok);
        if (!ok) {
            problem = "the saved copy of " + name + " is not a record file";
            return false;
        }
        out.records.emplace(name, std::move(text));
    }
    return true;
}

// The element and attribute names and the three type words are a contract with Read. Changing one
// of them makes texts already handed out unreadable.
std::string SaveArchive::Write(const Contents& contents) {
    pugi::xml_document doc;
    pugi::xml_node root = doc.append_child("save");
    root.append_attribute("archive") = kVersion;
    root.append_attribute("format") = contents.format;
    root.append_attribute("generation") = static_cast<long long>(contents.generation);
    root.append_attribute("time") = static_cast<long long>(contents.savedAt);
    for (const auto& [key, value] : contents.settings) {
        pugi::xml_node s = root.append_child("setting");
        s.append_attribute("key") = key.c_str();
        // The stored type is written beside the value because the text alone cannot tell them
        // apart: "5" could be an int, a double or a string, and the import has to restore the same
        // kind.
        if (const auto* i = std::get_if<int64_t>(&value)) {
            s.append_attribute("type") = "int";
            s.text() = std::to_string(*i).c_str();
        } else if (const auto* d = std::get_if<double>(&value)) {
            s.append_attribute("type") = "double";
            s.text() = DoubleText(*d).c_str();
        } else {
            s.append_attribute("type") = "text";
            s.text() = std::get<std::string>(value).c_str();
        }
    }
    for (const auto& [name, text] : contents.records) {
        pugi::xml_node r = root.append_child("record");
        r.append_attribute("name") = name.c_str();
        // The record goes in as text, not as child nodes: pugixml escapes its markup on saving and
        // restores it on loading, so Read gets one string to parse on its own.
        r.text() = text.c_str();
    }
    std::ostringstream xml;
    doc.save(xml, "", pugi::format_raw | pugi::format_no_declaration);
    const std::string plain = xml.str();

    // packedSize serves two purposes: it goes into compress2 as the room available, which
    // compressBound makes large enough for the worst case, and comes back as the length really
    // used. The resize below cuts the buffer to that length.
    uLongf packedSize = compressBound(static_cast<uLong>(plain.size()));
    std::string packed(packedSize, '\0');
    compress2(reinterpret_cast<Bytef*>(packed.data()), &packedSize, reinterpret_cast<const Bytef*>(plain.data()),
              static_cast<uLong>(plain.size()), Z_BEST_COMPRESSION);
    packed.resize(packedSize);

    std::string body;  // what the checksum covers: the plain size and the stream
    PutU32(body, static_cast<uint32_t>(plain.size()));
    body += packed;
    // The magic and version stay outside the checksummed body, so that Read can judge them before
    // it relies on the checksum.
    std::string bytes(kMagic, sizeof kMagic);
    bytes.push_back(static_cast<char>((kVersion >> 8) & 0xff));
    bytes.push_back(static_cast<char>(kVersion & 0xff));
    PutU32(bytes, Crc(body.data(), body.size()));
    bytes += body;
    return std::string(kPrefix) + eng::Platform::Crypto().Base64Encode(bytes);
}

SaveArchive::ReadResult SaveArchive::Read(std::string_view text) {
    // Tested on the raw text, before the copy without white space is allocated.
    if (text.size() > kMaxTextBytes)
        return Refuse(Problem::NotASave, "the text is " + std::to_string(text.size() >> 20) +
                                             " MB long; a save is a few kilobytes");
    std::string compact;
    compact.reserve(text.size());
    for (char c : text)
        if (c != ' ' && c != '\n' && c != '\r' && c != '\t') compact.push_back(c);
    const std::string prefix = kPrefix;
    if (compact.compare(0, prefix.size(), prefix) != 0)
        return Refuse(Problem::NotASave, "the text is not a saved town (it does not begin with " + prefix + ")");
    std::optional<std::string> bytes = eng::Platform::Crypto().Base64Decode(compact.substr(prefix.size()));
    if (!bytes) return Refuse(Problem::Damaged, "the save is damaged: it is not whole Base64 text");
    if (bytes->size() < kHeaderBytes || bytes->compare(0, 4, kMagic, 4) != 0)
        return Refuse(Problem::Damaged, "the save is damaged: its header is missing");
    const int version = (static_cast<unsigned char>((*bytes)[4]) << 8) | static_cast<unsigned char>((*bytes)[5]);
    // Comes before the checksum on purpose: a later layout may place or compute it differently,
    // and the player should then hear of a newer game, not of damage.
    if (version > kVersion)
        return Refuse(Problem::Newer, "the save was made by a newer version of the game (archive version " +
                                          std::to_string(version) + ", this game reads up to " +
                                          std::to_string(kVersion) + ")");
    if (version < 1) return Refuse(Problem::Damaged, "the save is damaged: its version is 0");
    const uint32_t crc = GetU32(*bytes, 6);
    // Starts at byte 10, right after the checksum itself, and so covers the plain size and the
    // stream, just as Write computed it.
    if (Crc(bytes->data() + 10, bytes->size() - 10) != crc)
        return Refuse(Problem::Damaged, "the save is damaged: its checksum does not match (a part is missing or changed)");
    const uint32_t plainSize = GetU32(*bytes, 10);
    // The size comes from the text and decides the allocation below, so it is limited first, to 16
    // MiB.
    if (plainSize == 0 || plainSize > kMaxPlainBytes)
        return Refuse(Problem::Damaged, "the save is damaged: it claims " + std::to_string(plainSize) + " bytes");
    std::string plain(plainSize, '\0');
    uLongf got = plainSize;
    const int z = uncompress(reinterpret_cast<Bytef*>(plain.data()), &got,
                             reinterpret_cast<const Bytef*>(bytes->data() + kHeaderBytes),
                             static_cast<uLong>(bytes->size() - kHeaderBytes));
    // Both tests are needed: a stream longer than claimed makes uncompress fail for lack of room,
    // while a shorter one unpacks well but leaves `got` below plainSize.
    if (z != Z_OK || got != plainSize)
        return Refuse(Problem::Damaged, "the save is damaged: its compressed data does not unpack");

    pugi::xml_document doc;
    if (!doc.load_buffer(plain.data(), plain.size(), pugi::parse_default, pugi::encoding_utf8))
        return Refuse(Problem::Damaged, "the save is damaged: its contents are not readable");
    pugi::xml_node root = doc.child("save");
    if (!root) return Refuse(Problem::Damaged, "the save is damaged: it holds no <save>");
    ReadResult r;
    Contents& c = r.contents;
    // A missing or unreadable attribute gives 0, which the check for values below 1 then refuses.
    c.format = root.attribute("format").as_int(0);
    if (c.format > SaveFormat::kCurrent)
        return Refuse(Problem::Newer, "the save was made by a newer version of the game (save format " +
                                          std::to_string(c.format) + ", this game knows up to " +
                                          std::to_string(SaveFormat::kCurrent) + ")");
    if (c.format < 1) return Refuse(Problem::Damaged, "the save is damaged: its save format is missing");
    c.generation = root.attribute("generation").as_llong(0);
    c.savedAt = root.attribute("time").as_llong(0);
    for (pugi::xml_node s : root.children("setting")) {
        const std::string key = s.attribute("key").value();
        const std::string type = s.attribute("type").value();
        const std::string value = s.text().get();
        if (key.empty() || key.size() > 256)
            return Refuse(Problem::Damaged, "the save is damaged: a setting has no name");
        // Skipped before its type and value are looked at, so even a malformed one does not cause
        // a refusal.
        if (IsProfileOwn(key)) continue;  // another machine's own: never taken over
        if (type == "int") {
            int64_t v = 0;
            if (!ParseInt(value, v))
                return Refuse(Problem::Damaged, "the save is damaged: setting " + key + " is not a whole number");
            c.settings[key] = v;
        } else if (type == "double") {
            double v = 0;
            if (!ParseDouble(value, v))
                return Refuse(Problem::Damaged, "the save is damaged: setting " + key + " is not a number");
            c.settings[key] = v;
        } else if (type == "text") {
            c.settings[key] = value;
        } else {
            return Refuse(Problem::Damaged, "the save is damaged: setting " + key + " has no known type");
        }
    }
    for (pugi::xml_node rec : root.children("record")) {
        const std::string name = rec.attribute("name").value();
        if (!IsRecordName(name))
            return Refuse(Problem::Damaged, "the save is damaged: a record has the name '" +
                                                eng::Log::Quote(name) + "'");
        bool ok = false;
        // Stamps are taken out here as well, so a text that still carries some ends up in the same
        // form as one from FromStore.
        std::string text = WithoutStamps(rec.text().get(), ok);
        if (!ok) return Refuse(Problem::Damaged, "the save is damaged: record " + name + " is not readable");
        c.records[name] = std::move(text);
    }
    // Importing empty contents would clear the profile's settings and records and put nothing in
    // their place.
    if (c.settings.empty() && c.records.empty())
        return Refuse(Problem::Damaged, "the save is damaged: it holds nothing");
    return r;
}

bool SaveArchive::ApplyToProfile(const Contents& contents, int64_t now, std::string& problem) {
    const std::string profile = eng::Application::PersistentDataPath();
    eng::SettingsStore store;
    if (!store.Open(profile + "/settings.db") || store.ReadOnly()) {
        problem = "the save in " + profile + "/settings.db cannot be written";
        return false;
    }
    // The profile keeps its own record key; every copy is encrypted with it.
    std::optional<eng::SettingsStore::Value> key = store.Get(SecureXmlFile::kKeySetting);
    // Going above both sides makes the imported save the newest one in this profile: with 12 in
    // the store and 40 in the archive it becomes 41. It has to be read before DeleteAll.
    const int64_t generation = std::max(store.GetLong(SavePoint::kGenerationKey, 0), contents.generation) + 1;
    std::set<std::string> oldDocs;
    for (const auto& [name, text] : store.Documents()) oldDocs.insert(name);

    store.DeleteAll();
    if (key) {
        if (const auto* s = std::get_if<std::string>(&*key)) store.SetString(SecureXmlFile::kKeySetting, *s);
    }
    for (const auto& [k, value] : contents.settings) {
        // Needed for contents that did not pass through Read: a key setting among them would
        // overwrite the record key put back just above.
        if (IsProfileOwn(k)) continue;
        if (const auto* i = std::get_if<int64_t>(&value)) store.SetLong(k, *i);
        else if (const auto* d = std::get_if<double>(&value)) store.SetDouble(k, *d);
        else store.SetString(k, std::get<std::string>(value));
    }
    SaveStore::Bind(&store);  // the record key is read through the bound store
    std::map<std::string, std::string> encrypted;
    try {
        // All records are encrypted before the first SetDocument call, so a failure returns before
        // any record copy or record file is touched.
        for (const auto& [name, plain] : contents.records)
            encrypted[name] = SecureXmlFile::Encrypt(Stamped(plain, generation, contents.format));
    } catch (const SecureXmlFile::Error& e) {
        // The store is a local object, so each return after the Bind above has to unbind it, or
        // SaveStore would keep a pointer to a destroyed store.
        SaveStore::Bind(nullptr);
        problem = std::string("the save cannot be encrypted with this profile's key: ") + e.what();
        return false;
    }
    for (const auto& [name, text] : encrypted) store.SetDocument(name, text);
    for (const std::string& name : oldDocs)
        if (!encrypted.count(name)) store.DeleteDocument(name);
    // The same number that Stamped put into each record's root, so that database and record files
    // agree on the save point.
    store.SetLong(SavePoint::kGenerationKey, generation);
    store.SetLong(SavePoint::kTimeKey, now);
    store.SetLong(SaveFormat::kSetting, contents.format);
    // A record file this profile has and the save has not goes before the commit: the new
    // database must never sit beside a file of the old save with no copy to repair it from (a
    // kill before the commit leaves the old database, whose copy brings the file back).
    for (const auto& entry : eng::Platform::Files().List(profile + "/data")) {
        // The shortest name that counts has five characters, such as "a.xml"; a bare ".xml" has no
        // record name and is left alone.
        if (entry.directory || entry.name.size() < 5 || entry.name.substr(entry.name.size() - 4) != ".xml") continue;
        const std::string name = entry.name.substr(0, entry.name.size() - 4);
        if (!encrypted.count(name)) eng::Platform::Files().RemoveAll(profile + "/data/" + entry.name);
    }
    if (!store.Flush()) {
        SaveStore::Bind(nullptr);
        problem = "the save in " + profile + "/settings.db cannot be written";
        return false;
    }
    store.Checkpoint();
    // The files follow the database; a kill before they are all replaced is repaired at the
    // next start from the copies just committed.
    for (const auto& [name, text] : encrypted) {
        std::string why;
        // A failure is only logged and the import still returns true, since the database already
        // holds the new save.
        if (!SecureXmlFile::ReplaceEncrypted(SecureXmlFile::PathFor(name), text, false, why))
            eng::Log::Warning("after the import, " + name + " is written at the next start: " + why);
    }
    SaveStore::Bind(nullptr);
    store.Close();
    return true;
}
