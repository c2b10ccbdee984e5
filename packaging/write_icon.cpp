// Writes the game's icon (the same picture as the window's) as a PNG, for the menu entry and
// the package: write_icon FILE SIZE
#include <cstdio>
#include <cstdlib>
#include <string>

#include <stb_image_write.h>

#include "platform/desktop/WindowIcon.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: write_icon FILE SIZE\n");
        return 2;
    }
    const int size = std::atoi(argv[2]);
    if (size < 16 || size > 1024) {
        std::fprintf(stderr, "write_icon: size %s is not between 16 and 1024\n", argv[2]);
        return 2;
    }
    const auto pixels = desk::DrawWindowIcon(size);
    if (!stbi_write_png(argv[1], size, size, 4, pixels.data(), size * 4)) {
        std::fprintf(stderr, "write_icon: cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
