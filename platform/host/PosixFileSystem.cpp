/*
 * Gives the engine its file operations on a POSIX system, reporting failures through return values
 * and problem texts. Replace is the careful path: it writes a temporary file beside the target,
 * syncs it if asked, then renames it over the target, so a reader finds either the old content or
 * the new.
 */
#include "platform/host/PosixFileSystem.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace fs = std::filesystem;

namespace borough {
namespace {

bool WriteAll(int fd, const std::string& data) {
    size_t done = 0;
    while (done < data.size()) {
        // write may take only part of the data or be interrupted by a signal, so the loop goes on
        // from `done`.
        const ssize_t w = ::write(fd, data.data() + done, data.size() - done);
        if (w < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        done += static_cast<size_t>(w);
    }
    return true;
}

}  // namespace

std::optional<std::string> PosixFileSystem::Read(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream ss;
    // An empty file gives an empty string, not nullopt.
    ss << in.rdbuf();
    if (in.bad()) return std::nullopt;
    return ss.str();
}

bool PosixFileSystem::Replace(const std::string& path, const std::string& data, bool durable, std::string& problem) {
    const fs::path parent = fs::path(path).parent_path();
    if (!parent.empty() && !MakeDirectories(parent.string(), problem)) return false;
    // Kept in the target's folder because rename works only within one file system. The name is
    // fixed, so writers of the same path must not overlap.
    const std::string tmp = path + ".tmp";
    const int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        problem = "cannot create " + tmp + ": " + std::strerror(errno);
        return false;
    }
    // The data must reach the disk before the rename, or a power cut could leave the new name on
    // missing content.
    bool ok = WriteAll(fd, data) && (!durable || ::fsync(fd) == 0);
    if (!ok) problem = "cannot write " + tmp + ": " + std::strerror(errno);
    // close can report a late write error; an earlier problem text is kept.
    if (::close(fd) != 0 && ok) {
        ok = false;
        problem = "cannot write " + tmp + ": " + std::strerror(errno);
    }
    if (ok && ::rename(tmp.c_str(), path.c_str()) != 0) {
        ok = false;
        problem = "cannot replace " + path + ": " + std::strerror(errno);
    }
    if (!ok) {
        ::unlink(tmp.c_str());
        return false;
    }
    if (!durable) return true;
    // Make the rename itself durable.
    const int dfd = ::open(parent.empty() ? "." : parent.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    // The new file is already in place, so the folder sync does not affect the result.
    if (dfd >= 0) {
        ::fsync(dfd);
        ::close(dfd);
    }
    return true;
}

bool PosixFileSystem::Exists(const std::string& path) {
    std::error_code ec;
    // An error while looking counts as not existing.
    return fs::exists(path, ec);
}

bool PosixFileSystem::MakeDirectories(const std::string& path, std::string& problem) {
    std::error_code ec;
    // Returns false for a folder that already exists, so only `ec` tells failure.
    fs::create_directories(path, ec);
    if (ec) problem = "cannot create folder " + path + ": " + ec.message();
    return !ec;
}

bool PosixFileSystem::Rename(const std::string& from, const std::string& to, std::string& problem) {
    std::error_code ec;
    // Replaces an existing file at `to`.
    fs::rename(from, to, ec);
    if (ec) problem = "cannot move " + from + " to " + to + ": " + ec.message();
    return !ec;
}

bool PosixFileSystem::Copy(const std::string& from, const std::string& to, std::string& problem) {
    std::error_code ec;
    fs::copy_file(from, to, fs::copy_options::overwrite_existing, ec);
    if (ec) problem = "cannot copy " + from + " to " + to + ": " + ec.message();
    return !ec;
}

void PosixFileSystem::RemoveAll(const std::string& path) {
    std::error_code ec;
    fs::remove_all(path, ec);
}

std::vector<eng::FileSystem::Entry> PosixFileSystem::List(const std::string& folder) {
    std::vector<Entry> out;
    std::error_code ec;
    // A folder that cannot be opened gives an empty list.
    for (const fs::directory_entry& e : fs::directory_iterator(folder, ec))
        out.push_back({e.path().filename().string(), e.is_directory(ec)});
    // Directory order is arbitrary; sorting by bytes makes it repeatable, with "B" before "a".
    std::sort(out.begin(), out.end(), [](const Entry& a, const Entry& b) { return a.name < b.name; });
    return out;
}

}  // namespace borough
