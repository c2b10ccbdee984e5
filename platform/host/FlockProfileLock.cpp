// The profile lock on this machine: flock on <profile>/game.lock, which also names the holder
// (its pid and program) for the message a second start gives. The inbox is a folder of
// request files: each is written beside its final name and renamed into place, so the holder
// never reads half of one; the holder claims one by renaming it again, so that exactly one
// of "the holder took it" and "the sender took it back" happens.
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/Log.h"
#include "platform/host/ProfileLock.h"

namespace borough {

namespace fs = std::filesystem;

namespace {

constexpr const char* kRequestSuffix = ".request";
constexpr const char* kTakenSuffix = ".taken";
constexpr const char* kPartSuffix = ".part";
// A request this old was left by a start that died while it waited: nobody waits for it.
constexpr std::time_t kStaleSeconds = 30;
constexpr std::streamsize kMaxRequest = 4096;

std::string ProgramName() {
    std::ifstream in("/proc/self/comm");
    std::string name;
    std::getline(in, name);
    return name;
}

bool EndsWith(const std::string& s, const char* suffix) {
    const size_t n = std::strlen(suffix);
    return s.size() >= n && s.compare(s.size() - n, n, suffix) == 0;
}

class FlockProfileLock : public ProfileLock {
public:
    ~FlockProfileLock() override {
        if (fd_ >= 0) ::close(fd_);  // the lock goes with the descriptor
    }

    Claim Take(const std::string& folder) override {
        folder_ = folder;
        const std::string path = (fs::path(folder) / kLockFile).string();
        // O_CLOEXEC: the programs the game starts (the reminder's helper) must not hold it on.
        int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
        bool writable = fd >= 0;
        if (fd < 0) fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);  // a read-only profile
        if (fd < 0) {
            problem_ = "cannot open the lock file " + path + ": " + std::strerror(errno);
            return Claim::Unavailable;
        }
        if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
            const int err = errno;
            if (err == EWOULDBLOCK) {
                holder_ = ReadHolder(fd);
                ::close(fd);
                return Claim::HeldElsewhere;
            }
            ::close(fd);
            problem_ = "cannot lock " + path + ": " + std::strerror(err);
            return Claim::Unavailable;
        }
        fd_ = fd;
        if (writable) {
            const std::string text = std::to_string(::getpid()) + "\n" + ProgramName() + "\n";
            if (::ftruncate(fd_, 0) != 0 ||
                ::pwrite(fd_, text.data(), text.size(), 0) != static_cast<ssize_t>(text.size()))
                eng::Log::Warning("profile lock: cannot write the holder into " + path);
        }
        ClearLeftovers();
        return Claim::Taken;
    }

    std::string Holder() const override { return holder_; }
    std::string Problem() const override { return problem_; }

    bool Post(const std::string& request, std::string& ticket, std::string& error) override {
        const fs::path inbox = fs::path(folder_) / kInbox;
        std::error_code ec;
        fs::create_directory(inbox, ec);
        static std::atomic<int> serial{0};
        const auto now = std::chrono::system_clock::now().time_since_epoch();
        ticket = std::to_string(std::chrono::duration_cast<std::chrono::microseconds>(now).count()) + "-" +
                 std::to_string(::getpid()) + "-" + std::to_string(serial++);
        const fs::path part = inbox / (ticket + kPartSuffix), final = inbox / (ticket + kRequestSuffix);
        {
            std::ofstream out(part, std::ios::binary | std::ios::trunc);
            out << request;
            out.close();
            if (!out) {
                fs::remove(part, ec);
                error = "cannot write into " + inbox.string();
                return false;
            }
        }
        fs::rename(part, final, ec);
        if (ec) {
            fs::remove(part, ec);
            error = "cannot write into " + inbox.string() + ": " + ec.message();
            return false;
        }
        return true;
    }

    bool Collected(const std::string& ticket) override {
        std::error_code ec;
        return !fs::exists(fs::path(folder_) / kInbox / (ticket + kRequestSuffix), ec) && !ec;
    }

    bool Withdraw(const std::string& ticket) override {
        const std::string path = (fs::path(folder_) / kInbox / (ticket + kRequestSuffix)).string();
        return ::unlink(path.c_str()) == 0;
    }

    std::vector<std::string> TakeRequests() override {
        std::vector<std::string> requests;
        if (fd_ < 0) return requests;
        const fs::path inbox = fs::path(folder_) / kInbox;
        std::error_code ec;
        std::vector<std::string> names;
        for (fs::directory_iterator it(inbox, ec), end; !ec && it != end; it.increment(ec)) {
            const std::string name = it->path().filename().string();
            if (EndsWith(name, kRequestSuffix)) names.push_back(name);
        }
        std::sort(names.begin(), names.end());  // the ticket starts with the time it was posted
        const std::time_t now = std::time(nullptr);
        for (const std::string& name : names) {
            const fs::path path = inbox / name;
            const fs::path taken = inbox / (name.substr(0, name.size() - std::strlen(kRequestSuffix)) + kTakenSuffix);
            struct stat st {};
            if (::stat(path.c_str(), &st) == 0 && st.st_mtime + kStaleSeconds < now) {
                fs::remove(path, ec);
                eng::Log::Info("profile lock: dropped the old request " + path.string());
                continue;
            }
            if (::rename(path.c_str(), taken.c_str()) != 0) continue;  // its sender took it back
            std::ifstream in(taken, std::ios::binary);
            std::string text(static_cast<size_t>(kMaxRequest), '\0');
            in.read(text.data(), kMaxRequest);
            text.resize(static_cast<size_t>(in.gcount()));
            in.close();
            fs::remove(taken, ec);
            requests.push_back(std::move(text));
        }
        return requests;
    }

private:
    static std::string ReadHolder(int fd) {
        char buf[256] = {};
        const ssize_t n = ::pread(fd, buf, sizeof buf - 1, 0);
        std::istringstream in(std::string(buf, n > 0 ? static_cast<size_t>(n) : 0));
        long pid = 0;
        std::string program;
        if (!(in >> pid) || pid <= 0) return "another process";
        in >> program;
        return "process " + std::to_string(pid) + (program.empty() ? "" : " (" + program + ")");
    }

    // Requests claimed by a holder that died before it read them (this process holds the
    // folder now: nobody else will), and old halves of ones whose sender died while writing.
    void ClearLeftovers() {
        const fs::path inbox = fs::path(folder_) / kInbox;
        std::error_code ec;
        std::vector<fs::path> old;
        const std::time_t now = std::time(nullptr);
        for (fs::directory_iterator it(inbox, ec), end; !ec && it != end; it.increment(ec)) {
            const std::string name = it->path().filename().string();
            struct stat st {};
            const bool stale = ::stat(it->path().c_str(), &st) == 0 && st.st_mtime + kStaleSeconds < now;
            if (EndsWith(name, kTakenSuffix) || (EndsWith(name, kPartSuffix) && stale)) old.push_back(it->path());
        }
        for (const fs::path& p : old) fs::remove(p, ec);
    }

    std::string folder_;
    int fd_ = -1;
    std::string holder_;
    std::string problem_;
};

}  // namespace

std::unique_ptr<ProfileLock> MakeProfileLock() { return std::make_unique<FlockProfileLock>(); }

}  // namespace borough
