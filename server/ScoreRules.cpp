#include "server/ScoreRules.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <pugixml.hpp>
#include <string_view>

namespace scores {

namespace {

// Words no name may hold (compared in lower case, ASCII): impersonating the game's staff and
// the commonest insults. Short on purpose: a moderator renames what slips through.
constexpr std::array<std::string_view, 8> kDenied = {"admin", "moderator", "official", "support",
                                                     "fuck",  "shit",      "nazi",     "cunt"};

// Decodes one UTF-8 code point at s[i]; -1 on a bad sequence (overlong, surrogate, cut off).
int32_t NextCodePoint(const std::string& s, size_t& i) {
    const auto b = [&](size_t k) { return static_cast<unsigned char>(s[k]); };
    const unsigned char c = b(i);
    int len = 0;
    int32_t cp = 0;
    if (c < 0x80) {
        ++i;
        return c;
    } else if ((c & 0xE0) == 0xC0) {
        len = 2;
        cp = c & 0x1F;
    } else if ((c & 0xF0) == 0xE0) {
        len = 3;
        cp = c & 0x0F;
    } else if ((c & 0xF8) == 0xF0) {
        len = 4;
        cp = c & 0x07;
    } else {
        return -1;
    }
    if (i + len > s.size()) return -1;
    for (int k = 1; k < len; ++k) {
        if ((b(i + k) & 0xC0) != 0x80) return -1;
        cp = (cp << 6) | (b(i + k) & 0x3F);
    }
    static constexpr int32_t kMin[] = {0, 0, 0x80, 0x800, 0x10000};
    if (cp < kMin[len] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return -1;
    i += len;
    return cp;
}

// Letters and digits: ASCII ones, and every code point from Latin-1's letters up except the
// general punctuation, symbols and private-use blocks (a name is shown, not parsed, so this
// only keeps out what draws as something other than a name).
bool IsNameCharacter(int32_t cp) {
    if (cp < 0x80) return std::isalnum(cp) || cp == ' ' || cp == '_' || cp == '-' || cp == '.';
    if (cp < 0xC0) return false;                     // Latin-1 punctuation and controls
    if (cp >= 0x2000 && cp <= 0x2BFF) return false;  // punctuation, symbols, arrows, boxes
    if (cp >= 0x3000 && cp <= 0x303F) return false;  // CJK punctuation (ideographic space)
    if (cp >= 0xE000 && cp <= 0xF8FF) return false;  // private use
    if (cp >= 0xFE00 && cp <= 0xFE0F) return false;  // variation selectors
    if (cp >= 0xFFF0 && cp <= 0xFFFF) return false;  // specials
    if (cp >= 0x1F000) return false;                 // emoji and beyond
    return true;
}

}  // namespace

std::string NameProblem(const std::string& name) {
    if (name.empty()) return "the name is empty";
    int count = 0;
    int32_t previous = -1;
    for (size_t i = 0; i < name.size();) {
        const int32_t cp = NextCodePoint(name, i);
        if (cp < 0) return "the name is not valid UTF-8";
        if (!IsNameCharacter(cp)) return "the name may hold only letters, digits, spaces, '_', '-' and '.'";
        if (cp == ' ' && (previous == -1 || previous == ' ')) return "the name starts with or repeats a space";
        previous = cp;
        if (++count > kMaxNameChars) return "the name is longer than " + std::to_string(kMaxNameChars) + " characters";
    }
    if (previous == ' ') return "the name ends with a space";
    std::string lower = name;
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) {
        return c < 0x80 ? static_cast<char>(std::tolower(c)) : static_cast<char>(c);
    });
    for (std::string_view word : kDenied)
        if (lower.find(word) != std::string::npos) return "the name holds a word the board does not show";
    return "";
}

double MaxEarnedPerSecond(double topIncomePerSecond) {
    constexpr double kMaxPlots = 15;      // 6 plots, one more at each of 9 player levels
    constexpr double kIncomeSkill = 2.5;  // the income skill's last step: +150 %
    constexpr double kIncomeBoost = 5.0;  // the income boost (core/IncomeBoost.h)
    constexpr double kSpeedSkill = 1.5;   // the production-speed skill's last step: +50 %
    constexpr double kSpeedBoost = 2.0;   // the speed boost counts its time twice
    constexpr double kVideoTriple = 3.0;  // offline earnings tripled by a video
    return topIncomePerSecond * kMaxPlots * kIncomeSkill * kIncomeBoost * kSpeedSkill * kSpeedBoost * kVideoTriple;
}

double TopIncomeFromTable(const std::string& path, std::string& error) {
    pugi::xml_document doc;
    const pugi::xml_parse_result parsed = doc.load_file(path.c_str());
    if (!parsed) {
        error = path + ": " + parsed.description();
        return 0;
    }
    double top = 0;
    for (pugi::xml_node row : doc.child("BuildInfo").children()) {
        const double profit = row.child("ProfitSec").text().as_double(-1);
        const int unit = row.child("Units").text().as_int(-1);
        if (profit < 0 || unit < 0 || unit > 300) {
            error = path + ": row <" + std::string(row.name()) + "> has no ProfitSec and Units";
            return 0;
        }
        top = std::max(top, profit * std::pow(1000.0, unit));
    }
    if (top <= 0) error = path + ": no building rows";
    return top;
}

Climb CheckClimb(int64_t last, int64_t next, int64_t elapsedMs, double perSecond) {
    if (next < last) return Climb::Lower;
    const long double seconds = static_cast<long double>(std::max<int64_t>(elapsedMs, 0)) / 1000.0L + 1.0L;
    const long double allowed = static_cast<long double>(last) + seconds * static_cast<long double>(perSecond);
    return static_cast<long double>(next) > allowed ? Climb::TooHigh : Climb::Ok;
}

}  // namespace scores
