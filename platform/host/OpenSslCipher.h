#pragma once
// AES-256-ECB with PKCS7 padding and Base64 through OpenSSL's libcrypto. The cipher is looked
// up once and one context is reused.
#include <memory>

#include "engine/Platform.h"

namespace borough {

class OpenSslCipher : public eng::Cipher {
public:
    OpenSslCipher();
    ~OpenSslCipher() override;
    std::optional<std::string> Aes256Ecb(bool encrypt, const std::string& key, const std::string& data) override;
    std::string Base64Encode(const std::string& bytes) override;
    std::optional<std::string> Base64Decode(const std::string& text) override;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace borough
