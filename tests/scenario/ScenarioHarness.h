#pragma once
#include <cmath>
// Shared helpers of the scenario tests: run the built game headless on a script in a fresh
// profile folder and read the JSON dumps it prints (a tiny reader, enough for our dumps).
#include <gtest/gtest.h>
#include <time.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "core/ConfigTables.h"
#include "engine/Application.h"

namespace scenario {

/// A parsed JSON value.
struct Json {
    enum class Kind { Null, Bool, Number, String, Array, Object } kind = Kind::Null;
    bool b = false;
    double num = 0;
    std::string str;
    std::vector<Json> items;
    std::map<std::string, Json> fields;

    bool Has(const std::string& k) const { return kind == Kind::Object && fields.count(k) > 0; }
    /// The field `k` ("a.b.c" walks objects); a Null value when missing.
    const Json& operator[](const std::string& path) const {
        static const Json kNull;
        const Json* cur = this;
        size_t start = 0;
        while (start <= path.size()) {
            size_t dot = path.find('.', start);
            std::string key = path.substr(start, dot == std::string::npos ? std::string::npos : dot - start);
            auto it = cur->fields.find(key);
            if (cur->kind != Kind::Object || it == cur->fields.end()) return kNull;
            cur = &it->second;
            if (dot == std::string::npos) break;
            start = dot + 1;
        }
        return *cur;
    }
    const Json& at(size_t i) const { return items.at(i); }
    bool isNull() const { return kind == Kind::Null; }
};

class JsonReader {
public:
    explicit JsonReader(const std::string& s) : s_(s) {}
    bool Parse(Json& out) {
        bool ok = Value(out);
        Ws();
        return ok && i_ == s_.size();
    }

private:
    void Ws() {
        while (i_ < s_.size() && (s_[i_] == ' ' || s_[i_] == '\n' || s_[i_] == '\r' || s_[i_] == '\t')) ++i_;
    }
    bool Lit(const char* w) {
        size_t n = std::char_traits<char>::length(w);
        if (s_.compare(i_, n, w) != 0) return false;
        i_ += n;
        return true;
    }
    bool Str(std::string& out) {
        if (s_[i_] != '"') return false;
        ++i_;
        while (i_ < s_.size() && s_[i_] != '"') {
            char c = s_[i_++];
            if (c == '\\' && i_ < s_.size()) {
                char e = s_[i_++];
                switch (e) {
                    case 'n': out += '\n'; break;
                    case 't': out += '\t'; break;
                    case 'r': out += '\r'; break;
                    case 'u': out += '?'; i_ += 4; break;
                    default: out += e;
                }
            } else {
                out += c;
            }
        }
        if (i_ >= s_.size()) return false;
        ++i_;
        return true;
    }
    bool Value(Json& v) {
        Ws();
        if (i_ >= s_.size()) return false;
        char c = s_[i_];
        if (c == '{') {
            v.kind = Json::Kind::Object;
            ++i_;
            Ws();
            if (s_[i_] == '}') { ++i_; return true; }
            for (;;) {
                Ws();
                std::string k;
                if (!Str(k)) return false;
                Ws();
                if (s_[i_++] != ':') return false;
                if (!Value(v.fields[k])) return false;
                Ws();
                if (s_[i_] == ',') { ++i_; continue; }
                if (s_[i_] == '}') { ++i_; return true; }
                return false;
            }
        }
        if (c == '[') {
            v.kind = Json::Kind::Array;
            ++i_;
            Ws();
            if (s_[i_] == ']') { ++i_; return true; }
            for (;;) {
                v.items.emplace_back();
                if (!Value(v.items.back())) return false;
                Ws();
                if (s_[i_] == ',') { ++i_; continue; }
                if (s_[i_] == ']') { ++i_; return true; }
                return false;
            }
        }
        if (c == '"') { v.kind = Json::Kind::String; return Str(v.str); }
        if (Lit("true")) { v.kind = Json::Kind::Bool; v.b = true; return true; }
        if (Lit("false")) { v.kind = Json::Kind::Bool; return true; }
        if (Lit("null")) return true;
        char* end = nullptr;
        v.num = std::strtod(s_.c_str() + i_, &end);
        if (end == s_.c_str() + i_) return false;
        v.kind = Json::Kind::Number;
        i_ = static_cast<size_t>(end - s_.c_str());
        return true;
    }
    const std::string& s_;
    size_t i_ = 0;
};

struct RunResult {
    int status = -1;
    std::vector<Json> dumps;
    std::string output;  // stdout and stderr together
};

/// A fresh profile folder for one test, removed at the end.
class Profile {
public:
    Profile() {
        std::random_device rd;
        dir_ = std::filesystem::temp_directory_path() / ("borough-scenario-" + std::to_string(rd()) + std::to_string(rd()));
        std::filesystem::create_directories(dir_);
    }
    ~Profile() {
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }
    const std::filesystem::path& dir() const { return dir_; }

private:
    std::filesystem::path dir_;
};

/// Runs `script` headless in `profile`; every line of stdout that starts with "{" is a dump.
inline RunResult RunScript(const Profile& profile, const std::string& script) {
    static int counter = 0;
    auto path = profile.dir() / ("script" + std::to_string(++counter) + ".txt");
    std::ofstream(path) << script;
    std::string cmd = std::string("\"") + BOROUGH_BINARY + "\" --headless --script \"" + path.string() +
                      "\" --data-dir \"" + profile.dir().string() + "\" 2>&1";
    RunResult r;
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(cmd.c_str(), "r"), pclose);
    if (!pipe) return r;
    char buf[4096];
    std::string all;
    while (size_t n = fread(buf, 1, sizeof buf, pipe.get())) all.append(buf, n);
    int st = pclose(pipe.release());
    r.status = WIFEXITED(st) ? WEXITSTATUS(st) : -1;
    r.output = all;
    size_t pos = 0;
    while (pos < all.size()) {
        size_t nl = all.find('\n', pos);
        std::string line = all.substr(pos, nl == std::string::npos ? std::string::npos : nl - pos);
        pos = nl == std::string::npos ? all.size() : nl + 1;
        if (line.empty() || line[0] != '{') continue;
        Json j;
        if (JsonReader(line).Parse(j)) r.dumps.push_back(std::move(j));
        else ADD_FAILURE() << "unreadable dump: " << line;
    }
    return r;
}

/// Script prologue: skips the first-run tutorial (it holds back gift boxes) and lets the
/// launcher hand over to the main scene.
inline const char* kStart = "set NewPlayer 1\nrestart\nframes 5\n";

/// A dumped amount {"m","e"} as a plain number (one exponent step is x1000).
/// The scenario line that presses the quick-buy button.
inline const char* kBuy = "press showBuild/GetBuildByCoin\n";
/// The scenario lines that close the congratulation window a reward opens, and put off the
/// rating dialog its closing asks for (while the player has not said never).
inline const char* kCloseCongratulation =
    "press congratulationView/CloseCallBack\nframes 2\npress SystemRatingDialog/SysLater\nframes 2\n";

/// Whether the window root `field` is shown in a dump.
inline bool WindowShown(const Json& dump, const std::string& field) {
    for (const Json& w : dump["windows"].items)
        if (w.str == field) return true;
    return false;
}

inline double Amount(const Json& v) { return v["m"].num * std::pow(1000.0, v["e"].num); }

/// A number cell of the shipped tables, read here and not through the running game, so a test
/// holds the game to the table (a missing cell fails the test).
inline double TableNumber(const std::string& table, const std::string& row, const std::string& column) {
    eng::Application::SetAssetsPath(BOROUGH_SOURCE_DIR "/assets");
    const double v = ConfigTables::RowDouble(table, row, column, std::nan(""));
    EXPECT_FALSE(std::isnan(v)) << "no number in table " << table << ", row " << row << ", column " << column;
    return v;
}

/// Sets the time zone of this process and of the game RunScript starts, while the object lives.
class TimeZone {
public:
    explicit TimeZone(const char* zone) {
        if (const char* was = std::getenv("TZ")) saved_ = was;
        setenv("TZ", zone, 1);
        tzset();
    }
    ~TimeZone() {
        if (saved_) setenv("TZ", saved_->c_str(), 1);
        else unsetenv("TZ");
        tzset();
    }
    TimeZone(const TimeZone&) = delete;
    TimeZone& operator=(const TimeZone&) = delete;

private:
    std::optional<std::string> saved_;
};

}  // namespace scenario
