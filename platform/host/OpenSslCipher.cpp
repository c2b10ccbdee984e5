/*
 * Does AES-256-ECB and Base64 through OpenSSL's EVP functions. The AES calls set up one shared
 * context afresh each time, so they must not overlap on one object; the Base64 calls use no shared
 * state.
 */
#include "platform/host/OpenSslCipher.h"

#include <openssl/evp.h>

#include <vector>

namespace borough {

struct OpenSslCipher::Impl {
    EVP_CIPHER_CTX* ctx = EVP_CIPHER_CTX_new();
    const EVP_CIPHER* aes = EVP_aes_256_ecb();
    ~Impl() { EVP_CIPHER_CTX_free(ctx); }
};

OpenSslCipher::OpenSslCipher() : impl_(std::make_unique<Impl>()) {}
OpenSslCipher::~OpenSslCipher() = default;

std::optional<std::string> OpenSslCipher::Aes256Ecb(bool encrypt, const std::string& key, const std::string& data) {
    constexpr size_t kKeyBytes = 32;
    if (key.size() != kKeyBytes || !impl_->ctx) return std::nullopt;
    // Drops what an earlier call, perhaps a failed one, left in the context and brings back the
    // default PKCS7 padding.
    EVP_CIPHER_CTX_reset(impl_->ctx);
    const auto* k = reinterpret_cast<const unsigned char*>(key.data());
    if (EVP_CipherInit_ex(impl_->ctx, impl_->aes, nullptr, k, nullptr, encrypt ? 1 : 0) != 1) return std::nullopt;
    // Leaves room for padding, which can add a whole block: 16 bytes of data encrypt to 32.
    std::string out(data.size() + EVP_MAX_BLOCK_LENGTH, '\0');
    int len1 = 0, len2 = 0;
    auto* o = reinterpret_cast<unsigned char*>(out.data());
    // When decrypting, the final step checks and strips the padding, so a wrong key usually fails
    // there.
    if (EVP_CipherUpdate(impl_->ctx, o, &len1, reinterpret_cast<const unsigned char*>(data.data()),
                         static_cast<int>(data.size())) != 1 ||
        EVP_CipherFinal_ex(impl_->ctx, o + len1, &len2) != 1)
        return std::nullopt;
    out.resize(static_cast<size_t>(len1 + len2));
    return out;
}

std::string OpenSslCipher::Base64Encode(const std::string& bytes) {
    std::string out(4 * ((bytes.size() + 2) / 3), '\0');
    // EVP_EncodeBlock also writes a closing NUL, which lands on the string's own terminator.
    const int n = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(out.data()),
                                  reinterpret_cast<const unsigned char*>(bytes.data()), static_cast<int>(bytes.size()));
    out.resize(static_cast<size_t>(n));
    return out;
}

std::optional<std::string> OpenSslCipher::Base64Decode(const std::string& in) {
    if (in.empty() || in.size() % 4 != 0) return std::nullopt;
    std::string out(in.size() / 4 * 3, '\0');
    const int n = EVP_DecodeBlock(reinterpret_cast<unsigned char*>(out.data()),
                                  reinterpret_cast<const unsigned char*>(in.data()), static_cast<int>(in.size()));
    if (n < 0) return std::nullopt;
    // EVP_DecodeBlock counts the bytes the '=' padding stands for: drop them.
    size_t len = static_cast<size_t>(n);
    // "TQ==" decodes to n = 3, and its two '=' bring the length down to 1.
    if (in.back() == '=') --len;
    if (in[in.size() - 2] == '=') --len;
    out.resize(len);
    return out;
}

}  // namespace borough
