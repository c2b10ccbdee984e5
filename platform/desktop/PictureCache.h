#pragma once
// The pixels of a game's start-up pictures, kept in the profile's cache folder between starts,
// so that a window opens without painting them again.
#include <string>
#include <vector>

#include "engine/art/Pictures.h"

namespace desk {

/// The start-up pictures of `book`, in its order. With a `cacheDir` the painted pixels are kept
/// there (builtin-sprites.bin, stamped with this program's size and time, so any other build
/// paints them afresh) and read back at the next start instead of painting them again; a cache
/// whose names or sizes differ from the book's is painted afresh too.
std::vector<eng::Picture> DrawStartPictures(const eng::PictureBook& book, const std::string& cacheDir = "");

}  // namespace desk
