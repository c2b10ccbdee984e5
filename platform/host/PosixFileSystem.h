#pragma once
// Files on this machine: std::filesystem for folders, POSIX calls for the atomic replacement
// (write beside, optionally fsync, rename, fsync of the folder).
#include "engine/Platform.h"

namespace borough {

class PosixFileSystem : public eng::FileSystem {
public:
    std::optional<std::string> Read(const std::string& path) override;
    bool Replace(const std::string& path, const std::string& data, bool durable, std::string& problem) override;
    bool Exists(const std::string& path) override;
    bool MakeDirectories(const std::string& path, std::string& problem) override;
    bool Rename(const std::string& from, const std::string& to, std::string& problem) override;
    bool Copy(const std::string& from, const std::string& to, std::string& problem) override;
    void RemoveAll(const std::string& path) override;
    std::vector<Entry> List(const std::string& folder) override;
};

}  // namespace borough
