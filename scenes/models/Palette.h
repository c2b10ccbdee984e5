/*
 * Named colour constants that the model code hands to MeshBuilder as face colours. Each is built
 * from a six-digit hex value at compile time, and being inline constexpr it can be included from
 * several source files without duplicate definitions. Lighten and Darken derive further shades at
 * the point of use, so changing a base colour here shifts those shades too. PropModels.cpp pulls
 * the whole namespace in, so a name added here must not clash with one it already sees in
 * borough::models.
 */
#pragma once
// The city's colours: warm pastel roofs, cream walls, teal and green accents.
#include "engine/Math.h"

namespace borough::models::palette {

using eng::Color;

// Walls and stone
inline constexpr Color kCream = Color::Rgb(0xfbf1dc);
inline constexpr Color kIvory = Color::Rgb(0xfff8ea);
inline constexpr Color kSand = Color::Rgb(0xf1d9a8);
inline constexpr Color kPeach = Color::Rgb(0xf8cba6);
inline constexpr Color kBlush = Color::Rgb(0xf6c1c7);
inline constexpr Color kMint = Color::Rgb(0xcdebd9);
inline constexpr Color kSky = Color::Rgb(0xcfe6f7);
inline constexpr Color kLilac = Color::Rgb(0xddd0f0);
inline constexpr Color kButter = Color::Rgb(0xfbe7a1);
inline constexpr Color kStone = Color::Rgb(0xd7d2c8);
inline constexpr Color kStoneDark = Color::Rgb(0xa9a39a);
inline constexpr Color kBrick = Color::Rgb(0xd9826a);
inline constexpr Color kWood = Color::Rgb(0xb98157);
inline constexpr Color kWoodDark = Color::Rgb(0x8a5a3b);
inline constexpr Color kSteel = Color::Rgb(0xb9c4cc);
inline constexpr Color kConcrete = Color::Rgb(0xe4e2dc);

// Roofs (warm pastels)
inline constexpr Color kCoral = Color::Rgb(0xf08a76);
inline constexpr Color kTerracotta = Color::Rgb(0xe0724f);
inline constexpr Color kRose = Color::Rgb(0xec8fa8);
inline constexpr Color kApricot = Color::Rgb(0xf5a863);
inline constexpr Color kHoney = Color::Rgb(0xf2c14e);
inline constexpr Color kPlum = Color::Rgb(0xb07cc6);
inline constexpr Color kSlate = Color::Rgb(0x7d8fa6);
inline constexpr Color kThatch = Color::Rgb(0xe2b86b);

// Accents
inline constexpr Color kTeal = Color::Rgb(0x3fb7a8);
inline constexpr Color kTealDark = Color::Rgb(0x2a8f86);
inline constexpr Color kLeaf = Color::Rgb(0x7cc46b);
inline constexpr Color kLeafDark = Color::Rgb(0x4f9e50);
inline constexpr Color kGrass = Color::Rgb(0x9bd77a);
inline constexpr Color kGrassDark = Color::Rgb(0x84c766);
inline constexpr Color kWater = Color::Rgb(0x6cc7e6);
inline constexpr Color kWaterDeep = Color::Rgb(0x4aa8d4);
inline constexpr Color kGlass = Color::Rgb(0x8fd0ea);
inline constexpr Color kGlassDark = Color::Rgb(0x5c9fc4);
inline constexpr Color kWindowWarm = Color::Rgb(0xffe6a3);
inline constexpr Color kDoor = Color::Rgb(0x9b6a4a);
inline constexpr Color kWhite = Color::Rgb(0xffffff);
inline constexpr Color kInk = Color::Rgb(0x3a3340);
inline constexpr Color kRed = Color::Rgb(0xe8505b);
// Shared by the flagpole's ball, the door's knob and the golden gift box's paper, so a change
// shows on all three.
inline constexpr Color kGold = Color::Rgb(0xf7c948);
inline constexpr Color kGoldDeep = Color::Rgb(0xd9a21b);
inline constexpr Color kRoad = Color::Rgb(0x6f7580);
inline constexpr Color kPavement = Color::Rgb(0xe9e1d2);
// Alternates with kPaverB over the plot tile's 4 by 4 paving: cells where i + j is even take this
// one, so (0,0) does and (0,1) does not.
inline constexpr Color kPaverA = Color::Rgb(0xf3e6cc);
inline constexpr Color kPaverB = Color::Rgb(0xe8d6b5);
inline constexpr Color kKerb = Color::Rgb(0xc9c2b6);
inline constexpr Color kNeon = Color::Rgb(0x7ff2e6);

}  // namespace borough::models::palette
