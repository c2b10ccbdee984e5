#include "scenes/models/BuildingDesign.h"

#include <algorithm>
#include <array>

#include "scenes/models/Palette.h"

namespace borough::models {

namespace {

using namespace palette;

constexpr std::array<Color, 9> kWalls = {kCream, kIvory, kSand, kPeach, kBlush, kMint, kSky, kLilac, kButter};
constexpr std::array<Color, 8> kRoofs = {kCoral, kTerracotta, kRose, kApricot, kHoney, kPlum, kSlate, kTeal};
constexpr std::array<Color, 5> kAccents = {kTeal, kLeaf, kRed, kGold, kPlum};

struct KindRange {
    BuildingKind kind;
    int first, last;
};
// Which kind of building each level is: the city grows from camp to sky city.
constexpr std::array<KindRange, 11> kKinds = {{
    {BuildingKind::Tent, 1, 2},
    {BuildingKind::Hut, 3, 4},
    {BuildingKind::Cottage, 5, 9},
    {BuildingKind::Shop, 10, 14},
    {BuildingKind::House, 15, 20},
    {BuildingKind::Manor, 21, 24},
    {BuildingKind::Tower, 25, 28},
    {BuildingKind::Castle, 29, 33},
    {BuildingKind::Skyscraper, 34, 41},
    {BuildingKind::Dome, 42, 46},
    {BuildingKind::SkyCity, 47, 50},
}};

BuildingDesign Make(int level) {
    BuildingDesign d;
    d.level = level;
    int i = 0;  // index within its kind
    for (auto& k : kKinds)
        if (level >= k.first && level <= k.last) {
            d.kind = k.kind;
            i = level - k.first;
        }
    float grow = static_cast<float>(level - 1) / 49.0f;  // 0 at level 1, 1 at level 50
    d.width = 0.36f + 0.46f * std::min(1.0f, grow * 1.6f);
    d.depth = std::min(0.58f, 0.32f + 0.3f * std::min(1.0f, grow * 1.6f));
    d.wall = kWalls[static_cast<size_t>(level * 4) % kWalls.size()];
    d.roofColor = kRoofs[static_cast<size_t>(level * 3) % kRoofs.size()];
    d.accent = kAccents[static_cast<size_t>(level) % kAccents.size()];
    d.trim = kWhite;
    switch (d.kind) {
    case BuildingKind::Tent:
        d.storeys = 0;
        d.roof = i == 0 ? RoofType::Cone : RoofType::Gable;
        d.roofHeight = 0.2f + 0.05f * static_cast<float>(i);
        d.width = 0.34f + 0.06f * static_cast<float>(i);
        d.depth = 0.32f + 0.04f * static_cast<float>(i);
        d.flag = true;
        d.trees = i;
        break;
    case BuildingKind::Hut:
        d.storeys = 1;
        d.storeyHeight = 0.12f + 0.02f * static_cast<float>(i);
        d.roof = i == 0 ? RoofType::Cone : RoofType::Pyramid;
        d.roofHeight = 0.14f;
        d.wall = i == 0 ? kWood : kSand;
        d.roofColor = kThatch;
        d.trees = 1;
        d.fence = i == 1;
        break;
    case BuildingKind::Cottage:
        d.storeys = i >= 3 ? 2 : 1;
        d.storeyHeight = 0.14f;
        d.roof = RoofType::Gable;
        d.roofHeight = 0.13f + 0.01f * static_cast<float>(i);
        d.windowsPerSide = 1 + i % 2;
        d.chimney = true;
        d.fence = i % 2 == 0;
        d.trees = 1 + i % 2;
        break;
    case BuildingKind::Shop:
        d.storeys = 2 + (i + 1) / 2;
        d.storeyHeight = 0.15f;
        d.roof = i == 4 ? RoofType::Pyramid : RoofType::Flat;
        d.roofHeight = i == 4 ? 0.1f : 0.03f;
        d.windowsPerSide = 2;
        d.awning = true;
        d.antenna = i == 3;
        d.trees = i % 2;
        break;
    case BuildingKind::House:
        d.storeys = 2 + (i >= 4 ? 1 : 0);
        d.storeyHeight = 0.14f;
        d.roof = i % 2 == 0 ? RoofType::Gable : RoofType::Pyramid;
        d.roofHeight = 0.14f + 0.01f * static_cast<float>(i);
        d.windowsPerSide = 2 + i % 2;
        d.chimney = i % 3 != 2;
        d.balcony = i % 2 == 1;
        d.fence = i % 3 == 0;
        d.trees = 1 + i % 2;
        break;
    case BuildingKind::Manor:
        d.storeys = 3 + i / 2;
        d.storeyHeight = 0.13f;
        d.roof = RoofType::Pyramid;
        d.roofHeight = 0.16f;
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
    }
    return d;
}

const std::array<BuildingDesign, kBuildingLevels>& Table() {
    static const auto table = [] {
        std::array<BuildingDesign, kBuildingLevels> t{};
        for (int lv = 1; lv <= kBuildingLevels; ++lv) t[static_cast<size_t>(lv - 1)] = Make(lv);
        return t;
    }();
    return table;
}

}  // namespace

const BuildingDesign& DesignForLevel(int level) {
    int lv = std::clamp(level, 1, kBuildingLevels);
    return Table()[static_cast<size_t>(lv - 1)];
}

}  // namespace borough::models
