#pragma once
// AES-256-ECB with PKCS7 padding and Base64 through mbedtls's AES and Base64 alone (about
// 10 KB of wasm, where a whole crypto library would be more than a megabyte). The records it
// writes are the same bytes the desktop's cipher writes, so either reads the other's profile.
#include <memory>

#include "engine/Platform.h"

namespace borough {

class MbedCipher : public eng::Cipher {
public:
    MbedCipher();
    ~MbedCipher() override;
    std::optional<std::string> Aes256Ecb(bool encrypt, const std::string& key, const std::string& data) override;
    std::string Base64Encode(const std::string& bytes) override;
    std::optional<std::string> Base64Decode(const std::string& text) override;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace borough
