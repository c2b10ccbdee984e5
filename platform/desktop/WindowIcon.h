#pragma once
// The window icon, drawn by our code: a little house with a red roof on a sky-blue tile.
#include <cstdint>
#include <vector>

namespace desk {

/// RGBA pixels (rows top first) of the icon at `size` x `size`.
std::vector<uint8_t> DrawWindowIcon(int size);

}  // namespace desk
