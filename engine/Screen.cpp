/*
 * Holds one view size for the whole process, which Set replaces unchecked and the getters read.
 */
#include "engine/Screen.h"

#include <algorithm>

namespace eng {

namespace {
struct Size {
    int width = Screen::kDefaultWidth;
    int height = Screen::kDefaultHeight;
};
Size& Current() {
    static Size s;
    return s;
}
}  // namespace

int Screen::width() { return Current().width; }
int Screen::height() { return Current().height; }

Vec2 Screen::Size() {
    // Only here are sides clamped: a stored 0 x 600 gives {1, 600}, while width() still returns 0.
    return {static_cast<float>(std::max(1, Current().width)), static_cast<float>(std::max(1, Current().height))};
}

void Screen::Set(int width, int height) { Current() = {width, height}; }

}  // namespace eng
