#include "platform/host/NettleCipher.h"

#include <nettle/aes.h>
#include <nettle/base64.h>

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
    if (s.key != key) {
        const auto* k = reinterpret_cast<const uint8_t*>(key.data());
        if (encrypt) aes256_set_encrypt_key(&s.ctx, k);
        else aes256_set_decrypt_key(&s.ctx, k);
        s.key = key;
    }
    if (encrypt) {
        // PKCS7: 1 to 16 bytes of padding, each holding the padding's length.
        const size_t pad = kBlock - data.size() % kBlock;
        std::string out = data;
        out.append(pad, static_cast<char>(pad));
        auto* p = reinterpret_cast<uint8_t*>(out.data());
        aes256_encrypt(&s.ctx, out.size(), p, p);
        return out;
    }
    if (data.empty() || data.size() % kBlock != 0) return std::nullopt;
    std::string out(data.size(), '\0');
    aes256_decrypt(&s.ctx, data.size(), reinterpret_cast<uint8_t*>(out.data()),
                   reinterpret_cast<const uint8_t*>(data.data()));
    const auto pad = static_cast<unsigned char>(out.back());
    if (pad == 0 || pad > kBlock) return std::nullopt;
    for (size_t i = out.size() - pad; i < out.size(); ++i)
        if (static_cast<unsigned char>(out[i]) != pad) return std::nullopt;
    out.resize(out.size() - pad);
    return out;
}

std::string NettleCipher::Base64Encode(const std::string& bytes) {
    std::string out(BASE64_ENCODE_RAW_LENGTH(bytes.size()), '\0');
    base64_encode_raw(out.data(), bytes.size(), reinterpret_cast<const uint8_t*>(bytes.data()));
    return out;
}

std::optional<std::string> NettleCipher::Base64Decode(const std::string& in) {
    if (in.empty() || in.size() % 4 != 0) return std::nullopt;
    // Nettle's decoder passes over white space; a record's text has none, so any is a fault.
    for (char c : in)
        if (c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f') return std::nullopt;
    base64_decode_ctx ctx;
    base64_decode_init(&ctx);
    std::string out(BASE64_DECODE_LENGTH(in.size()), '\0');
    size_t length = out.size();
    if (!base64_decode_update(&ctx, &length, reinterpret_cast<uint8_t*>(out.data()), in.size(), in.data()) ||
        !base64_decode_final(&ctx))
        return std::nullopt;
    out.resize(length);
    return out;
}

}  // namespace borough
