#include "core/Localization.h"

#include <pugixml.hpp>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

#include "core/SaveStore.h"
#include "engine/Application.h"
#include "engine/Log.h"

namespace {

using Texts = std::map<std::string, std::string>;

struct State {
    bool chosen = false;
    std::string language;
    Texts current;  // the chosen language (empty when it is English)
    Texts english;
    std::set<std::string> reported;  // keys already logged as missing
};

State& S() {
    static State s;
    return s;
}

int LineOf(const std::string& text, ptrdiff_t offset) {
    const auto end = text.begin() + std::clamp<ptrdiff_t>(offset, 0, static_cast<ptrdiff_t>(text.size()));
    return 1 + static_cast<int>(std::count(text.begin(), end, '\n'));
}

std::string Unescape(std::string s) {
    size_t pos = 0;
    while ((pos = s.find("\\n", pos)) != std::string::npos) {
        s.replace(pos, 2, "\n");
        ++pos;
    }
    return s;
}

// Reads the language file of `code` into `out`; false (logged at `missingLevel`) when absent,
// false (error) when malformed.
bool LoadFile(const std::string& code, Texts& out, eng::LogLevel missingLevel) {
    out.clear();
    const std::string path = Localization::FilePath(code);
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        eng::Log::Write(missingLevel, "language '" + code + "': no text file " + path);
        return false;
    }
    std::ostringstream ss;
    ss << in.rdbuf();
    const std::string text = ss.str();
    pugi::xml_document doc;
    const auto result = doc.load_buffer(text.data(), text.size());
    if (!result) {
        eng::Log::Error("language '" + code + "': cannot parse " + path + " at offset " +
                        std::to_string(result.offset) + " (line " + std::to_string(LineOf(text, result.offset)) +
                        "): " + result.description());
        return false;
    }
    const pugi::xml_node root = doc.document_element();
    if (std::string_view(root.name()) != "Localize") {
        eng::Log::Error("language '" + code + "': " + path + " has <" + root.name() + "> as its document element, expected <Localize>");
        return false;
    }
    if (const auto lang = root.attribute("lang"); lang && code != lang.value())
        eng::Log::Warning("language '" + code + "': " + path + " says lang=\"" + lang.value() + "\"");
    for (const pugi::xml_node node : root.children("Text")) {
        // The line is counted only for a message: counting it for every entry read the file
        // once per entry.
        const auto where = [&] { return path + " line " + std::to_string(LineOf(text, node.offset_debug())); };
        const std::string key = node.attribute("key").value();
        if (key.empty()) {
            eng::Log::Warning("language '" + code + "': a <Text> without key at " + where() + " is skipped");
            continue;
        }
        if (!out.emplace(key, Unescape(node.child_value())).second)
            eng::Log::Warning("language '" + code + "': key '" + key + "' given twice (" + where() + "); the first is used");
    }
    return true;
}

void EnsureChosen() {
    if (!S().chosen) Localization::Init();
}

const std::string* Lookup(const std::string& key) {
    EnsureChosen();
    const auto& s = S();
    if (auto it = s.current.find(key); it != s.current.end()) return &it->second;
    if (auto it = s.english.find(key); it != s.english.end()) return &it->second;
    return nullptr;
}

}  // namespace

std::string Localization::NormaliseCode(const std::string& code) {
    std::string c;
    for (char ch : code) {
        if (ch == '_' || ch == '-' || ch == '.' || ch == '@') break;
        c += static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    }
    if (c.empty() || c == "c" || c == "posix") return "en";
    return c;
}

std::string Localization::SystemLanguage() {
    for (const char* var : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* v = std::getenv(var);
        if (v && *v) return NormaliseCode(v) == "zh" ? "zh" : "en";
    }
    return "en";
}

std::string Localization::FilePath(const std::string& code) {
    return eng::Application::AssetsPath() + "/language/" + code + ".xml";
}

void Localization::Init(const std::string& cliLang) {
    std::string code = cliLang;
    if (code.empty()) code = SaveStore::GetString("Language");
    if (code.empty()) code = SystemLanguage();
    SetLanguage(code);
}

bool Localization::SetLanguage(const std::string& code) {
    auto& s = S();
    s.chosen = true;
    const std::string c = NormaliseCode(code);
    LoadFile("en", s.english, eng::LogLevel::Error);
    s.current.clear();
    if (c == "en") {
        s.language = "en";
        return !s.english.empty();
    }
    if (LoadFile(c, s.current, eng::LogLevel::Warning)) {
        s.language = c;
        return true;
    }
    eng::Log::Warning("language '" + c + "' is not available; using English");
    s.language = "en";
    return false;
}

const std::string& Localization::Language() {
    EnsureChosen();
    return S().language;
}

std::string Localization::Get(const std::string& key) {
    if (const std::string* text = Lookup(key)) return *text;
    if (S().reported.insert(key).second)
        eng::Log::Warning("text key '" + key + "' is missing in language '" + S().language + "' and in English");
    return key;
}

bool Localization::Has(const std::string& key) { return Lookup(key) != nullptr; }

std::string Localization::FormatText(const std::string& pattern, const std::vector<std::string>& args) {
    std::string out;
    out.reserve(pattern.size());
    size_t i = 0;
    while (i < pattern.size()) {
        if (pattern[i] == '{') {
            const size_t close = pattern.find('}', i + 1);
            if (close != std::string::npos && close > i + 1) {
                size_t index = 0;
                const char* first = pattern.data() + i + 1;
                const char* last = pattern.data() + close;
                auto [p, ec] = std::from_chars(first, last, index);
                if (ec == std::errc() && p == last && index < args.size()) {
                    out += args[index];
                    i = close + 1;
                    continue;
                }
            }
        }
        out += pattern[i++];
    }
    return out;
}

std::string Localization::NumberText(double v) {
    char buf[64];
    auto [p, ec] = std::to_chars(buf, buf + sizeof buf, v);
    return ec == std::errc() ? std::string(buf, p) : std::string();
}

std::string Localization::MultiplierText(double v) {
    if (!std::isfinite(v)) return "1";
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.2f", v);
    std::string text = buf;
    while (text.back() == '0') text.pop_back();
    if (text.back() == '.') text.pop_back();
    return text == "-0" ? "0" : text;
}

void Localization::Reset() { S() = State(); }

std::string LocalText(const std::string& key) { return Localization::Get(key); }
