#pragma once
// Shared by the fuzz targets: the machine's platform (files, cipher, clock), a quiet log, and a
// profile folder of the process's own in memory-backed storage when there is one.
#include <stdlib.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Application.h"
#include "engine/Log.h"
#include "platform/host/HostPlatform.h"

namespace fuzz {

/// Installs the platform, silences the log (the sink still sees every line) and makes the
/// process's scratch folder; returns it.
inline const std::string& Setup() {
    // Never destroyed: the clean-up at exit still needs it.
    static const std::string& dir = *new std::string([] {
        borough::InstallHostPlatform();
        eng::Log::SetStderrLevel(static_cast<eng::LogLevel>(99));  // above every level
        eng::Log::SetSink([](eng::LogLevel, std::string_view msg) {
            // Every line the log writes is one line of bounded length, whatever the input.
            if (msg.size() > eng::Log::kMaxLineBytes + 64 || msg.find('\n') != std::string_view::npos) __builtin_trap();
        });
        const std::filesystem::path base =
            std::filesystem::is_directory("/dev/shm") ? "/dev/shm" : std::filesystem::temp_directory_path();
        std::string tmpl = (base / "borough-fuzz-XXXXXX").string();
        if (!mkdtemp(tmpl.data())) __builtin_trap();
        std::atexit([] {
            std::error_code ec;
            std::filesystem::remove_all(Setup(), ec);
        });
        return tmpl;
    }());
    return dir;
}

/// A fresh empty folder `name` under the scratch folder.
inline std::string FreshFolder(const std::string& name) {
    const std::string path = Setup() + "/" + name;
    std::error_code ec;
    std::filesystem::remove_all(path, ec);
    std::filesystem::create_directories(path, ec);
    return path;
}

inline void WriteFile(const std::string& path, std::string_view bytes) {
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::ofstream(path, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

/// `data` cut at every occurrence of `separator`.
inline std::vector<std::string_view> Split(std::string_view data, std::string_view separator) {
    std::vector<std::string_view> parts;
    for (;;) {
        const size_t at = data.find(separator);
        parts.push_back(data.substr(0, at));
        if (at == std::string_view::npos) return parts;
        data.remove_prefix(at + separator.size());
    }
}

}  // namespace fuzz
