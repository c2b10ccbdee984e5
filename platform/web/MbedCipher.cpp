/*
 * Encrypts and decrypts whole strings with AES-256 in ECB mode and converts bytes to Base64 text
 * and back. The AES half keeps one prepared key schedule per direction between calls, without a
 * lock, so calls on one object must not overlap. Refused input comes back as nullopt, not as
 * partial output.
 */
#include "platform/web/MbedCipher.h"

#include "engine/Pkcs7.h"

#include <mbedtls/aes.h>
#include <mbedtls/base64.h>

#include <cstdint>

namespace borough {

namespace {
constexpr size_t kKeyBytes = 32;
constexpr size_t kBlock = 16;
}  // namespace

struct MbedCipher::Impl {
    struct Schedule {
        mbedtls_aes_context ctx{};
        std::string key;  // the key the schedule was made from ("" = none yet)
    };
    Schedule dir[2];  // [0] decrypt, [1] encrypt
    Impl() {
        for (Schedule& s : dir) mbedtls_aes_init(&s.ctx);
    }
    ~Impl() {
        for (Schedule& s : dir) mbedtls_aes_free(&s.ctx);
    }
};

MbedCipher::MbedCipher() : impl_(std::make_unique<Impl>()) {}
MbedCipher::~MbedCipher() = default;

std::optional<std::string> MbedCipher::Aes256Ecb(bool encrypt, const std::string& key, const std::string& data) {
    if (key.size() != kKeyBytes) return std::nullopt;
    Impl::Schedule& s = impl_->dir[encrypt ? 1 : 0];
    // Set up only when the key differs from the last one used in this direction. A fresh
    // schedule's empty key cannot match, as the key is 32 bytes long by now.
    if (s.key != key) {
        const auto* k = reinterpret_cast<const unsigned char*>(key.data());
        const int rc = encrypt ? mbedtls_aes_setkey_enc(&s.ctx, k, 256) : mbedtls_aes_setkey_dec(&s.ctx, k, 256);
        if (rc != 0) {
            // The failed setup may have touched the context, so the old key is forgotten;
            // otherwise its next use would skip the setup.
            s.key.clear();
            return std::nullopt;
        }
        s.key = key;
    }
    const int mode = encrypt ? MBEDTLS_AES_ENCRYPT : MBEDTLS_AES_DECRYPT;
    auto blocks = [&](std::string& text) {
        auto* p = reinterpret_cast<unsigned char*>(text.data());
        for (size_t i = 0; i < text.size(); i += kBlock)
            if (mbedtls_aes_crypt_ecb(&s.ctx, mode, p + i, p + i) != 0) return false;
        return true;
    };
    std::string out = data;
    // Padding always adds something: 20 bytes become 32, and so do 16. Hence an empty or uneven
    // ciphertext is refused.
    if (encrypt) eng::AddPkcs7Padding(out, kBlock);
    else if (out.empty() || out.size() % kBlock != 0) return std::nullopt;
    if (!blocks(out)) return std::nullopt;
    if (!encrypt && !eng::StripPkcs7Padding(out, kBlock)) return std::nullopt;
    return out;
}

std::string MbedCipher::Base64Encode(const std::string& bytes) {
    size_t needed = 0;
    const auto* src = reinterpret_cast<const unsigned char*>(bytes.data());
    mbedtls_base64_encode(nullptr, 0, &needed, src, bytes.size());  // the length, with the closing NUL
    std::string out(needed, '\0');
    size_t written = 0;
    mbedtls_base64_encode(reinterpret_cast<unsigned char*>(out.data()), out.size(), &written, src, bytes.size());
    // Drops the NUL: 5 bytes need 9 characters above, and 8 stay.
    out.resize(written);
    return out;
}

// Strict like the desktop's: four characters per group, padding only at the end, no blanks
// (mbedtls itself would skip line breaks).
std::optional<std::string> MbedCipher::Base64Decode(const std::string& text) {
    if (text.empty() || text.size() % 4 != 0) return std::nullopt;
    for (char c : text)
        if (c == '\r' || c == '\n' || c == ' ') return std::nullopt;
    size_t needed = 0;
    const auto* src = reinterpret_cast<const unsigned char*>(text.data());
    // Without a buffer even good text returns an error (too small), so only the invalid-character
    // code refuses here.
    if (mbedtls_base64_decode(nullptr, 0, &needed, src, text.size()) == MBEDTLS_ERR_BASE64_INVALID_CHARACTER)
        return std::nullopt;
    std::string out(needed, '\0');
    size_t written = 0;
    if (mbedtls_base64_decode(reinterpret_cast<unsigned char*>(out.data()), out.size(), &written, src, text.size()) != 0)
        return std::nullopt;
    out.resize(written);
    return out;
}

}  // namespace borough
