// The record cipher of this machine: AES-256-ECB with PKCS7 padding and strict Base64, on
// known answers, round trips across every padding length, and refusals of damaged input.
#include <gtest/gtest.h>

#include <string>

#include "platform/host/NettleCipher.h"

using borough::NettleCipher;

namespace {

const std::string kKey(32, 'k');

TEST(NettleCipher, Base64KnownAnswersAndRefusals) {
    NettleCipher c;
    struct Case {
        const char* bytes;
        const char* text;
    };
    for (const Case& k : {Case{"f", "Zg=="}, Case{"fo", "Zm8="}, Case{"foo", "Zm9v"}, Case{"foob", "Zm9vYg=="},
                          Case{"\xff\xfe", "//4="}}) {
        EXPECT_EQ(c.Base64Encode(k.bytes), k.text);
        EXPECT_EQ(c.Base64Decode(k.text), std::optional<std::string>(k.bytes)) << k.text;
    }
    for (const char* bad : {"", "Zg=", "Zg=a", "Z===", "Zm 9", "Zm9v\nYg==", "Zm9v====", "Zm!v", "=Zm9"})
        EXPECT_FALSE(c.Base64Decode(bad).has_value()) << '"' << bad << '"';
}

TEST(NettleCipher, RoundTripsEveryPaddingLengthAndKeepsKeysApart) {
    NettleCipher c;
    const std::string other(32, 'o');
    for (size_t n = 0; n <= 33; ++n) {
        const std::string plain(n, static_cast<char>('a' + n % 26));
        const auto sealed = c.Aes256Ecb(true, kKey, plain);
        ASSERT_TRUE(sealed.has_value());
        EXPECT_EQ(sealed->size(), (n / 16 + 1) * 16) << n;
        EXPECT_EQ(c.Aes256Ecb(false, kKey, *sealed), std::optional<std::string>(plain)) << n;
        // A second key in between must not reuse the first key's schedule.
        const auto sealedOther = c.Aes256Ecb(true, other, plain);
        EXPECT_NE(sealedOther, sealed);
        EXPECT_EQ(c.Aes256Ecb(false, other, *sealedOther), std::optional<std::string>(plain)) << n;
    }
}

TEST(NettleCipher, RefusesWrongKeysLengthsAndPadding) {
    NettleCipher c;
    EXPECT_FALSE(c.Aes256Ecb(true, "short", "x").has_value());
    const std::string sealed = *c.Aes256Ecb(true, kKey, "hello");
    EXPECT_FALSE(c.Aes256Ecb(false, kKey, sealed.substr(0, 15)).has_value());
    EXPECT_FALSE(c.Aes256Ecb(false, kKey, "").has_value());
    // Another key decrypts to noise whose padding does not check out.
    EXPECT_FALSE(c.Aes256Ecb(false, std::string(32, 'z'), sealed).has_value());
}

}  // namespace
