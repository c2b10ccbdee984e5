/*
 * Serves label texts by key from XML files and keeps the number notation in step with the
 * language. Init() picks a language code; SetLanguage() reloads English as the fallback, loads the
 * requested language beside it and then applies the notation. Lookups share Lookup(), which goes
 * through Init() when no language has been chosen yet. Texts, language and reported keys sit in
 * one static State that Reset() replaces, while a separate counter feeds TextsVersion().
 */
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

// Counts the line breaks before `offset`, so the first line is 1. The clamp keeps a negative or
// too large offset from the parser inside the text.
int LineOf(const std::string& text, ptrdiff_t offset) {
    const auto end = text.begin() + std::clamp<ptrdiff_t>(offset, 0, static_cast<ptrdiff_t>(text.size()));
    return 1 + static_cast<int>(std::count(text.begin(), end, '\n'));
}

std::string Unescape(std::string s) {
    size_t pos = 0;
    while ((pos = s.find("\\n", pos)) != std::string::npos) {
        s.replace(pos, 2, "\n");
        // Steps past the line break just inserted, so the search goes on with the rest of the
        // text.
        ++pos;
    }
    return s;
}

// Reads the language file of `code` into `out`; false (logged at `missingLevel`) when absent,
// false (error) when malformed.
bool LoadFile(const std::string& code, Texts& out, eng::LogLevel missingLevel) {
    // Emptied before anything can fail: after a false return no texts of an earlier language
    // remain.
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
    // A differing lang attribute is only reported; the file is still used under the code it was
    // asked for.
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
        // emplace leaves an existing entry alone, which is why the first text of a key wins. An
        // element without text is stored as an empty string and counts as present.
        if (!out.emplace(key, Unescape(node.child_value())).second)
            eng::Log::Warning("language '" + code + "': key '" + key + "' given twice (" + where() + "); the first is used");
    }
    return true;
}

void EnsureChosen() {
    if (!S().chosen) Localization::Init();
}

// The pointer leads into one of the maps in State, so it must not be kept across SetLanguage() or
// Reset(). An empty text in the current language still wins over the English one.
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
    size_t i = 0;
    for (; i < code.size(); ++i) {
        const char ch = code[i];
        if (ch == '_' || ch == '-' || ch == '.' || ch == '@') break;
        c += static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    }
    if (c.empty() || c == "c" || c == "posix") return "en";
    // A bare "zh", or one followed only by an encoding such as "zh.UTF-8", skips this block and
    // stays "zh".
    if (c == "zh" && i < code.size() && code[i] != '.' && code[i] != '@') {
        // Chinese in traditional characters: by script ("zh-Hant") or by region (Taiwan, Hong
        // Kong, Macau), the way locales and browsers name it.
        std::string rest;
        for (size_t j = i + 1; j < code.size() && code[j] != '.' && code[j] != '@'; ++j)
            rest += static_cast<char>(std::tolower(static_cast<unsigned char>(code[j])));
        // A match must be whole or end at a separator. "zh-Hant-HK" leaves "hant-hk", which starts
        // with "hant-" and gives "tw"; "zh_CN" leaves "cn", which matches none and gives "zh".
        for (const char* traditional : {"hant", "tw", "hk", "mo"})
            if (rest == traditional || rest.rfind(std::string(traditional) + "-", 0) == 0 ||
                rest.rfind(std::string(traditional) + "_", 0) == 0)
                return "tw";
    }
    return c;
}

const std::vector<Localization::LanguageInfo>& Localization::Languages() {
    // Each name in its own language, so that a player who cannot read the current one still
    // finds theirs.
    static const std::vector<LanguageInfo> languages = {
        {"en", "English"}, {"zh", "简体中文"}, {"ja", "日本語"}, {"tw", "繁體中文"}, {"ko", "한국어"},
    };
    return languages;
}

std::string Localization::LanguageName(const std::string& code) {
    for (const auto& l : Languages())
        if (l.code == code) return l.name;
    return code;
}

BigValue::Notation Localization::NotationFromCode(const std::string& code) {
    if (code == "scientific") return BigValue::Notation::Scientific;
    if (code == "engineering") return BigValue::Notation::Engineering;
    if (code == "myriad") return BigValue::Notation::Myriad;
    return BigValue::Notation::Units;
}

std::string Localization::NotationCode(BigValue::Notation notation) {
    switch (notation) {
        case BigValue::Notation::Scientific: return "scientific";
        case BigValue::Notation::Engineering: return "engineering";
        case BigValue::Notation::Myriad: return "myriad";
        case BigValue::Notation::Units: break;
    }
    return "units";
}

std::vector<std::string> Localization::MyriadNames(const std::string& code) {
    // Each name is ten thousand times the one before. Japanese writes 10^24 with the common
    // 秭, not the rarer character outside the fonts' basic plane.
    if (code == "zh") return {"万", "亿", "兆", "京", "垓", "秭", "穰", "沟", "涧", "正", "载", "极"};
    if (code == "tw") return {"萬", "億", "兆", "京", "垓", "秭", "穰", "溝", "澗", "正", "載", "極"};
    if (code == "ja") return {"万", "億", "兆", "京", "垓", "秭", "穣", "溝", "澗", "正", "載", "極"};
    if (code == "ko") return {"만", "억", "조", "경", "해", "자", "양", "구", "간", "정", "재", "극"};
    return {};
}

std::vector<BigValue::Notation> Localization::NotationsOffered(const std::string& code) {
    std::vector<BigValue::Notation> out = {BigValue::Notation::Units, BigValue::Notation::Scientific,
                                           BigValue::Notation::Engineering};
    // Myriad is offered exactly where there are names to write it with.
    if (!MyriadNames(code).empty()) out.push_back(BigValue::Notation::Myriad);
    return out;
}

// The stored setting is left as it is when the language has no myriad names, so a later switch
// from English to Japanese brings the myriads back.
void Localization::ApplyNumberNotation() {
    const BigValue::Notation n = NotationFromCode(SaveStore::GetString("NumberNotation"));
    if (n == BigValue::Notation::Myriad) {
        auto names = MyriadNames(Language());
        // Must be settled before the next line moves `names` away.
        const BigValue::Notation shown = names.empty() ? BigValue::Notation::Units : n;
        BigValue::SetNotation(shown, std::move(names));
    } else {
        BigValue::SetNotation(n);
    }
}

std::string Localization::SystemLanguage() {
    for (const char* var : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* v = std::getenv(var);
        // The first variable that is not empty decides alone: with LC_ALL=fr_FR and LANG=ja_JP the
        // result is "en", not "ja".
        if (v && *v) {
            const std::string code = NormaliseCode(v);
            for (const auto& l : Languages())
                if (l.code == code) return code;
            return "en";
        }
    }
    return "en";
}

std::string Localization::FilePath(const std::string& code) {
    return eng::Application::AssetsPath() + "/language/" + code + ".xml";
}

void Localization::Init(const std::string& cliLang) {
    std::string code = cliLang;
    // The sources are tried in order until one is not empty. The choice is not written back to the
    // settings here.
    if (code.empty()) code = SaveStore::GetString("Language");
    if (code.empty()) code = SystemLanguage();
    SetLanguage(code);
}

namespace {
// Kept outside State so that Reset() cannot set it back to zero and make an earlier TextsVersion()
// number return.
unsigned& LanguageVersion() {
    static unsigned v = 0;
    return v;
}
}  // namespace

// The factor keeps small opposite changes of the two counters from cancelling out: 1 and 5 give
// 7924, 2 and 4 give 15842, where a plain sum would be 6 both times.
unsigned Localization::TextsVersion() { return LanguageVersion() * 7919u + BigValue::TextVersion(); }

bool Localization::SetLanguage(const std::string& code) {
    ++LanguageVersion();
    auto& s = S();
    // Set before ApplyNumberNotation() runs, because that may call Language(); with the flag still
    // false, it would enter Init() and this method again without end.
    s.chosen = true;
    const std::string c = NormaliseCode(code);
    LoadFile("en", s.english, eng::LogLevel::Error);
    s.current.clear();
    bool loaded = false;
    if (c == "en") {
        s.language = "en";
        // For English, success means that at least one text was read; `current` stays empty, as
        // Lookup() falls through to `english`.
        loaded = !s.english.empty();
    } else if (LoadFile(c, s.current, eng::LogLevel::Warning)) {
        s.language = c;
        loaded = true;
    } else {
        eng::Log::Warning("language '" + c + "' is not available; using English");
        // The failed load left `current` empty, so lookups now find English texts. The result
        // stays false to tell the caller that its choice was not met.
        s.language = "en";
    }
    // Comes last because the myriad names depend on the language just set.
    ApplyNumberNotation();
    return loaded;
}

const std::string& Localization::Language() {
    EnsureChosen();
    return S().language;
}

std::string Localization::Get(const std::string& key) {
    if (const std::string* text = Lookup(key)) return *text;
    // insert() reports true only for a new key, which limits the warning to one per key. The set
    // outlives a language change; Reset() empties it.
    if (S().reported.insert(key).second)
        eng::Log::Warning("text key '" + key + "' is missing in language '" + S().language + "' and in English");
    return key;
}

void Localization::GetInto(const std::string& key, std::string& out) {
    if (const std::string* text = Lookup(key)) {
        out.assign(*text);
        return;
    }
    out = Get(key);  // missing: told once, as Get does
}

bool Localization::Has(const std::string& key) { return Lookup(key) != nullptr; }

// Goes through the pattern once and never rescans inserted arguments, so an argument containing
// "{0}" appears as written. "{0}/{1}" with the single argument "3" gives "3/{1}".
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
                // The whole inside of the braces must be a number: "{0a}" stops before `last` and
                // is kept as text, as is an index too large for size_t.
                if (ec == std::errc() && p == last && index < args.size()) {
                    out += args[index];
                    i = close + 1;
                    continue;
                }
            }
        }
        // Copies one character only, so a placeholder right behind a stray brace is still found:
        // "{{0}" with "A" gives "{A".
        out += pattern[i++];
    }
    return out;
}

std::string Localization::NumberText(double v) {
    char buf[64];
    // Without a precision, to_chars writes the shortest digits that read back as the same double:
    // 0.5 gives "0.5".
    auto [p, ec] = std::to_chars(buf, buf + sizeof buf, v);
    return ec == std::errc() ? std::string(buf, p) : std::string();
}

std::string Localization::MultiplierText(double v) {
    if (!std::isfinite(v)) return "1";
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.2f", v);
    std::string text = buf;
    while (text.back() == '0') text.pop_back();
    // The zeros are stripped first and stop at the decimal point: "100.00" becomes "100." and then
    // "100", keeping the zeros of the whole part.
    if (text.back() == '.') text.pop_back();
    // A small negative such as -0.001 rounds to "-0.00" and is stripped to "-0", hence the sign is
    // dropped.
    return text == "-0" ? "0" : text;
}

void Localization::Reset() {
    // Raised rather than cleared, so texts written before the reset count as out of date. The next
    // lookup chooses a language again through Init().
    ++LanguageVersion();
    S() = State();
    BigValue::SetNotation(BigValue::Notation::Units);
}

std::string LocalText(const std::string& key) { return Localization::Get(key); }
