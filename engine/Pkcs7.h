#pragma once
// PKCS7 padding of block ciphers (the record files' AES): 1 to `block` bytes at the end, each
// holding the padding's length. Shared by every backend's cipher.
#include <cstddef>
#include <string>

namespace eng {

/// Pads `data` to a whole number of blocks.
inline void AddPkcs7Padding(std::string& data, size_t block) {
    const size_t pad = block - data.size() % block;
    data.append(pad, static_cast<char>(pad));
}

/// Removes the padding of decrypted `data`; false (data unchanged) when it is not valid padding,
/// as after a wrong key or altered data.
inline bool StripPkcs7Padding(std::string& data, size_t block) {
    if (data.empty() || data.size() % block != 0) return false;
    const auto pad = static_cast<unsigned char>(data.back());
    if (pad == 0 || pad > block) return false;
    for (size_t i = data.size() - pad; i < data.size(); ++i)
        if (static_cast<unsigned char>(data[i]) != pad) return false;
    data.erase(data.size() - pad);
    return true;
}

}  // namespace eng
