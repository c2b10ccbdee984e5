#pragma once
// The pixels of a game's start-up pictures, kept in the profile's cache folder between starts,
// so that a window opens without painting them again.
#include <optional>
#include <string>
#include <vector>

#include "engine/art/Pictures.h"

namespace desk {

/// The start-up pictures of `book`, in its order. With a `cacheDir` the painted pixels are kept
/// there (builtin-sprites.bin, stamped with `stamp`, else with this program's size and time, so
/// any other build paints them afresh) and read back at the next start instead of painting them
/// again; a cache whose names or sizes differ from the book's, or that does not read whole, is
/// painted afresh and written again. `fromCache` (if given) tells which happened.
std::vector<eng::Picture> DrawStartPictures(const eng::PictureBook& book, const std::string& cacheDir = "",
                                            const std::string& stamp = "", bool* fromCache = nullptr);

/// The two halves of DrawStartPictures, for a host that keeps what it drew later (a page, once
/// its first frame is on screen). The start-up pictures kept in `cacheDir` under `stamp` ("" as
/// above), if they read whole and are the book's; nothing otherwise.
std::optional<std::vector<eng::Picture>> ReadStartPictures(const eng::PictureBook& book, const std::string& cacheDir,
                                                          const std::string& stamp = "");
/// Keeps `pictures` in `cacheDir` under `stamp`: written aside, then put in place whole.
void KeepStartPictures(const std::vector<eng::Picture>& pictures, const std::string& cacheDir,
                       const std::string& stamp = "");

}  // namespace desk
