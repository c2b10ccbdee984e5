// The profile lock on this machine: one holder per folder (a second lock in the same process
// counts as another start), the holder named for the message, the lock gone with its holder,
// and requests handed over whole, once, oldest first, or taken back by their sender.
#include "platform/host/ProfileLock.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "../core/CoreTestSupport.h"

namespace {

using borough::MakeProfileLock;
using borough::ProfileLock;
namespace fs = std::filesystem;

std::string ReadFile(const fs::path& p) {
    std::ifstream in(p);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

std::vector<std::string> InboxNames(const fs::path& dir) {
    std::vector<std::string> names;
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(dir / ProfileLock::kInbox, ec))
        names.push_back(e.path().filename().string());
    return names;
}

class ProfileLockTest : public ::testing::Test {
protected:
    fs::path Dir() const { return dir.Path(); }
    coretest::TempDir dir;
};

TEST_F(ProfileLockTest, OneHolderAtATimeNamedByItsProcessAndFreedWhenItGoes) {
    auto first = MakeProfileLock();
    ASSERT_EQ(first->Take(dir.Path()), ProfileLock::Claim::Taken);
    EXPECT_EQ(ReadFile(Dir() / ProfileLock::kLockFile), std::to_string(getpid()) + "\nplatform_tests\n");
    auto second = MakeProfileLock();
    EXPECT_EQ(second->Take(dir.Path()), ProfileLock::Claim::HeldElsewhere);
    EXPECT_EQ(second->Holder(), "process " + std::to_string(getpid()) + " (platform_tests)");
    first.reset();
    EXPECT_EQ(second->Take(dir.Path()), ProfileLock::Claim::Taken) << "the lock goes with its holder; the file stays";
}

TEST_F(ProfileLockTest, ALockFileOfAGoneProcessOrWithGarbageBlocksNothing) {
    for (const char* left : {"999999\nborough-desktop\n", "", "not a pid"}) {
        SCOPED_TRACE(left);
        std::ofstream(Dir() / ProfileLock::kLockFile) << left;
        auto lock = MakeProfileLock();
        EXPECT_EQ(lock->Take(dir.Path()), ProfileLock::Claim::Taken);
    }
    auto holder = MakeProfileLock();
    ASSERT_EQ(holder->Take(dir.Path()), ProfileLock::Claim::Taken);
    std::ofstream(Dir() / ProfileLock::kLockFile) << "garbage";
    auto other = MakeProfileLock();
    EXPECT_EQ(other->Take(dir.Path()), ProfileLock::Claim::HeldElsewhere);
    EXPECT_EQ(other->Holder(), "another process") << "a holder it cannot tell is still a holder";
}

TEST_F(ProfileLockTest, RequestsReachTheHolderWholeOnceAndInOrder) {
    auto holder = MakeProfileLock();
    ASSERT_EQ(holder->Take(dir.Path()), ProfileLock::Claim::Taken);
    EXPECT_TRUE(holder->TakeRequests().empty()) << "no inbox yet";
    auto sender = MakeProfileLock();
    ASSERT_EQ(sender->Take(dir.Path()), ProfileLock::Claim::HeldElsewhere);
    std::string first, second, error;
    ASSERT_TRUE(sender->Post("show", first, error)) << error;
    ASSERT_TRUE(sender->Post("reminder 5_1", second, error)) << error;
    EXPECT_FALSE(sender->Collected(first));
    EXPECT_EQ(holder->TakeRequests(), (std::vector<std::string>{"show", "reminder 5_1"}));
    EXPECT_TRUE(sender->Collected(first));
    EXPECT_TRUE(sender->Collected(second));
    EXPECT_FALSE(sender->Withdraw(first)) << "taken: it cannot be taken back";
    EXPECT_TRUE(holder->TakeRequests().empty()) << "each is handed out once";
    EXPECT_TRUE(InboxNames(Dir()).empty());

    std::string late;
    ASSERT_TRUE(sender->Post("show", late, error));
    EXPECT_TRUE(sender->Withdraw(late)) << "a sender that gives up takes its request back";
    EXPECT_TRUE(holder->TakeRequests().empty());
}

TEST_F(ProfileLockTest, LeftoversOfDeadStartsAreCleared) {
    const fs::path inbox = Dir() / ProfileLock::kInbox;
    fs::create_directories(inbox);
    const auto old = fs::file_time_type::clock::now() - std::chrono::minutes(5);
    struct Left {
        const char* name;
        bool old;
        bool stays;
    };
    const Left lefts[] = {
        {"1-1-0.taken", false, false},   // claimed by a holder that died before reading it
        {"1-2-0.part", true, false},     // a sender died while writing it
        {"1-3-0.part", false, true},     // a sender writing it now
        {"1-4-0.request", true, false},  // its sender died waiting: nobody wants the answer
    };
    for (const Left& l : lefts) {
        std::ofstream(inbox / l.name) << "show";
        if (l.old) fs::last_write_time(inbox / l.name, old);
    }
    auto holder = MakeProfileLock();
    ASSERT_EQ(holder->Take(dir.Path()), ProfileLock::Claim::Taken);
    EXPECT_TRUE(holder->TakeRequests().empty()) << "an old request is dropped, not carried out";
    EXPECT_EQ(InboxNames(Dir()), std::vector<std::string>{"1-3-0.part"});
}

}  // namespace
