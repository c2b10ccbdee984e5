#include "core/SecureXmlFile.h"

#include <fcntl.h>
#include <openssl/evp.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

#include "core/SaveStore.h"
#include "engine/Application.h"
#include "engine/Log.h"

namespace fs = std::filesystem;

namespace {

constexpr size_t kKeyBytes = 32;

std::string Key() {
    std::string key = SaveStore::HasKey(SecureXmlFile::kKeySetting) ? SaveStore::GetString(SecureXmlFile::kKeySetting)
                                                                     : std::string(SecureXmlFile::kDefaultKey);
    if (key.size() != kKeyBytes)  // the key itself never goes into a message
        throw SecureXmlFile::Error(std::string("the setting ") + SecureXmlFile::kKeySetting + " must be " +
                                   std::to_string(kKeyBytes) + " bytes long, it has " + std::to_string(key.size()));
    return key;
}

struct CipherCtx {
    EVP_CIPHER_CTX* ctx = EVP_CIPHER_CTX_new();
    ~CipherCtx() { EVP_CIPHER_CTX_free(ctx); }
    CipherCtx() = default;
    CipherCtx(const CipherCtx&) = delete;
    CipherCtx& operator=(const CipherCtx&) = delete;
};

// AES-256-ECB with PKCS7 padding (OpenSSL's default padding) in one direction.
std::vector<unsigned char> Crypt(const unsigned char* in, size_t n, bool encrypt) {
    const std::string key = Key();
    CipherCtx c;
    if (!c.ctx) throw SecureXmlFile::Error("out of memory for the cipher");
    auto* k = reinterpret_cast<const unsigned char*>(key.data());
    if (EVP_CipherInit_ex(c.ctx, EVP_aes_256_ecb(), nullptr, k, nullptr, encrypt ? 1 : 0) != 1)
        throw SecureXmlFile::Error("the cipher cannot be set up");
    std::vector<unsigned char> out(n + EVP_MAX_BLOCK_LENGTH);
    int len1 = 0, len2 = 0;
    if (EVP_CipherUpdate(c.ctx, out.data(), &len1, in, static_cast<int>(n)) != 1 ||
        EVP_CipherFinal_ex(c.ctx, out.data() + len1, &len2) != 1)
        throw SecureXmlFile::Error(encrypt ? "encryption failed"
                                           : "the data does not decrypt (wrong key, truncated or altered)");
    out.resize(static_cast<size_t>(len1 + len2));
    return out;
}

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

std::string Trimmed(const std::string& s) {
    const auto first = s.find_first_not_of(" \t\r\n");
    if (first == std::string::npos) return {};
    return s.substr(first, s.find_last_not_of(" \t\r\n") - first + 1);
}

bool WriteAll(int fd, const std::string& data) {
    size_t done = 0;
    while (done < data.size()) {
        const ssize_t w = ::write(fd, data.data() + done, data.size() - done);
        if (w < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        done += static_cast<size_t>(w);
    }
    return true;
}

// Writes `data` beside `path` and renames it over `path`; `durable` flushes the file and the
// rename to disk.
bool ReplaceFile(const std::string& path, const std::string& data, std::string& problem, bool durable = true) {
    std::error_code ec;
    const fs::path parent = fs::path(path).parent_path();
    if (!parent.empty()) fs::create_directories(parent, ec);
    if (ec) {
        problem = "cannot create folder " + parent.string() + ": " + ec.message();
        return false;
    }
    const std::string tmp = path + ".tmp";
    const int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        problem = "cannot create " + tmp + ": " + std::strerror(errno);
        return false;
    }
    bool ok = WriteAll(fd, data) && (!durable || ::fsync(fd) == 0);
    if (!ok) problem = "cannot write " + tmp + ": " + std::strerror(errno);
    if (::close(fd) != 0 && ok) {
        ok = false;
        problem = "cannot write " + tmp + ": " + std::strerror(errno);
    }
    if (ok && ::rename(tmp.c_str(), path.c_str()) != 0) {
        ok = false;
        problem = "cannot replace " + path + ": " + std::strerror(errno);
    }
    if (!ok) {
        ::unlink(tmp.c_str());
        return false;
    }
    if (!durable) return true;
    // Make the rename itself durable.
    const int dfd = ::open(parent.empty() ? "." : parent.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dfd >= 0) {
        ::fsync(dfd);
        ::close(dfd);
    }
    return true;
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

pugi::xml_node RowOf(const std::string& path, pugi::xml_node& root, const std::string& rowName) {
    root = RootElement(root);
    pugi::xml_node row = root.child(rowName.c_str());
    if (!row) eng::Log::Error("record file " + path + ": no row <" + rowName + "> under <" + root.name() + ">");
    return row;
}

}  // namespace

std::string SecureXmlFile::PathFor(const std::string& name) {
    const std::string_view prefix = "data/";
    const std::string bare = name.compare(0, prefix.size(), prefix) == 0 ? name.substr(prefix.size()) : name;
    const std::string folder = eng::Application::PersistentDataPath() + "/data";
    std::error_code ec;
    fs::create_directories(folder, ec);
    if (ec) eng::Log::Error("cannot create folder " + folder + ": " + ec.message());
    return folder + "/" + bare + ".xml";
}

std::string SecureXmlFile::Encrypt(const std::string& text) {
    const auto cipher = Crypt(reinterpret_cast<const unsigned char*>(text.data()), text.size(), true);
    std::string out(4 * ((cipher.size() + 2) / 3), '\0');
    const int n = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(out.data()), cipher.data(),
                                  static_cast<int>(cipher.size()));
    out.resize(static_cast<size_t>(n));
    return out;
}

std::string SecureXmlFile::Decrypt(const std::string& base64) {
    const std::string in = Trimmed(base64);
    if (in.empty() || in.size() % 4 != 0) throw Error("the data is not Base64 (length " + std::to_string(in.size()) + ")");
    if (in.find_first_of(" \t\r\n") != std::string::npos) throw Error("the data is not one Base64 line");
    std::vector<unsigned char> cipher(in.size() / 4 * 3);
    const int n = EVP_DecodeBlock(cipher.data(), reinterpret_cast<const unsigned char*>(in.data()),
                                  static_cast<int>(in.size()));
    if (n < 0) throw Error("the data is not Base64");
    // EVP_DecodeBlock counts the bytes the '=' padding stands for: drop them.
    size_t len = static_cast<size_t>(n);
    if (in.back() == '=') --len;
    if (in[in.size() - 2] == '=') --len;
    const auto plain = Crypt(cipher.data(), len, false);
    std::string text(plain.begin(), plain.end());
    if (!IsUtf8(text)) throw Error("the data does not decrypt to UTF-8 text (wrong key or altered)");
    return text;
}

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

bool SecureXmlFile::ReplaceEncrypted(const std::string& path, const std::string& encrypted, bool durable,
                                     std::string& problem) {
    return ReplaceFile(path, encrypted, problem, durable);
}

std::optional<std::string> SecureXmlFile::ReadBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream ss;
    ss << in.rdbuf();
    if (in.bad()) return std::nullopt;
    return ss.str();
}

bool SecureXmlFile::WriteText(const pugi::xml_node& root, const std::string& path) {
    return WriteText(ToText(root), path);
}

bool SecureXmlFile::CreateIfMissing(const std::string& path, const std::string& xmlText) {
    std::error_code ec;
    if (fs::exists(path, ec)) return true;
    return WriteText(xmlText, path);
}

std::unique_ptr<pugi::xml_document> SecureXmlFile::ReadRoot(const std::string& path) {
    std::error_code ec;
    if (!fs::exists(path, ec)) return nullptr;
    std::optional<std::string> bytes = ReadBytes(path);
    if (!bytes) throw Error("record file " + path + " cannot be read");
    return Parse(*bytes, "record file " + path);
}

std::unique_ptr<pugi::xml_document> SecureXmlFile::Parse(const std::string& encrypted, const std::string& what) {
    std::string text;
    try {
        text = Decrypt(encrypted);
    } catch (const Error& e) {
        throw Error(what + ": " + e.what());
    }
    auto doc = std::make_unique<pugi::xml_document>();
    const auto result = doc->load_buffer(text.data(), text.size(), pugi::parse_default, pugi::encoding_utf8);
    if (!result)
        throw Error(what + ": the decrypted text is not XML (offset " + std::to_string(result.offset) + ": " +
                    result.description() + ")");
    if (!doc->document_element()) throw Error(what + ": the decrypted text has no root element");
    return doc;
}

bool SecureXmlFile::SetChildValue(const std::string& path, pugi::xml_node root, const std::string& rowName,
                                  const std::string& childName, const std::string& value) {
    pugi::xml_node row = RowOf(path, root, rowName);
    if (!row) return false;
    pugi::xml_node child = row.child(childName.c_str());
    if (!child) child = row.append_child(childName.c_str());
    child.text().set(value.c_str());
    return WriteText(root, path);
}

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

bool SecureXmlFile::AddRow(const std::string& path, pugi::xml_node root, const pugi::xml_node& newRow) {
    root = RootElement(root);
    root.append_copy(newRow);
    return WriteText(root, path);
}

std::string SecureXmlFile::ToText(const pugi::xml_node& root) {
    StringWriter w;
    RootElement(root).print(w, "  ", pugi::format_default, pugi::encoding_utf8);
    return w.text;
}
