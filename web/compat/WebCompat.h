// Included first in every file of the browser build: the pieces of C++20's library that the
// browser toolchain's libc++ lacks (std::bit_cast, floating-point from_chars/to_chars). They
// behave as the standard says, so numbers read and written by the browser build are the same
// text as on the desktop.
#pragma once
#ifdef __cplusplus
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <system_error>
#include <type_traits>

namespace std {

#ifndef __cpp_lib_bit_cast
template <class To, class From>
    requires(sizeof(To) == sizeof(From) && is_trivially_copyable_v<To> && is_trivially_copyable_v<From>)
constexpr To bit_cast(const From& from) noexcept {
    return __builtin_bit_cast(To, from);
}
#endif

namespace web_compat {

// strtod on a copy of [first, last), refusing what from_chars refuses: leading blanks, '+',
// and the hexadecimal form (read as its leading "0").
template <class T>
from_chars_result FromChars(const char* first, const char* last, T& value) {
    const char* p = first;
    if (p < last && *p == '-') ++p;
    if (p == last || !(std::isdigit(static_cast<unsigned char>(*p)) || *p == '.' || *p == 'i' || *p == 'I' ||
                       *p == 'n' || *p == 'N'))
        return {first, errc::invalid_argument};
    std::string text(first, last);
    if (p + 1 < last && p[0] == '0' && (p[1] == 'x' || p[1] == 'X')) text.resize(static_cast<size_t>(p - first) + 1);
    char* end = nullptr;
    errno = 0;
    const T d = std::is_same_v<T, float> ? std::strtof(text.c_str(), &end) : std::strtod(text.c_str(), &end);
    if (end == text.c_str()) return {first, errc::invalid_argument};
    const char* stop = first + (end - text.c_str());
    if (errno == ERANGE)
        return {stop, errc::result_out_of_range};
    value = d;
    return {stop, errc{}};
}

// The shortest text that reads back as `value`: fixed or scientific notation, whichever is
// shorter (fixed on a tie), as std::to_chars without a format gives.
template <class T>
to_chars_result ToChars(char* first, char* last, T value) {
    std::string out;
    const double v = value;
    if (std::isnan(v)) {
        out = std::signbit(v) ? "-nan" : "nan";
    } else if (std::isinf(v)) {
        out = v < 0 ? "-inf" : "inf";
    } else if (v == 0) {
        out = std::signbit(v) ? "-0" : "0";
    } else {
        char buf[64];
        int precision = 1;
        for (; precision < 17; ++precision) {
            std::snprintf(buf, sizeof buf, "%.*e", precision - 1, v);
            if (static_cast<T>(std::strtod(buf, nullptr)) == value) break;
        }
        std::snprintf(buf, sizeof buf, "%.*e", precision - 1, v);
        std::string s = buf;  // [-]d.ddde[+-]xx
        const bool negative = s[0] == '-';
        if (negative) s.erase(0, 1);
        const size_t e = s.find('e');
        std::string digits = s.substr(0, 1) + (e > 2 ? s.substr(2, e - 2) : "");
        const int exp = std::atoi(s.c_str() + e + 1);
        std::string sci = digits.substr(0, 1);
        if (digits.size() > 1) sci += "." + digits.substr(1);
        char expText[8];
        std::snprintf(expText, sizeof expText, "e%c%02d", exp < 0 ? '-' : '+', exp < 0 ? -exp : exp);
        sci += expText;
        std::string fixed;
        const int n = static_cast<int>(digits.size());
        if (exp >= n - 1) fixed = digits + std::string(static_cast<size_t>(exp - n + 1), '0');
        else if (exp < 0) fixed = "0." + std::string(static_cast<size_t>(-exp - 1), '0') + digits;
        else fixed = digits.substr(0, static_cast<size_t>(exp + 1)) + "." + digits.substr(static_cast<size_t>(exp + 1));
        out = (negative ? "-" : "") + (fixed.size() <= sci.size() ? fixed : sci);
    }
    if (out.size() > static_cast<size_t>(last - first)) return {last, errc::value_too_large};
    std::memcpy(first, out.data(), out.size());
    return {first + out.size(), errc{}};
}

}  // namespace web_compat

inline from_chars_result from_chars(const char* first, const char* last, double& value) {
    return web_compat::FromChars(first, last, value);
}
inline from_chars_result from_chars(const char* first, const char* last, float& value) {
    return web_compat::FromChars(first, last, value);
}
inline to_chars_result to_chars(char* first, char* last, double value) { return web_compat::ToChars(first, last, value); }
inline to_chars_result to_chars(char* first, char* last, float value) { return web_compat::ToChars(first, last, value); }

}  // namespace std
#endif
