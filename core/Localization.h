#pragma once
// Label texts by key in the current language. Language files are assets/language/<code>.xml:
//   <Localize lang="en"><Text key="Income">Income</Text>...</Localize>
// A two-character "\n" in a text becomes a line break. Keys missing in the current language
// fall back to English; a key missing everywhere shows as the key itself and is logged once.
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "core/BigValue.h"

class Localization {
public:
    /// Chooses the language: `cliLang` (from --lang) when given, else the setting "Language",
    /// else the system locale (LC_ALL, LC_MESSAGES, LANG: see SystemLanguage()).
    static void Init(const std::string& cliLang = "");
    /// Loads language `code` ("zh_CN.UTF-8" counts as "zh"); a language without a file logs a
    /// warning and English is used. True when the requested language was loaded.
    static bool SetLanguage(const std::string& code);
    /// The current language code ("en", "zh", "ja", "tw", "ko"); chooses one through Init() on
    /// first use.
    static const std::string& Language();

    /// The text of `key` (see the fallbacks above).
    static std::string Get(const std::string& key);
    /// The same written into `out`, reusing its storage (no allocation when it has the room).
    static void GetInto(const std::string& key, std::string& out);
    /// True when the current language or English has `key`.
    static bool Has(const std::string& key);
    /// The text of `key` with "{0}", "{1}"... replaced by the arguments (strings, numbers, or
    /// anything with ToString(), such as BigValue).
    template <typename... Args>
    static std::string Format(const std::string& key, const Args&... args) {
        return FormatText(Get(key), {ArgText(args)...});
    }
    /// `pattern` with "{i}" replaced by args[i]; placeholders without an argument stay as written.
    static std::string FormatText(const std::string& pattern, const std::vector<std::string>& args);

    /// A multiplier as players read it: rounded to two decimals, trailing zeros dropped
    /// (1.1f -> "1.1", 1.5 -> "1.5", 2 -> "2", 1.25 -> "1.25"); a value that is not finite shows "1".
    static std::string MultiplierText(double v);

    /// A language the game ships: its code (the file's name) and its name in that language.
    struct LanguageInfo {
        std::string code;
        std::string name;
    };
    /// The shipped languages in the order the settings offer them: English, Simplified Chinese
    /// ("zh"), Japanese ("ja"), Traditional Chinese ("tw"), Korean ("ko").
    static const std::vector<LanguageInfo>& Languages();
    /// The name of `code` in its own language ("日本語"); an unknown code is itself.
    static std::string LanguageName(const std::string& code);

    /// The number notations as the setting "NumberNotation" writes them: "units" (the default),
    /// "scientific", "engineering", "myriad"; anything else reads as the unit letters.
    static BigValue::Notation NotationFromCode(const std::string& code);
    static std::string NotationCode(BigValue::Notation notation);
    /// The names of 10^4, 10^8, 10^12... in `code`'s language; empty for a language that does
    /// not count in myriads (English), where that notation is not offered.
    static std::vector<std::string> MyriadNames(const std::string& code);
    /// The notations a player of `code` may choose, in the order the settings offer them.
    static std::vector<BigValue::Notation> NotationsOffered(const std::string& code);
    /// Sets BigValue's notation from the setting "NumberNotation" and the current language (a
    /// language without myriads writes unit letters instead). SetLanguage() calls it.
    static void ApplyNumberNotation();
    /// Changes with the language and with the way amounts are written: a text shown from the
    /// same values needs writing again only when this number changed.
    static unsigned TextsVersion();

    /// The shipped language the system locale asks for; "en" for any other.
    static std::string SystemLanguage();
    /// Lower-case language part of a locale or code: "zh_CN.UTF-8" -> "zh", "ja_JP" -> "ja",
    /// "" / "C" -> "en"; Chinese in traditional characters ("zh_TW", "zh_HK", "zh-Hant") -> "tw".
    static std::string NormaliseCode(const std::string& code);
    /// assets folder + "/language/" + code + ".xml".
    static std::string FilePath(const std::string& code);
    /// Forgets the loaded texts, the language and the keys already reported (tests).
    static void Reset();

private:
    template <typename T>
    static std::string ArgText(const T& v) {
        if constexpr (std::is_convertible_v<const T&, std::string_view>)
            return std::string(std::string_view(v));
        else if constexpr (std::is_same_v<T, bool>)
            return v ? "true" : "false";
        else if constexpr (std::is_integral_v<T>)
            return std::to_string(v);
        else if constexpr (std::is_floating_point_v<T>)
            return NumberText(static_cast<double>(v));
        else
            return v.ToString();
    }
    static std::string NumberText(double v);
};

/// Shorthand for Localization::Get.
std::string LocalText(const std::string& key);
