#pragma once
// Small text helpers shared by the readers of tables, settings and record files.
#include <string>

namespace text {

/// `s` without the spaces, tabs and line breaks at either end.
inline std::string Trim(const std::string& s) {
    const auto first = s.find_first_not_of(" \t\r\n");
    if (first == std::string::npos) return {};
    return s.substr(first, s.find_last_not_of(" \t\r\n") - first + 1);
}

}  // namespace text
