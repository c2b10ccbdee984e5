/*
 * Stretches the image once by writing localScale in Start; ScaleFor picks the factors from the
 * model name alone, ignoring case and leading whitespace.
 */
#include "services/ImageScript.h"

#include <algorithm>
#include <cctype>

#include "engine/Application.h"

eng::Vec3 ImageScript::ScaleFor(const std::string& deviceModel) {
    std::string m = deviceModel;
    std::transform(m.begin(), m.end(), m.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    const size_t b = m.find_first_not_of(" \t\r\n");
    m = b == std::string::npos ? "" : m.substr(b);
    // Only a name that begins with "ipad" counts: "iPad13,4" gets 2.11 in height, "my ipad" gets
    // 6.12.
    return m.rfind("ipad", 0) == 0 ? eng::Vec3{1.87f, 2.11f, 1.0f} : eng::Vec3{1.87f, 6.12f, 1.0f};
}

void ImageScript::Start() { gameObject()->transform.localScale = ScaleFor(eng::Application::DeviceModel()); }
