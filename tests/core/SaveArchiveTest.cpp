// The save a player copies out: what goes in comes back exactly; a text that is not a save, a
// damaged one or one from a newer game is refused with the reason; an import puts the save into
// a profile in one commit with the profile's own key and a generation above both saves'.
#include "core/SaveArchive.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <string>
#include <vector>

#include "CoreTestSupport.h"
#include "core/SaveFormat.h"
#include "core/SavePoint.h"
#include "core/SaveStore.h"
#include "core/SecureXmlFile.h"
#include "engine/Application.h"
#include "engine/Platform.h"

namespace {

using Problem = SaveArchive::Problem;

// One small save that the round trip, the refusal cases and the import test all start from. Later
// expectations repeat its numbers: generation 41 must lose against the profile's 70, and the
// import must stamp its own time over this savedAt. Change a value here and those checks have to
// follow.
SaveArchive::Contents Sample() {
    SaveArchive::Contents c;
    // The literal has more digits than a double keeps. The round trip compares settings with exact
    // equality, so the archive has to write enough digits to read the same double back.
    c.settings["Coins"] = 123.456789012345678;
    c.settings["CoinsUnit"] = int64_t{3};
    // Angle brackets, an ampersand, quotes and multi-byte characters have to survive being put
    // into XML text and taken out again.
    c.settings["UserName"] = std::string("Mayor <Ann> & \"Bo\" 市长");
    c.settings["Negative"] = -0.125;
    // Record texts as the game writes them (indented by two, an empty element closed with " />").
    c.records["BlockInfoXML"] = "<BlockInfo>\n  <Block0>\n    <BuildLv>3</BuildLv>\n  </Block0>\n</BlockInfo>\n";
    c.records["TaskInfoXML"] = "<TaskInfo />\n";
    c.generation = 41;
    c.savedAt = 1767225600;
    c.format = SaveFormat::kCurrent;
    return c;
}

// An archive text around `plainXml` with a correct header and checksum, so that a test can
// reach the checks behind them.
std::string ArchiveOf(const std::string& plainXml, int version = SaveArchive::kVersion) {
    // compress2 uses size both ways: it takes the buffer's capacity, here the worst case from
    // compressBound, and returns the packed length. The resize below drops the unused tail, which
    // would otherwise enter the checksum and the archive.
    uLongf size = compressBound(static_cast<uLong>(plainXml.size()));
    std::string packed(size, '\0');
    compress2(reinterpret_cast<Bytef*>(packed.data()), &size, reinterpret_cast<const Bytef*>(plainXml.data()),
              static_cast<uLong>(plainXml.size()), 6);
    packed.resize(size);
    // Writes the highest byte first on any machine: 0x01020304 becomes the bytes 01 02 03 04.
    auto u32 = [](uint32_t v) {
        std::string s;
        for (int shift = 24; shift >= 0; shift -= 8) s.push_back(static_cast<char>((v >> shift) & 0xff));
        return s;
    };
    // The body starts with the unpacked size, and the checksum is taken over that size and the
    // packed data together. Changing either one means computing the checksum again.
    const std::string body = u32(static_cast<uint32_t>(plainXml.size())) + packed;
    const uint32_t crc = static_cast<uint32_t>(crc32(0L, reinterpret_cast<const Bytef*>(body.data()),
                                                     static_cast<uInt>(body.size())));
    // Byte layout: magic at 0 to 3, version at 4 and 5, checksum at 6 to 9, unpacked size at 10 to
    // 13, packed data from 14. The size limit test patches bytes by these offsets, so both have to
    // change together.
    std::string bytes = "MBSV";
    bytes.push_back(static_cast<char>(version >> 8));
    bytes.push_back(static_cast<char>(version & 0xff));
    bytes += u32(crc) + body;
    return SaveArchive::kPrefix + eng::Platform::Crypto().Base64Encode(bytes);
}

// Gives the raw archive bytes so that a test can alter them. The decoded result is dereferenced
// unchecked, so the text must start with the prefix and hold valid Base64 after it, without added
// line breaks.
std::string Bytes(const std::string& text) {
    return *eng::Platform::Crypto().Base64Decode(text.substr(std::string(SaveArchive::kPrefix).size()));
}

// Turns altered bytes back into an archive text. It leaves the checksum as it finds it, so a
// caller that changes the body either wants the mismatch or recomputes the checksum first.
std::string TextOf(const std::string& bytes) { return SaveArchive::kPrefix + eng::Platform::Crypto().Base64Encode(bytes); }

TEST(SaveArchive, WhatIsWrittenIsReadBackExactlyAlsoWhenWrappedInWhiteSpace) {
    const SaveArchive::Contents in = Sample();
    std::string text = SaveArchive::Write(in);
    std::string wrapped;
    // Puts spaces before and a line break after every 60 characters, so white space also stands
    // ahead of the prefix and inside the Base64. substr shortens the last piece by itself.
    for (size_t i = 0; i < text.size(); i += 60) wrapped += "  " + text.substr(i, 60) + "\r\n";
    for (const std::string& t : {text, wrapped}) {
        SaveArchive::ReadResult r = SaveArchive::Read(t);
        ASSERT_EQ(r.problem, Problem::None) << r.message;
        EXPECT_EQ(r.contents.settings, in.settings);
        EXPECT_EQ(r.contents.records, in.records);
        EXPECT_EQ(r.contents.generation, 41);
        EXPECT_EQ(r.contents.savedAt, 1767225600);
        EXPECT_EQ(r.contents.format, SaveFormat::kCurrent);
    }
    EXPECT_LT(text.size(), 1000u) << "the archive is compressed";
}

// One text that must be refused. Many causes share Problem::Damaged, so `says` holds a piece of
// the message that tells which check refused it.
struct RefusalCase {
    const char* name;
    std::string text;
    Problem problem;
    const char* says;
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name instead of the raw
// bytes of the struct.
void PrintTo(const RefusalCase& c, std::ostream* os) { *os << c.name; }

// Runs when the parameterised tests are registered, before any test starts, so it cannot rely on
// anything a test sets up.
std::vector<RefusalCase> RefusalCases() {
    const std::string good = SaveArchive::Write(Sample());
    const std::string bytes = Bytes(good);
    std::string flipped = bytes;
    // Flipping one bit guarantees a different byte. The middle lies in the packed data, and the
    // stored checksum stays as it was.
    flipped[flipped.size() / 2] ^= 0x20;
    std::string badMagic = bytes;
    // The checksum does not cover the magic and still matches the body, so only the header check
    // can object.
    badMagic[0] = 'X';
    const std::string settingXml = "<save archive=\"1\" format=\"1\"><setting key=\"Coins\" type=\"%\">%v</setting></save>";
    auto withSetting = [&](const std::string& type, const std::string& value) {
        std::string x = settingXml;
        // The first '%' is the type's, because it stands earlier in the template. Its '%' is
        // followed by a quote, so the search for "%v" cannot hit it. With "int" and "12x" the
        // element reads type="int">12x.
        x.replace(x.find('%'), 1, type);
        x.replace(x.find("%v"), 2, value);
        return ArchiveOf(x);
    };
    // Cases about the content go through ArchiveOf, whose header and checksum are right; without
    // that they would stop at the checksum and never reach the check they name. Names must stay
    // distinct after the suite replaces punctuation and spaces with underscores.
    return {
        {"empty", "", Problem::NotASave, "not a saved town"},
        {"some other text", "Hello, this is my town!", Problem::NotASave, "not a saved town"},
        {"prefix only", SaveArchive::kPrefix, Problem::Damaged, "damaged"},
        {"not Base64", std::string(SaveArchive::kPrefix) + "@@@@", Problem::Damaged, "Base64"},
        {"cut short", good.substr(0, good.size() / 2), Problem::Damaged, "damaged"},
        {"one byte changed", TextOf(flipped), Problem::Damaged, "checksum"},
        {"other magic", TextOf(badMagic), Problem::Damaged, "header"},
        {"newer archive", ArchiveOf("<save archive=\"2\" format=\"1\"/>", SaveArchive::kVersion + 1), Problem::Newer,
         "newer version"},
        {"newer save format",
         ArchiveOf("<save archive=\"1\" format=\"" + std::to_string(SaveFormat::kCurrent + 1) +
                   "\"><setting key=\"A\" type=\"int\">1</setting></save>"),
         Problem::Newer, "newer version"},
        {"no format", ArchiveOf("<save archive=\"1\"><setting key=\"A\" type=\"int\">1</setting></save>"),
         Problem::Damaged, "save format"},
        {"not XML inside", ArchiveOf("<save archive="), Problem::Damaged, "not readable"},
        {"holds nothing", ArchiveOf("<save archive=\"1\" format=\"1\"/>"), Problem::Damaged, "holds nothing"},
        {"whole number that is not", withSetting("int", "12x"), Problem::Damaged, "Coins"},
        {"number that is not finite", withSetting("double", "nan"), Problem::Damaged, "Coins"},
        {"unknown type", withSetting("blob", "1"), Problem::Damaged, "Coins"},
        {"record named like a path",
         ArchiveOf("<save archive=\"1\" format=\"1\"><record name=\"../settings\">&lt;A/&gt;</record></save>"),
         Problem::Damaged, "name"},
        {"record that is not XML",
         ArchiveOf("<save archive=\"1\" format=\"1\"><record name=\"BlockInfoXML\">&lt;A</record></save>"),
         Problem::Damaged, "BlockInfoXML"},
    };
}

class SaveArchiveRefusal : public ::testing::TestWithParam<RefusalCase> {};

TEST_P(SaveArchiveRefusal, IsRefusedWithItsReason) {
    const RefusalCase& c = GetParam();
    SaveArchive::ReadResult r = SaveArchive::Read(c.text);
    EXPECT_EQ(r.problem, c.problem) << r.message;
    EXPECT_NE(r.message.find(c.says), std::string::npos) << r.message;
}

INSTANTIATE_TEST_SUITE_P(Texts, SaveArchiveRefusal, ::testing::ValuesIn(RefusalCases()),
                         [](const auto& info) {
                             // Test names may hold only letters, digits and underscores, so "not
                             // Base64" becomes not_Base64. The cast matters because isalnum is
                             // undefined for negative char values.
                             std::string n = info.param.name;
                             for (char& ch : n)
                                 if (!isalnum(static_cast<unsigned char>(ch))) ch = '_';
                             return n;
                         });

TEST(SaveArchive, AClaimedSizeBeyondTheLimitIsRefusedBeforeUnpacking) {
    std::string bytes = Bytes(ArchiveOf("<save archive=\"1\" format=\"1\"><setting key=\"A\" type=\"int\">1</setting></save>"));
    // Claim 1 GB: the checksum covers the claim, so it is recomputed to reach the size check.
    bytes[10] = 0x40;
    // With 0x40 in the highest byte, the size field reads 40 00 00 00, which is 1,073,741,824
    // bytes.
    bytes[11] = bytes[12] = bytes[13] = 0;
    const uint32_t crc = static_cast<uint32_t>(
        crc32(0L, reinterpret_cast<const Bytef*>(bytes.data() + 10), static_cast<uInt>(bytes.size() - 10)));
    // Stores the new checksum highest byte first at offsets 6 to 9: i = 0 shifts by 24, i = 3 by
    // 0.
    for (int i = 0; i < 4; ++i) bytes[6 + i] = static_cast<char>((crc >> (24 - 8 * i)) & 0xff);
    SaveArchive::ReadResult r = SaveArchive::Read(TextOf(bytes));
    EXPECT_EQ(r.problem, Problem::Damaged);
    // A wrong checksum is Damaged too, so the word "claims" is what proves the size check was
    // reached.
    EXPECT_NE(r.message.find("claims"), std::string::npos) << r.message;
}

TEST(SaveArchive, TheProfilesOwnSettingsAreNeitherExportedNorTakenOver) {
    eng::SettingsStore store;
    store.Open("");
    store.SetString(SecureXmlFile::kKeySetting, "abcdefghijabcdefghijabcdefghij12");
    store.SetLong(SavePoint::kGenerationKey, 9);
    store.SetLong(SavePoint::kTimeKey, 100);
    store.SetLong(SaveFormat::kSetting, 1);
    store.SetDouble("Coins", 5);
    SaveArchive::Contents c;
    std::string problem;
    ASSERT_TRUE(SaveArchive::FromStore(store, c, problem)) << problem;
    // Of the five stored keys only Coins counts as a setting of the save. Generation and time come
    // out in their own fields, and the record key must not leave the profile.
    EXPECT_EQ(c.settings.size(), 1u);
    EXPECT_EQ(c.settings.count("Coins"), 1u);
    EXPECT_EQ(c.generation, 9);
    EXPECT_EQ(c.savedAt, 100);

    // A hand-made archive that carries a key is read without it.
    SaveArchive::ReadResult r = SaveArchive::Read(ArchiveOf(
        "<save archive=\"1\" format=\"1\"><setting key=\"RecordFileKey\" type=\"text\">xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx"
        "</setting><setting key=\"Coins\" type=\"double\">7</setting></save>"));
    // A key in the archive is dropped without refusing the save, so the rest still loads.
    ASSERT_EQ(r.problem, Problem::None) << r.message;
    EXPECT_EQ(r.contents.settings.count("RecordFileKey"), 0u);
}

TEST(SaveArchive, AnImportIsOneCommitWithTheProfilesKeyAndAGenerationAboveBoth) {
    coretest::TempDir dir;
    // ApplyToProfile takes no folder, so this path is what leads it to the temporary profile.
    eng::Application::SetPersistentDataPath(dir.Path());
    const std::string ownKey = "0123456789abcdef0123456789abcdef";
    {
        // The inner scope ends this store's life before the import works on the same database.
        eng::SettingsStore store;
        ASSERT_TRUE(store.Open(dir.Path() + "/settings.db"));
        store.SetString(SecureXmlFile::kKeySetting, ownKey);
        store.SetLong(SavePoint::kGenerationKey, 70);
        store.SetDouble("Coins", 1);
        store.SetLong("OnlyInTheOldSave", 1);
        // The sample has no BuffInfoXML, so the import has to remove both this database copy and
        // the file written below.
        store.SetDocument("BuffInfoXML", "old");
        ASSERT_TRUE(store.Flush());
    }
    // A record file of the old save that the imported one lacks would be adopted without a copy.
    std::string why;
    ASSERT_TRUE(eng::Platform::Files().MakeDirectories(dir.Path() + "/data", why));
    ASSERT_TRUE(eng::Platform::Files().Replace(dir.Path() + "/data/BuffInfoXML.xml", "old", true, why));

    std::string problem;
    ASSERT_TRUE(SaveArchive::ApplyToProfile(Sample(), 1767230000, problem)) << problem;

    eng::SettingsStore after;
    ASSERT_TRUE(after.Open(dir.Path() + "/settings.db"));
    EXPECT_EQ(after.GetString(SecureXmlFile::kKeySetting), ownKey);
    // The new generation is one above the larger of the two: max(70, 41) + 1 = 71.
    EXPECT_EQ(after.GetLong(SavePoint::kGenerationKey), 71) << "above the profile's 70 and the save's 41";
    EXPECT_EQ(after.GetLong(SavePoint::kTimeKey), 1767230000);
    EXPECT_DOUBLE_EQ(after.GetDouble("Coins"), 123.456789012345678);
    // An import replaces the profile's settings and does not merge into them.
    EXPECT_FALSE(after.HasKey("OnlyInTheOldSave"));
    EXPECT_FALSE(after.Document("BuffInfoXML").has_value());
    EXPECT_FALSE(eng::Platform::Files().Exists(dir.Path() + "/data/BuffInfoXML.xml"));
    // The copy and the file are the same text, encrypted with the profile's own key and stamped.
    SaveStore::Bind(&after);
    const std::optional<std::string> copy = after.Document("BlockInfoXML");
    ASSERT_TRUE(copy.has_value());
    EXPECT_EQ(eng::Platform::Files().Read(dir.Path() + "/data/BlockInfoXML.xml"), copy);
    const std::string plain = SecureXmlFile::Decrypt(*copy);
    EXPECT_NE(plain.find("saveGeneration=\"71\""), std::string::npos) << plain;
    EXPECT_NE(plain.find("<BuildLv>3</BuildLv>"), std::string::npos) << plain;
    // Unbinds the store before `after` is destroyed, so no pointer to a dead local stays behind
    // for later tests.
    SaveStore::Bind(nullptr);
}

}  // namespace
