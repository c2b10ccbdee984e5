// The profile lock of the browser build. The page keeps one tab per town itself (web/page.js
// asks the browser for the town's lock before it starts the game, and a second tab writes
// nothing), and node's scenario runner is one process on its own folder: the program inside
// always holds its folder, and there is nobody to hand a request to.
#include "platform/host/ProfileLock.h"

namespace borough {

namespace {

class TabProfileLock : public ProfileLock {
public:
    Claim Take(const std::string&) override { return Claim::Taken; }
    std::string Holder() const override { return "another tab"; }
    std::string Problem() const override { return ""; }
    bool Post(const std::string&, std::string&, std::string& error) override {
        error = "a page hands nothing over to another";
        return false;
    }
    bool Collected(const std::string&) override { return false; }
    bool Withdraw(const std::string&) override { return true; }
    std::vector<std::string> TakeRequests() override { return {}; }
};

}  // namespace

std::unique_ptr<ProfileLock> MakeProfileLock() { return std::make_unique<TabProfileLock>(); }

}  // namespace borough
