/*
 * Encrypts and decrypts whole strings with AES-256 in ECB mode and converts bytes to and from
 * Base64 text. Each direction keeps its expanded key beside the key it came from, so a run of
 * calls with one key expands it once per direction. The kept schedules change without a lock, so
 * calls to Aes256Ecb on one object must not overlap.
 */
#include "platform/host/NettleCipher.h"

#include "engine/Pkcs7.h"

#include <nettle/aes.h>
#include <nettle/base64.h>

#include <array>
#include <cstdint>

namespace borough {

namespace {
constexpr size_t kKeyBytes = 32;
constexpr size_t kBlock = AES_BLOCK_SIZE;
}  // namespace

struct NettleCipher::Impl {
    struct Schedule {
        aes256_ctx ctx{};
        std::string key;  // the key the schedule was made from ("" = none yet)
    };
    Schedule dir[2];  // [0] decrypt, [1] encrypt
};

NettleCipher::NettleCipher() : impl_(std::make_unique<Impl>()) {}
NettleCipher::~NettleCipher() = default;

std::optional<std::string> NettleCipher::Aes256Ecb(bool encrypt, const std::string& key, const std::string& data) {
    if (key.size() != kKeyBytes) return std::nullopt;
    Impl::Schedule& s = impl_->dir[encrypt ? 1 : 0];
    // A fresh schedule has an empty key, which never equals a 32-byte one, so the first call in
    // each direction builds it.
    if (s.key != key) {
        const auto* k = reinterpret_cast<const uint8_t*>(key.data());
        if (encrypt) aes256_set_encrypt_key(&s.ctx, k);
        else aes256_set_decrypt_key(&s.ctx, k);
        s.key = key;
    }
    if (encrypt) {
        std::string out = data;
        // Nettle takes whole blocks only. PKCS7 adds 1 to 16 bytes, so 16 bytes of data become 32
        // and empty data becomes one block.
        eng::AddPkcs7Padding(out, kBlock);
        auto* p = reinterpret_cast<uint8_t*>(out.data());
        aes256_encrypt(&s.ctx, out.size(), p, p);
        return out;
    }
    if (data.empty() || data.size() % kBlock != 0) return std::nullopt;
    std::string out(data.size(), '\0');
    aes256_decrypt(&s.ctx, data.size(), reinterpret_cast<uint8_t*>(out.data()),
                   reinterpret_cast<const uint8_t*>(data.data()));
    if (!eng::StripPkcs7Padding(out, kBlock)) return std::nullopt;
    return out;
}

std::string NettleCipher::Base64Encode(const std::string& bytes) {
    std::string out(BASE64_ENCODE_RAW_LENGTH(bytes.size()), '\0');
    base64_encode_raw(out.data(), bytes.size(), reinterpret_cast<const uint8_t*>(bytes.data()));
    return out;
}

// Decoded by table rather than by Nettle's decoder, which takes one call per character and was
// a fifth of a start (every record file is read twice at start). Strict: four characters per
// group, padding only at the end.
std::optional<std::string> NettleCipher::Base64Decode(const std::string& in) {
    if (in.empty() || in.size() % 4 != 0) return std::nullopt;
    static const auto table = [] {
        std::array<int8_t, 256> t{};
        t.fill(-1);
        const char* alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
        for (int8_t i = 0; i < 64; ++i) t[static_cast<unsigned char>(alphabet[i])] = i;
        return t;
    }();
    // The size check above makes both look-backs valid. "TQ==" has pad 2 and decodes to 1 * 3 - 2
    // = 1 byte.
    const size_t pad = in[in.size() - 1] != '=' ? 0 : in[in.size() - 2] != '=' ? 1 : 2;
    std::string out(in.size() / 4 * 3 - pad, '\0');
    const auto* src = reinterpret_cast<const unsigned char*>(in.data());
    char* dst = out.data();
    const size_t groups = in.size() / 4;
    for (size_t g = 0; g < groups; ++g, src += 4) {
        const bool last = g + 1 == groups;
        const int a = table[src[0]], b = table[src[1]];
        // Only the padded places of the last group count as 0; an '=' anywhere else finds -1 in
        // the table and is refused.
        const int c = last && pad == 2 ? 0 : table[src[2]];
        const int d = last && pad >= 1 ? 0 : table[src[3]];
        if ((a | b | c | d) < 0) return std::nullopt;
        // "TWFu" gives 19, 22, 5 and 46, which join to 0x4D616E: the bytes of "Man".
        const uint32_t v = static_cast<uint32_t>(a << 18 | b << 12 | c << 6 | d);
        *dst++ = static_cast<char>(v >> 16);
        if (!last || pad < 2) *dst++ = static_cast<char>(v >> 8 & 0xff);
        if (!last || pad < 1) *dst++ = static_cast<char>(v & 0xff);
    }
    return out;
}

}  // namespace borough
