#pragma once
// The warm palette of the interface (0xRRGGBBAA), shared by every layout table.
#include <cstdint>

namespace borough {

inline constexpr uint32_t kBar = 0x3b2a4df2;     // top bar, dark plum
inline constexpr uint32_t kChip = 0x2a1d38e0;    // money chips
inline constexpr uint32_t kCream = 0xfff4dcff;   // light text
inline constexpr uint32_t kGold = 0xffc93cff;    // coin
inline constexpr uint32_t kAqua = 0x5ee6ffff;    // diamond
inline constexpr uint32_t kMint = 0x7ee081ff;    // path coin / exp
inline constexpr uint32_t kOrange = 0xff8a3dff;  // main buttons
inline constexpr uint32_t kCoral = 0xff5e5bff;   // badges
inline constexpr uint32_t kSky = 0x4fa3ffff;     // side buttons
inline constexpr uint32_t kViolet = 0x9b6bffff;
inline constexpr uint32_t kGrey = 0xb8aec4ff;
inline constexpr uint32_t kWhite = 0xffffffff;  // images drawn in their own colours
inline constexpr uint32_t kNone = 0x00000000;

}  // namespace borough
