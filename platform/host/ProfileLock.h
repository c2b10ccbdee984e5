#pragma once
// One game per profile folder. The game takes the folder's lock before it opens the save and
// holds it until it ends; the system drops it when the process dies, so a lock left by a
// killed game never blocks a start. A second start finds the folder taken and may hand its
// request (one line of text) to the game holding it: the request goes into the folder's inbox
// and the holder takes it from there within a frame or a few.
//
// Each build brings its own: on this machine a lock file (MakeProfileLock in
// FlockProfileLock.cpp); in a browser the page keeps one tab per town itself, so the program
// inside it always holds its folder (platform/web).
#include <memory>
#include <string>
#include <vector>

namespace borough {

class ProfileLock {
public:
    enum class Claim {
        Taken,          // this process holds the folder now
        HeldElsewhere,  // another running game holds it (Holder() says which)
        Unavailable,    // no lock can be had here (Problem() says why); the start goes on unguarded
    };
    static constexpr const char* kLockFile = "game.lock";
    static constexpr const char* kInbox = "inbox";

    virtual ~ProfileLock() = default;
    virtual Claim Take(const std::string& folder) = 0;
    /// The process holding the folder after HeldElsewhere ("process 1234 (borough-desktop)",
    /// or "another process" when it cannot be told).
    virtual std::string Holder() const = 0;
    virtual std::string Problem() const = 0;

    // A second start: hands a request over to the holder.
    /// Puts `request` into the inbox whole (never half-written); its ticket for the calls below.
    virtual bool Post(const std::string& request, std::string& ticket, std::string& error) = 0;
    /// The holder has taken the request.
    virtual bool Collected(const std::string& ticket) = 0;
    /// Takes the request back; false when the holder took it first (it was handed over).
    virtual bool Withdraw(const std::string& ticket) = 0;

    // The holder.
    /// The requests posted since the last call, oldest first; each is handed out once.
    virtual std::vector<std::string> TakeRequests() = 0;
};

std::unique_ptr<ProfileLock> MakeProfileLock();

}  // namespace borough
