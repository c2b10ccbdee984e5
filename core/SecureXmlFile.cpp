/*
 * Reads and writes record files, which hold XML text that is encrypted and then Base64 encoded. A
 * read goes through a size limit, Base64, the cipher and a UTF-8 check to the XML parser and a
 * limit on shape; a write prints the tree, encrypts it and replaces the whole file. The row edits
 * change the caller's tree and then write all of it, so the tree passed in must be the complete
 * record. Parsing reports trouble by throwing Error, while WriteText logs it and returns false.
 */
#include "core/SecureXmlFile.h"

#include <optional>
#include <utility>

#include "core/SaveStore.h"
#include "core/TextUtil.h"
#include "engine/Application.h"
#include "engine/Log.h"
#include "engine/Platform.h"

namespace {

constexpr size_t kKeyBytes = 32;

// Fetched again for each encryption or decryption from the store bound at that moment, so the
// settings must be bound before the first record is touched. A stored key of the wrong length
// throws instead of falling back to the default key.
std::string Key() {
    std::string key = SaveStore::HasKey(SecureXmlFile::kKeySetting) ? SaveStore::GetString(SecureXmlFile::kKeySetting)
                                                                     : std::string(SecureXmlFile::kDefaultKey);
    if (key.size() != kKeyBytes)  // the key itself never goes into a message
        throw SecureXmlFile::Error(std::string("the setting ") + SecureXmlFile::kKeySetting + " must be " +
                                   std::to_string(kKeyBytes) + " bytes long, it has " + std::to_string(key.size()));
    return key;
}

// AES-256-ECB with PKCS7 padding in one direction, through the platform's cipher.
std::string Crypt(const std::string& in, bool encrypt) {
    std::optional<std::string> out = eng::Platform::Crypto().Aes256Ecb(encrypt, Key(), in);
    if (!out)
        throw SecureXmlFile::Error(encrypt ? "encryption failed"
                                           : "the data does not decrypt (wrong key, truncated or altered)");
    return std::move(*out);
}

// A wrong key can by chance leave valid padding and pass the cipher, so the text is checked
// strictly. The lead byte gives the length, the smallest code point allowed for it and the first
// bits; each following byte adds six. For E2 82 AC, cp is 0x2, then 0x82, then 0x20AC, which is
// above the minimum 0x800 and accepted. C0 AF yields 0x2F, below 0x80, and is refused.
bool IsUtf8(const std::string& s) {
    size_t i = 0;
    const size_t n = s.size();
    while (i < n) {
        const auto c = static_cast<unsigned char>(s[i]);
        if (c == 0) return false;  // never part of XML text
        size_t len;
        unsigned min;
        unsigned cp;
        if (c < 0x80) {
            ++i;
            continue;
        } else if ((c & 0xE0) == 0xC0) {
            len = 2, min = 0x80, cp = c & 0x1F;
        } else if ((c & 0xF0) == 0xE0) {
            len = 3, min = 0x800, cp = c & 0x0F;
        } else if ((c & 0xF8) == 0xF0) {
            len = 4, min = 0x10000, cp = c & 0x07;
        } else {
            return false;
        }
        // Must come before the inner loop, which reads up to s[i + len - 1].
        if (i + len > n) return false;
        for (size_t k = 1; k < len; ++k) {
            const auto cc = static_cast<unsigned char>(s[i + k]);
            if ((cc & 0xC0) != 0x80) return false;
            cp = (cp << 6) | (cc & 0x3F);
        }
        if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return false;
        i += len;
    }
    return true;
}

bool ReplaceFile(const std::string& path, const std::string& data, std::string& problem, bool durable = true) {
    return eng::Platform::Files().Replace(path, data, durable, problem);
}

struct StringWriter : pugi::xml_writer {
    std::string text;
    void write(const void* data, size_t size) override { text.append(static_cast<const char*>(data), size); }
};

// Callers may hand in the document instead of its root element.
pugi::xml_node RootElement(pugi::xml_node root) {
    if (root.type() != pugi::node_document) return root;
    for (pugi::xml_node child : root.children())
        if (child.type() == pugi::node_element) return child;
    return root;
}

// Also swaps the caller's root for the root element, so its later use works when a document came
// in. Of several rows with the same name the first is taken; a missing one is logged and gives an
// empty node.
pugi::xml_node RowOf(const std::string& path, pugi::xml_node& root, const std::string& rowName) {
    root = RootElement(root);
    pugi::xml_node row = root.child(rowName.c_str());
    if (!row) eng::Log::Error("record file " + path + ": no row <" + rowName + "> under <" + root.name() + ">");
    return row;
}

// Throws when the document is nested deeper or holds more elements than a record file may. The
// walk is a loop, not a recursion, so a deep document cannot exhaust the stack here.
void CheckShape(const pugi::xml_document& doc, const std::string& what) {
    size_t elements = 0;
    int depth = 0;
    pugi::xml_node node = doc.first_child();
    while (node) {
        if (node.type() == pugi::node_element) {
            if (++elements > SecureXmlFile::kMaxElements)
                throw SecureXmlFile::Error(what + ": more than " + std::to_string(SecureXmlFile::kMaxElements) +
                                           " elements");
            // The root element is visited with depth 0 and counts as level 1, so an element
            // exactly at kMaxDepth still passes.
            if (depth + 1 > SecureXmlFile::kMaxDepth)
                throw SecureXmlFile::Error(what + ": elements nested more than " +
                                           std::to_string(SecureXmlFile::kMaxDepth) + " deep (<" + node.name() + ">)");
        }
        if (node.first_child()) {
            node = node.first_child();
            ++depth;
            continue;
        }
        // Climbs until a node has a next sibling. For a root a with children b and c, the walk
        // goes from b to c, then up through a to the document, which ends it.
        while (node && !node.next_sibling()) {
            node = node.parent();
            --depth;
            if (node == doc) return;
        }
        if (node) node = node.next_sibling();
    }
}

}  // namespace

// The prefix is optional: "data/shop" and "shop" both end in data/shop.xml under the persistent
// path. A folder that cannot be created is only logged, and the path is returned all the same.
std::string SecureXmlFile::PathFor(const std::string& name) {
    const std::string_view prefix = "data/";
    const std::string bare = name.compare(0, prefix.size(), prefix) == 0 ? name.substr(prefix.size()) : name;
    const std::string folder = eng::Application::PersistentDataPath() + "/data";
    if (std::string problem; !eng::Platform::Files().MakeDirectories(folder, problem)) eng::Log::Error(problem);
    return folder + "/" + bare + ".xml";
}

std::string SecureXmlFile::Encrypt(const std::string& text) {
    return eng::Platform::Crypto().Base64Encode(Crypt(text, true));
}

// White space around the text is tolerated, but not inside it. Base64 codes three bytes as four
// characters, hence the test for a multiple of four.
std::string SecureXmlFile::Decrypt(const std::string& base64) {
    const std::string in = text::Trim(base64);
    if (in.empty() || in.size() % 4 != 0) throw Error("the data is not Base64 (length " + std::to_string(in.size()) + ")");
    if (in.find_first_of(" \t\r\n") != std::string::npos) throw Error("the data is not one Base64 line");
    std::optional<std::string> cipher = eng::Platform::Crypto().Base64Decode(in);
    if (!cipher) throw Error("the data is not Base64");
    std::string text = Crypt(*cipher, false);
    if (!IsUtf8(text)) throw Error("the data does not decrypt to UTF-8 text (wrong key or altered)");
    return text;
}

// An Error from encryption, such as a key of the wrong length, becomes false here. Encrypt
// finishes before the replacement starts, so the file is not touched in that case.
bool SecureXmlFile::WriteText(const std::string& xmlText, const std::string& path) {
    std::string problem;
    try {
        if (ReplaceFile(path, Encrypt(xmlText), problem)) return true;
    } catch (const Error& e) {
        problem = e.what();
    }
    eng::Log::Error("record file " + path + " not written: " + problem + "; the previous file is kept");
    return false;
}

// Expects text that is already encrypted and writes it as it is. Unlike WriteText it logs nothing
// and leaves the problem to the caller.
bool SecureXmlFile::ReplaceEncrypted(const std::string& path, const std::string& encrypted, bool durable,
                                     std::string& problem) {
    return ReplaceFile(path, encrypted, problem, durable);
}

std::optional<std::string> SecureXmlFile::ReadBytes(const std::string& path) { return eng::Platform::Files().Read(path); }

bool SecureXmlFile::WriteText(const pugi::xml_node& root, const std::string& path) {
    return WriteText(ToText(root), path);
}

bool SecureXmlFile::CreateIfMissing(const std::string& path, const std::string& xmlText) {
    if (eng::Platform::Files().Exists(path)) return true;
    return WriteText(xmlText, path);
}

// Null means only that the file does not exist; one that is there but cannot be read, decrypted or
// parsed throws, which keeps the two cases apart.
std::unique_ptr<pugi::xml_document> SecureXmlFile::ReadRoot(const std::string& path) {
    if (!eng::Platform::Files().Exists(path)) return nullptr;
    std::optional<std::string> bytes = ReadBytes(path);
    if (!bytes) throw Error("record file " + path + " cannot be read");
    return Parse(*bytes, "record file " + path);
}

std::unique_ptr<pugi::xml_document> SecureXmlFile::Parse(const std::string& encrypted, const std::string& what) {
    if (encrypted.size() > kMaxStoredBytes)
        throw Error(what + ": the stored text has " + std::to_string(encrypted.size()) + " bytes, more than the " +
                    std::to_string(kMaxStoredBytes) + " a record file may have");
    std::string text;
    try {
        text = Decrypt(encrypted);
    } catch (const Error& e) {
        throw Error(what + ": " + e.what());
    }
    auto doc = std::make_unique<pugi::xml_document>();
    // load_buffer parses its own copy, so the returned document does not depend on the local text.
    const auto result = doc->load_buffer(text.data(), text.size(), pugi::parse_default, pugi::encoding_utf8);
    if (!result)
        throw Error(what + ": the decrypted text is not XML (offset " + std::to_string(result.offset) + ": " +
                    result.description() + ")");
    if (!doc->document_element()) throw Error(what + ": the decrypted text has no root element");
    CheckShape(*doc, what);
    return doc;
}

// A missing child is added, but a missing row is not. The node is a handle into the caller's
// document, so the new value stays in memory even when the write returns false.
bool SecureXmlFile::SetChildValue(const std::string& path, pugi::xml_node root, const std::string& rowName,
                                  const std::string& childName, const std::string& value) {
    pugi::xml_node row = RowOf(path, root, rowName);
    if (!row) return false;
    pugi::xml_node child = row.child(childName.c_str());
    if (!child) child = row.append_child(childName.c_str());
    child.text().set(value.c_str());
    return WriteText(root, path);
}

// The old row decides which fields exist: with old fields a=1 and b=2 and a new row holding b=5
// and c=7, the result is a=1 and b=5.
bool SecureXmlFile::ReplaceRow(const std::string& path, pugi::xml_node root, const std::string& rowName,
                               const pugi::xml_node& newRow) {
    pugi::xml_node row = RowOf(path, root, rowName);
    if (!row) return false;
    for (pugi::xml_node child : row.children()) {
        if (child.type() != pugi::node_element) continue;
        const pugi::xml_node source = newRow.child(child.name());
        if (source) child.text().set(source.text().get());
    }
    return WriteText(root, path);
}

// Appends a deep copy without looking for a row of the same name. RowOf takes the first match, so
// edits by name would still reach the earlier row.
bool SecureXmlFile::AddRow(const std::string& path, pugi::xml_node root, const pugi::xml_node& newRow) {
    root = RootElement(root);
    root.append_copy(newRow);
    return WriteText(root, path);
}

// Given a document, only its root element is printed, so a declaration or comment outside it does
// not reach the text.
std::string SecureXmlFile::ToText(const pugi::xml_node& root) {
    StringWriter w;
    RootElement(root).print(w, "  ", pugi::format_default, pugi::encoding_utf8);
    return w.text;
}
