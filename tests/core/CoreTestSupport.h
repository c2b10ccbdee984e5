#pragma once
// Helpers shared by the core data tests: a log recorder and a temporary folder.
#include "core/ConfigTables.h"
#include "core/RecordFile.h"
#include "core/SaveStore.h"
#include "engine/Application.h"
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <mutex>
#include <sstream>
#include <string>
#include <vector>

#include "engine/Log.h"

namespace coretest {

/// Records every log line while it lives.
class LogCapture {
public:
    struct Line {
        eng::LogLevel level;
        std::string text;
    };
    LogCapture() {
        eng::Log::SetSink([this](eng::LogLevel level, std::string_view msg) {
            std::lock_guard lock(mutex_);
            lines_.push_back({level, std::string(msg)});
        });
    }
    ~LogCapture() { eng::Log::SetSink(nullptr); }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    std::vector<Line> Lines(eng::LogLevel level) const {
        std::lock_guard lock(mutex_);
        std::vector<Line> out;
        for (const auto& l : lines_)
            if (l.level == level) out.push_back(l);
        return out;
    }
    /// Number of lines of `level` that contain every one of `pieces`.
    int Count(eng::LogLevel level, std::initializer_list<std::string> pieces) const {
        int n = 0;
        for (const auto& l : Lines(level)) {
            bool all = true;
            for (const auto& p : pieces) all = all && l.text.find(p) != std::string::npos;
            n += all ? 1 : 0;
        }
        return n;
    }
    /// Every line recorded, joined.
    std::string All() const {
        std::lock_guard lock(mutex_);
        std::string out;
        for (const auto& l : lines_) out += l.text + "\n";
        return out;
    }
    void Clear() {
        std::lock_guard lock(mutex_);
        lines_.clear();
    }

private:
    mutable std::mutex mutex_;
    std::vector<Line> lines_;
};

/// A fresh folder under the system temp folder, removed with its contents at the end.
class TempDir {
public:
    TempDir() {
        std::string tmpl = (std::filesystem::temp_directory_path() / "borough-core-XXXXXX").string();
        path_ = mkdtemp(tmpl.data());
    }
    ~TempDir() {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const std::string& Path() const { return path_; }
    /// Writes `text` to Path()/relative, creating folders.
    std::string Write(const std::string& relative, const std::string& text) const {
        const auto p = std::filesystem::path(path_) / relative;
        std::filesystem::create_directories(p.parent_path());
        std::ofstream(p, std::ios::binary) << text;
        return p.string();
    }

private:
    std::string path_;
};

/// While alive: `profile` is the game's data folder and `assets` its assets folder, the tables
/// are read afresh and no record file is open; the previous folders come back afterwards.
class ProfileScope {
public:
    ProfileScope(const std::string& profile, const std::string& assets)
        : savedProfile_(eng::Application::PersistentDataPath()), savedAssets_(eng::Application::AssetsPath()) {
        eng::Application::SetPersistentDataPath(profile);
        eng::Application::SetAssetsPath(assets);
        ConfigTables::ClearCache();
        RecordFile::CloseAll();
    }
    ~ProfileScope() {
        RecordFile::CloseAll();
        SaveStore::Bind(nullptr);
        ConfigTables::ClearCache();
        eng::Application::SetAssetsPath(savedAssets_);
        eng::Application::SetPersistentDataPath(savedProfile_);
    }
    ProfileScope(const ProfileScope&) = delete;
    ProfileScope& operator=(const ProfileScope&) = delete;

private:
    std::string savedProfile_, savedAssets_;
};

inline std::string ReadBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

}  // namespace coretest
