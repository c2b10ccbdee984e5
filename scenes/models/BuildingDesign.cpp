/*
 * Turns a building level into the description of the building to draw. Low levels copy
 * hand-written rows, while higher ones are computed from the level and its position within a
 * kind's range. Every design is built once, on the first lookup, and kept in a shared table that
 * later lookups index by level minus one. The public lookup clamps its argument first, so the
 * builders and the table index only see levels that exist.
 */
#include "scenes/models/BuildingDesign.h"

#include <algorithm>
#include <array>

#include "scenes/models/Palette.h"

namespace borough::models {

namespace {

using namespace palette;

// Picked by level modulo the array size, so adding, removing or reordering a colour repaints many
// levels at once. The same goes for the roofs and accents.
constexpr std::array<Color, 9> kWalls = {kCream, kIvory, kSand, kPeach, kBlush, kMint, kSky, kLilac, kButter};
constexpr std::array<Color, 8> kRoofs = {kCoral, kTerracotta, kRose, kApricot, kHoney, kPlum, kSlate, kTeal};
constexpr std::array<Color, 5> kAccents = {kTeal, kLeaf, kRed, kGold, kPlum};

// Both bounds are inclusive. The ranges must not overlap and should leave no gap, since a level
// outside them all would keep the default kind and position 0.
struct KindRange {
    BuildingKind kind;
    int first, last;
};
// Which kind of building each level above the town is.
constexpr std::array<KindRange, 6> kKinds = {{
    {BuildingKind::Manor, 21, 24},
    {BuildingKind::Tower, 25, 28},
    {BuildingKind::Castle, 29, 33},
    {BuildingKind::Skyscraper, 34, 41},
    {BuildingKind::Dome, 42, 46},
    {BuildingKind::SkyCity, 47, 50},
}};

// Rows are filled by position, so the field order here must match the table. Swapping two colours
// or two floats still compiles.
struct TownRow {
    float width, depth;
    int storeys;
    float storeyHeight, roofHeight;
    Color wall, roof, trim, accent;
    int windows, trees;
};
// The town's twenty buildings, level 1 first: each grows a little in footprint and height
// over the one before, and no two neighbours share their wall and roof colours.
constexpr std::array<TownRow, kTownLevels> kTown = {{
    {0.36f, 0.36f, 1, 0.11f, 0.20f, kSand, kThatch, kWood, kLeaf, 1, 1},                            // straw hut
    {0.42f, 0.32f, 1, 0.13f, 0.13f, kWood, Color::Rgb(0x6f8f5a), kWoodDark, kRed, 1, 1},             // log cabin
    {0.44f, 0.34f, 1, 0.15f, 0.20f, kCream, kCoral, kWhite, kTeal, 2, 1},                           // cottage
    {0.48f, 0.36f, 1, 0.18f, 0.14f, kMint, kTeal, kWhite, kRose, 2, 2},                             // garden house
    {0.44f, 0.36f, 2, 0.14f, 0.15f, kBrick, kSlate, kWhite, Color::Rgb(0x2f5d8a), 2, 1},            // brick house
    {0.46f, 0.36f, 2, 0.14f, 0.16f, kButter, Color::Rgb(0x8a5a3b), kCream, kApricot, 2, 0},        // bakery
    {0.40f, 0.34f, 2, 0.15f, 0.03f, kBlush, kLeafDark, kWhite, kLeaf, 2, 0},                        // flower shop
    {0.52f, 0.38f, 2, 0.14f, 0.17f, kCream, kTerracotta, kWoodDark, kHoney, 2, 1},                  // inn
    {0.30f, 0.30f, 3, 0.14f, 0.12f, kIvory, kRed, kWood, kSky, 1, 1},                              // windmill
    {0.72f, 0.40f, 2, 0.14f, 0.15f, kWhite, Color::Rgb(0x9e3b36), kWoodDark, kRed, 2, 1},           // farm manor
    {0.46f, 0.36f, 2, 0.15f, 0.04f, kSky, kCoral, kCream, kRed, 2, 1},                             // cafe
    {0.58f, 0.40f, 2, 0.14f, 0.10f, kStone, kSlate, kIvory, kLilac, 3, 2},                          // library
    {0.50f, 0.34f, 1, 0.16f, 0.22f, kSand, kTeal, kWhite, kGold, 2, 1},                             // clock tower
    {0.72f, 0.42f, 2, 0.14f, 0.18f, kPeach, kTerracotta, kCream, kRed, 4, 0},                       // market hall
    {0.60f, 0.40f, 2, 0.16f, 0.04f, Color::Rgb(0xd95a4e), kStoneDark, kWhite, kGold, 2, 1},         // fire station
    {0.52f, 0.38f, 3, 0.14f, 0.05f, kCream, Color::Rgb(0x2f5d8a), kWhite, kRed, 3, 1},              // post office
    {0.62f, 0.38f, 2, 0.15f, 0.17f, kApricot, kSlate, kWhite, kRed, 3, 2},                          // schoolhouse
    {0.74f, 0.42f, 3, 0.14f, 0.12f, kIvory, kTealDark, kGold, kRed, 3, 2},                          // town hall
    {0.50f, 0.40f, 6, 0.12f, 0.10f, kWhite, kRed, kStoneDark, kGold, 1, 0},                         // lighthouse
    {0.78f, 0.44f, 5, 0.12f, 0.16f, kSand, kTealDark, kIvory, kGold, 4, 1},                         // grand hotel
}};

// Runs parallel to kTown: entry n in both belongs to level n + 1, so a building moved in one must
// be moved in the other.
constexpr std::array<BuildingKind, kTownLevels> kTownKinds = {
    BuildingKind::StrawHut,    BuildingKind::LogCabin,   BuildingKind::Cottage,     BuildingKind::GardenHouse,
    BuildingKind::BrickHouse,  BuildingKind::Bakery,     BuildingKind::FlowerShop,  BuildingKind::Inn,
    BuildingKind::Windmill,    BuildingKind::FarmManor,  BuildingKind::Cafe,        BuildingKind::Library,
    BuildingKind::ClockTower,  BuildingKind::MarketHall, BuildingKind::FireStation, BuildingKind::PostOffice,
    BuildingKind::Schoolhouse, BuildingKind::TownHall,   BuildingKind::Lighthouse,  BuildingKind::GrandHotel,
};

// Needs a level from 1 to kTownLevels, as nothing here checks the index. Fields a row doesn't
// carry, such as roof type, tiers and wings, keep their BuildingDesign defaults.
BuildingDesign MakeTown(int level) {
    const TownRow& r = kTown[static_cast<size_t>(level - 1)];
    BuildingDesign d;
    d.level = level;
    d.kind = kTownKinds[static_cast<size_t>(level - 1)];
    d.width = r.width;
    d.depth = r.depth;
    d.storeys = r.storeys;
    d.storeyHeight = r.storeyHeight;
    d.roofHeight = r.roofHeight;
    d.wall = r.wall;
    d.roofColor = r.roof;
    d.trim = r.trim;
    d.accent = r.accent;
    d.windowsPerSide = r.windows;
    d.trees = r.trees;
    return d;
}

// Above the town, sets size and colours common to all kinds first, then lets the kind's case
// overwrite what it needs.
BuildingDesign Make(int level) {
    if (level <= kTownLevels) return MakeTown(level);
    BuildingDesign d;
    d.level = level;
    int i = 0;  // index within its kind
    // No break is needed because at most one range matches. Level 36 falls in 34 to 41, giving
    // Skyscraper with i = 2.
    for (auto& k : kKinds)
        if (level >= k.first && level <= k.last) {
            d.kind = k.kind;
            i = level - k.first;
        }
    float grow = static_cast<float>(level - 1) / 49.0f;  // 0 at level 1, 1 at level 50
    // The factor 1.6 makes growth finish early: width reaches its full 0.82 at level 32 and depth
    // its 0.58 cap at level 28. Level 21 gets about 0.66 wide.
    d.width = 0.36f + 0.46f * std::min(1.0f, grow * 1.6f);
    d.depth = std::min(0.58f, 0.32f + 0.3f * std::min(1.0f, grow * 1.6f));
    // The multiplier 4 shares no factor with the 9 walls, nor 3 with the 8 roofs, so each palette
    // is used in full before repeating. Level 21 gives wall 84 % 9 = 3, peach, and roof 63 % 8 =
    // 7, teal.
    d.wall = kWalls[static_cast<size_t>(level * 4) % kWalls.size()];
    d.roofColor = kRoofs[static_cast<size_t>(level * 3) % kRoofs.size()];
    d.accent = kAccents[static_cast<size_t>(level) % kAccents.size()];
    d.trim = kWhite;
    switch (d.kind) {
    case BuildingKind::Manor:
        // Integer division adds a storey every second level: 3, 3, 4, 4.
        d.storeys = 3 + i / 2;
        d.storeyHeight = 0.13f;
        d.roof = RoofType::Pyramid;
        d.roofHeight = 0.16f;
        // Scales the width computed above, so it must run after that; level 21 shrinks from about
        // 0.66 to 0.41.
        d.width = d.width * 0.62f;  // the wings take the rest of the footprint
        d.wings = 2;
        d.windowsPerSide = 2;
        d.flag = i >= 2;
        d.balcony = true;
        d.trees = 2;
        break;
    case BuildingKind::Tower:
        d.storeys = 4 + i;
        d.storeyHeight = 0.13f;
        d.roof = i % 2 == 0 ? RoofType::Spire : RoofType::Cone;
        d.roofHeight = 0.22f + 0.02f * static_cast<float>(i);
        d.width = 0.34f + 0.03f * static_cast<float>(i);
        // Keeps the footprint square, so it has to follow the width assignment.
        d.depth = d.width;
        d.windowsPerSide = 1;
        d.flag = true;
        d.wings = i >= 2 ? 1 : 0;
        d.trees = 2;
        break;
    case BuildingKind::Castle:
        d.storeys = 3 + i;
        d.storeyHeight = 0.13f;
        d.roof = i % 2 == 0 ? RoofType::Cone : RoofType::Pyramid;
        d.roofHeight = 0.18f;
        // Uses the same parity as the roof, so stone walls come with cones and cream walls with
        // pyramids.
        d.wall = i % 2 == 0 ? kStone : kCream;
        d.tiers = 2 + (i >= 2 ? 2 : 0);  // corner turrets
        d.windowsPerSide = 2;
        d.flag = true;
        d.trees = i % 2;
        break;
    case BuildingKind::Skyscraper:
        d.storeys = 9 + i;
        d.storeyHeight = 0.072f;
        d.roof = RoofType::Flat;
        d.roofHeight = 0.03f;
        // Tiers cycle 1, 2, 3 while width cycles over four steps, so neighbouring skyscrapers
        // differ in outline as storeys climb from 9 to 16.
        d.tiers = 1 + i % 3;
        d.width = 0.46f + 0.03f * static_cast<float>(i % 4);
        d.depth = 0.42f + 0.02f * static_cast<float>(i % 3);
        d.wall = (i % 2 == 0) ? kGlass : Color::Rgb(0x9fd8d0);
        d.trim = (i % 3 == 0) ? kConcrete : kIvory;
        d.windowsPerSide = 3;
        d.antenna = i % 2 == 1 || i == 7;
        d.trees = 1 + i % 2;
        break;
    case BuildingKind::Dome:
        d.storeys = 2 + i;
        d.storeyHeight = 0.09f;
        d.roof = RoofType::Dome;
        d.roofHeight = 0.22f + 0.03f * static_cast<float>(i);
        d.wall = kIvory;
        // Storeys and spires rise together, from 2 at level 42 to 6 at level 46.
        d.tiers = 2 + i;  // slender spires around the dome
        d.antenna = true;
        d.trees = 2;
        break;
    case BuildingKind::SkyCity:
        d.storeys = 3 + i;
        d.storeyHeight = 0.1f;
        d.roof = RoofType::Dome;
        d.roofHeight = 0.16f;
        d.wall = kIvory;
        d.tiers = 3 + i;  // towers on the island
        d.flag = true;
        d.trees = 3;
        break;
    default: break;  // the town's kinds come from their rows (MakeTown)
    }
    return d;
}

const std::array<BuildingDesign, kBuildingLevels>& Table() {
    // A function-local static is initialised once, even with several threads calling, and lives
    // until program exit, which keeps references to its entries valid.
    static const auto table = [] {
        std::array<BuildingDesign, kBuildingLevels> t{};
        for (int lv = 1; lv <= kBuildingLevels; ++lv) t[static_cast<size_t>(lv - 1)] = Make(lv);
        return t;
    }();
    return table;
}

}  // namespace

// Out-of-range levels get the nearest design: 0 or -3 returns level 1, and anything too high
// returns the last. The reference points into the shared table, so callers needn't copy or free
// it.
const BuildingDesign& DesignForLevel(int level) {
    int lv = std::clamp(level, 1, kBuildingLevels);
    return Table()[static_cast<size_t>(lv - 1)];
}

}  // namespace borough::models
