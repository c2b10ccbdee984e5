#pragma once
// AES-256-ECB with PKCS7 padding and Base64 through GNU Nettle. Nettle needs no provider set-up
// at start (a start reads a dozen record files); the key schedule of the last key is kept for
// each direction.
#include <memory>

#include "engine/Platform.h"

namespace borough {

class NettleCipher : public eng::Cipher {
public:
    NettleCipher();
    ~NettleCipher() override;
    std::optional<std::string> Aes256Ecb(bool encrypt, const std::string& key, const std::string& data) override;
    std::string Base64Encode(const std::string& bytes) override;
    std::optional<std::string> Base64Decode(const std::string& text) override;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace borough
