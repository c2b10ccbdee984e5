/*
 * Checks the encrypted record files: XML text that is encrypted with AES-256 in ECB mode and
 * stored as one line of Base64. WriteText encrypts and writes, ReadRoot decrypts and parses, and
 * the row edits change the parsed document and its file together. The key comes from a setting in
 * the bound SaveStore, or is the default key when that setting is absent. A damaged file or a
 * wrong key makes ReadRoot throw, while a failed write returns false and logs, and in both cases
 * the file on disk must keep its bytes. The openssl command line serves as an independent check of
 * the format in both directions.
 */
#include "core/SecureXmlFile.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "CoreTestSupport.h"
#include "core/SaveStore.h"
#include "engine/Application.h"
#include "engine/SettingsStore.h"

namespace {

namespace fs = std::filesystem;
using eng::LogLevel;

// Later tests rely on details of this sample: Block0 has BuildLv 3 and BuildState 1, and the text
// "<Block" must not be found in the stored file.
const char* kPlots = R"(<BlockInfo>
  <Block0>
    <BlockId>0</BlockId>
    <BuildId>1</BuildId>
    <BuildLv>3</BuildLv>
    <BuildState>1</BuildState>
  </Block0>
  <Block1>
    <BlockId>1</BlockId>
    <BuildId>0</BuildId>
    <BuildLv>0</BuildLv>
    <BuildState>0</BuildState>
  </Block1>
</BlockInfo>
)";

// Writes two lowercase digits per byte, high half first, so 'A' (0x41) becomes "41". The loop
// variable is unsigned because a negative char would shift to a negative index into digits.
std::string Hex(const std::string& bytes) {
    static const char* digits = "0123456789abcdef";
    std::string out;
    for (unsigned char c : bytes) {
        out += digits[c >> 4];
        out += digits[c & 15];
    }
    return out;
}

// The profile folder is a temporary one and the settings are a fresh in-memory store.
class SecureXmlFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The old path is read before it is replaced. The setting is global to the process, and
        // TearDown needs it to put things back for other tests.
        savedProfile = eng::Application::PersistentDataPath();
        eng::Application::SetPersistentDataPath(dir.Path());
        SaveStore::Bind(&store);
    }
    void TearDown() override {
        SaveStore::Bind(nullptr);
        eng::Application::SetPersistentDataPath(savedProfile);
        // Checking here covers the log of each test that uses this fixture, including those that
        // make reads and writes fail on purpose.
        EXPECT_EQ(log.All().find(SecureXmlFile::kDefaultKey), std::string::npos) << "the key must never be logged";
    }
    // Returns the status from std::system, where 0 means the command succeeded. The error output
    // is dropped, so a failure shows up only as a nonzero status.
    static int Run(const std::string& command) { return std::system((command + " 2>/dev/null").c_str()); }
    // The -K option of openssl takes the raw key in hex. It matches our files as long as no key
    // setting is stored, because the default key is then in use.
    static std::string OpenSslKey() { return Hex(SecureXmlFile::kDefaultKey); }

    coretest::TempDir dir;
    coretest::LogCapture log;
    eng::SettingsStore store;
    std::string savedProfile;
};

// A name that already starts with "data/" must not get the folder twice.
TEST_F(SecureXmlFileTest, PathIsInTheDataFolderOfTheProfile) {
    const std::string expected = dir.Path() + "/data/BlockInfoXML.xml";
    EXPECT_EQ(SecureXmlFile::PathFor("BlockInfoXML"), expected);
    EXPECT_EQ(SecureXmlFile::PathFor("data/BlockInfoXML"), expected);
    // Asking for a path also creates the folder, which the later tests depend on when openssl
    // writes straight to that path.
    EXPECT_TRUE(fs::is_directory(dir.Path() + "/data"));
}

TEST_F(SecureXmlFileTest, EncryptDecryptRoundTripsUtf8) {
    // The texts cover the lengths that matter to a 16-byte block cipher: nothing, part of a block,
    // exactly one block and several blocks, plus characters that take more than one byte.
    for (const std::string& text : {std::string(""), std::string("a"), std::string(16, 'x'), std::string(kPlots),
                                   std::string("<T>城市 — café</T>")}) {
        const std::string b64 = SecureXmlFile::Encrypt(text);
        EXPECT_EQ(b64.find_first_of("\r\n "), std::string::npos) << "one line";
        EXPECT_EQ(b64.size() % 4, 0u);
        // Works out the byte count behind the Base64: every 4 characters carry 3 bytes, less one
        // for each '=' at the end. One block is 24 characters ending in "==", so 24 / 4 * 3 - 2 =
        // 16. Empty text must produce a block too, or back() would be called on an empty string.
        EXPECT_EQ((b64.size() / 4 * 3 - (b64.back() == '=') - (b64[b64.size() - 2] == '=')) % 16, 0u)
            << "whole AES blocks";
        EXPECT_EQ(SecureXmlFile::Decrypt(b64), text);
        EXPECT_EQ(SecureXmlFile::Decrypt(b64 + "\n"), text) << "a final line break is fine";
    }
}

TEST_F(SecureXmlFileTest, RecordFileRoundTripAndEdits) {
    const std::string path = SecureXmlFile::PathFor("BlockInfoXML");
    // A missing file is an ordinary state and gives null, unlike a damaged file, which throws.
    EXPECT_EQ(SecureXmlFile::ReadRoot(path), nullptr) << "no file: nothing";
    ASSERT_TRUE(SecureXmlFile::CreateIfMissing(path, kPlots));
    EXPECT_EQ(coretest::ReadBytes(path).find("<Block"), std::string::npos) << "stored encrypted";

    auto doc = SecureXmlFile::ReadRoot(path);
    ASSERT_NE(doc, nullptr);
    // A pugi node is a handle into its document, so doc has to outlive root, and edits made
    // through root change doc.
    pugi::xml_node root = doc->document_element();
    EXPECT_STREQ(root.name(), "BlockInfo");
    EXPECT_STREQ(root.child("Block0").child_value("BuildLv"), "3");

    ASSERT_TRUE(SecureXmlFile::SetChildValue(path, root, "Block1", "BuildLv", "5"));
    pugi::xml_document incoming;
    // This row leaves out BuildState on purpose. Replacing merges child by child: BlockId goes
    // from 0 to 9, while BuildState keeps the 1 it had.
    incoming.load_string("<Block0><BlockId>9</BlockId><BuildId>-1</BuildId><BuildLv>-1</BuildLv></Block0>");
    ASSERT_TRUE(SecureXmlFile::ReplaceRow(path, root, "Block0", incoming.document_element()));
    pugi::xml_document added;
    added.load_string("<Block2><BlockId>2</BlockId><BuildId>0</BuildId><BuildLv>0</BuildLv><BuildState>0</BuildState></Block2>");
    ASSERT_TRUE(SecureXmlFile::AddRow(path, root, added.document_element()));

    // Reading the file afresh shows that the edits reached the disk and not just the document in
    // memory.
    auto again = SecureXmlFile::ReadRoot(path);
    ASSERT_NE(again, nullptr);
    const pugi::xml_node r = again->document_element();
    EXPECT_STREQ(r.child("Block1").child_value("BuildLv"), "5");
    EXPECT_STREQ(r.child("Block0").child_value("BlockId"), "9");
    EXPECT_STREQ(r.child("Block0").child_value("BuildId"), "-1");
    EXPECT_STREQ(r.child("Block0").child_value("BuildState"), "1") << "a child the new row lacks keeps its text";
    EXPECT_STREQ(r.child("Block2").child_value("BlockId"), "2");
    // After three edits the memory copy and the file must still agree, since callers keep using
    // root without reading again.
    EXPECT_EQ(SecureXmlFile::ToText(r), SecureXmlFile::ToText(root));
    EXPECT_FALSE(fs::exists(path + ".tmp")) << "nothing left beside the file";

    // an edit naming a row that is not there changes nothing
    const std::string before = coretest::ReadBytes(path);
    EXPECT_FALSE(SecureXmlFile::SetChildValue(path, root, "Block7", "BuildLv", "1"));
    EXPECT_EQ(log.Count(LogLevel::Error, {path, "Block7"}), 1);
    EXPECT_EQ(coretest::ReadBytes(path), before);

    // CreateIfMissing never replaces an existing file
    EXPECT_TRUE(SecureXmlFile::CreateIfMissing(path, "<Other/>"));
    EXPECT_EQ(coretest::ReadBytes(path), before);
}

TEST_F(SecureXmlFileTest, FileWrittenByOpenSslReadsBack) {
    const std::string plain = dir.Write("plain.xml", kPlots);
    const std::string path = SecureXmlFile::PathFor("FromOpenSsl");
    // -K gives the key directly, so no password or salt is involved, and ECB needs no initial
    // vector. -A keeps the Base64 on one line, the form Encrypt produces. The quotes protect paths
    // that contain spaces.
    ASSERT_EQ(Run("openssl enc -aes-256-ecb -K " + OpenSslKey() + " -base64 -A -in '" + plain + "' -out '" + path + "'"), 0);
    auto doc = SecureXmlFile::ReadRoot(path);
    ASSERT_NE(doc, nullptr);
    EXPECT_STREQ(doc->document_element().child("Block0").child_value("BuildLv"), "3");
}

TEST_F(SecureXmlFileTest, FileWeWriteDecryptsWithOpenSsl) {
    const std::string path = SecureXmlFile::PathFor("ToOpenSsl");
    const std::string text = std::string(kPlots) + "<!-- 城市 -->";
    ASSERT_TRUE(SecureXmlFile::WriteText(text, path));
    const std::string out = dir.Path() + "/decrypted.xml";
    ASSERT_EQ(Run("openssl enc -d -aes-256-ecb -K " + OpenSslKey() + " -base64 -A -in '" + path + "' -out '" + out + "'"), 0);
    // Comparing whole files catches lost or added bytes at the end as well as wrongly encoded
    // non-ASCII text.
    EXPECT_EQ(coretest::ReadBytes(out), text);
}

struct DamageCase {
    const char* what;
    // A plain function pointer is enough because the lambdas in the table capture nothing.
    std::string (*damage)(const std::string& stored);
};

TEST_F(SecureXmlFileTest, DamagedFileRaisesNamedErrorAndStaysUntouched) {
    // The cuts differ in what they leave behind. Dropping 24 characters keeps complete groups of
    // 4, while dropping 3 breaks the last group. Halving rounds down to a group, so 300 characters
    // would give 150 and then 148.
    const DamageCase cases[] = {
        {"truncated by one block", [](const std::string& s) { return s.substr(0, s.size() - 24); }},
        {"truncated mid-character", [](const std::string& s) { return s.substr(0, s.size() - 3); }},
        {"cut in half", [](const std::string& s) { return s.substr(0, s.size() / 2 / 4 * 4); }},
        {"empty", [](const std::string&) { return std::string(); }},
        {"middle block altered",
         [](const std::string& s) {
             std::string t = s;
             // Swapping in 'A' or 'B' always changes the character but keeps the Base64 valid. ECB
             // decrypts each block on its own, so the end of the file still decrypts and the
             // damage must be noticed in the text itself.
             t[t.size() / 2] = t[t.size() / 2] == 'A' ? 'B' : 'A';
             return t;
         }},
        {"last block altered",
         [](const std::string& s) {
             std::string t = s;
             // The fifth character from the end lies just before the last group of 4, the one that
             // may hold '=', so this changes data and not the Base64 padding.
             t[t.size() - 5] = t[t.size() - 5] == 'A' ? 'B' : 'A';
             return t;
         }},
        {"not Base64", [](const std::string& s) { return "!!!!" + s.substr(4); }},
        {"plain XML", [](const std::string&) { return std::string(kPlots); }},
    };
    for (const auto& c : cases) {
        const std::string path = SecureXmlFile::PathFor("Damaged");
        // Each case starts from a freshly written good file, because the previous case left its
        // damage at the same path.
        ASSERT_TRUE(SecureXmlFile::WriteText(kPlots, path));
        const std::string damaged = c.damage(coretest::ReadBytes(path));
        // This is the same file as path, written as raw bytes so that nothing encrypts the damaged
        // text.
        dir.Write("data/Damaged.xml", damaged);
        try {
            SecureXmlFile::ReadRoot(path);
            ADD_FAILURE() << c.what << ": no error";
        } catch (const SecureXmlFile::Error& e) {
            // The message has to contain the path, or a player's log would not show which record
            // file is broken.
            EXPECT_NE(std::string(e.what()).find(path), std::string::npos) << c.what << ": " << e.what();
        }
        // A failed read must not repair, empty or delete the file.
        EXPECT_EQ(coretest::ReadBytes(path), damaged) << c.what;
    }
}

TEST_F(SecureXmlFileTest, WrongKeyRaisesNamedErrorAndStaysUntouched) {
    const std::string path = SecureXmlFile::PathFor("TaskInfoXML");
    ASSERT_TRUE(SecureXmlFile::WriteText(kPlots, path));
    const std::string stored = coretest::ReadBytes(path);
    // This key has 32 characters, so it is accepted as a key and is merely the wrong one for the
    // stored file. A key of the wrong length is a different failure, tested below.
    SaveStore::Set(SecureXmlFile::kKeySetting, "12345678901234567890123456789012");
    EXPECT_THROW(SecureXmlFile::ReadRoot(path), SecureXmlFile::Error);
    EXPECT_EQ(coretest::ReadBytes(path), stored);
    // the setting is the key: with it, the files we write read back
    const std::string other = SecureXmlFile::PathFor("OtherKey");
    ASSERT_TRUE(SecureXmlFile::WriteText(kPlots, other));
    EXPECT_NE(SecureXmlFile::ReadRoot(other), nullptr);
    // Removing the setting takes effect on the next read, so the key in use must follow the
    // setting and not stay at an earlier value.
    SaveStore::DeleteKey(SecureXmlFile::kKeySetting);
    EXPECT_NE(SecureXmlFile::ReadRoot(path), nullptr) << "the default key is back";
}

TEST_F(SecureXmlFileTest, BadKeySettingOrUnwritableFolderKeepsTheOldFile) {
    const std::string path = SecureXmlFile::PathFor("SkillXML");
    ASSERT_TRUE(SecureXmlFile::WriteText(kPlots, path));
    const std::string stored = coretest::ReadBytes(path);

    SaveStore::Set(SecureXmlFile::kKeySetting, "short-secret");
    // Encrypt throws on a bad key, whereas WriteText reports the same problem by returning false
    // and logging the path and the name of the setting.
    EXPECT_THROW(SecureXmlFile::Encrypt("x"), SecureXmlFile::Error);
    EXPECT_FALSE(SecureXmlFile::WriteText("<New/>", path));
    EXPECT_EQ(log.Count(LogLevel::Error, {path, "RecordFileKey"}), 1);
    EXPECT_EQ(log.All().find("short-secret"), std::string::npos) << "the key must never be logged";
    EXPECT_EQ(coretest::ReadBytes(path), stored);
    // The good key has to be back before the next part, so that the failure there comes from the
    // folder and not from the key.
    SaveStore::DeleteKey(SecureXmlFile::kKeySetting);

    // a folder that cannot be made (a file stands in its way)
    dir.Write("blocker", "x");
    EXPECT_FALSE(SecureXmlFile::WriteText(kPlots, dir.Path() + "/blocker/sub/File.xml"));
    EXPECT_EQ(log.Count(LogLevel::Error, {"blocker"}), 1);
}

// A file-size limit makes the disk "full" part way through the new file's bytes; it holds for
// every user, root included.
class FileSizeLimit {
public:
    // Lowers the limit for the whole process until the object is destroyed, so it should live only
    // around the write under test.
    explicit FileSizeLimit(rlim_t bytes) {
        // Writing past the limit raises SIGXFSZ, which ends the process by default. Ignoring it
        // first lets the write return an error instead.
        saved_ = signal(SIGXFSZ, SIG_IGN);  // a failed write, not the end of the program
        getrlimit(RLIMIT_FSIZE, &old_);
        rlimit limit = old_;
        // Only the soft limit is lowered. The hard limit stays, which lets the destructor raise
        // the soft one again without special rights.
        limit.rlim_cur = bytes;
        ok_ = setrlimit(RLIMIT_FSIZE, &limit) == 0;
    }
    ~FileSizeLimit() {
        // The limit is lifted before the signal handler returns, so no write can meet the low
        // limit while the signal is fatal again.
        setrlimit(RLIMIT_FSIZE, &old_);
        signal(SIGXFSZ, saved_);
    }
    // A copy would restore the old limit when it was destroyed, while the first object still
    // counted on the low one.
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;
    bool ok() const { return ok_; }

private:
    rlimit old_{};
    void (*saved_)(int) = SIG_DFL;
    bool ok_ = false;
};

TEST_F(SecureXmlFileTest, WriteThatFailsPartWayKeepsTheOldFileWhole) {
    const std::string path = SecureXmlFile::PathFor("BlockInfoXML");
    ASSERT_TRUE(SecureXmlFile::WriteText(kPlots, path));
    const std::string stored = coretest::ReadBytes(path);

    // A row takes at least 106 characters, so 400 rows come to more than 42,000 even before Base64
    // adds a third.
    std::string bigger = "<BlockInfo>\n";
    for (int i = 0; i < 400; ++i)
        bigger += "  <Block" + std::to_string(i) + "><BlockId>" + std::to_string(i) +
                  "</BlockId><BuildId>1</BuildId><BuildLv>7</BuildLv><BuildState>1</BuildState></Block" +
                  std::to_string(i) + ">\n";
    bigger += "</BlockInfo>\n";
    const rlim_t room = stored.size() + 100;  // more than the old file, far less than the new one
    // Guards the setup: if the new text ever shrank to fit the limit, the write would succeed and
    // the test would prove nothing.
    ASSERT_GT(SecureXmlFile::Encrypt(bigger).size(), 4 * room);
    {
        FileSizeLimit full(room);
        // Without this check, a limit that could not be set would look like a fault in WriteText.
        ASSERT_TRUE(full.ok());
        EXPECT_FALSE(SecureXmlFile::WriteText(bigger, path));
    }
    EXPECT_EQ(coretest::ReadBytes(path), stored) << "the old file must stay as it was";
    EXPECT_EQ(log.Count(LogLevel::Error, {path}), 1);
    // The folder is new for this test and holds one record file, so any other entry is a leftover
    // of the failed write.
    for (const auto& entry : fs::directory_iterator(fs::path(path).parent_path()))
        EXPECT_EQ(entry.path().string(), path) << "nothing is left beside the file";
    auto root = SecureXmlFile::ReadRoot(path);
    ASSERT_NE(root, nullptr);
    // ReadRoot returns the document, so its first child is the root element.
    EXPECT_EQ(std::string(root->first_child().name()), "BlockInfo");

    // With room again the same write goes through.
    EXPECT_TRUE(SecureXmlFile::WriteText(bigger, path));
    // The steps go from the document to BlockInfo, to Block0 and on to Block1. The document is a
    // temporary that lives to the end of this statement, long enough for the name that points into
    // it.
    EXPECT_EQ(SecureXmlFile::ReadRoot(path)->first_child().first_child().next_sibling().name(), std::string("Block1"));
}

}  // namespace
