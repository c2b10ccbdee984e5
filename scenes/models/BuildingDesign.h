#pragma once
// BuildingDesign: the look of each of the 50 building levels as data (kind, footprint,
// storeys, roof, palette, details), from a straw hut at level 1 to a floating sky city at 50.
// Each of the first twenty levels is a building of its own (its name's building: hut, cabin,
// cottage, ... lighthouse, grand hotel); the levels above share six kinds with variations.
// The table is computed once from the level alone, so every run builds the same city.
#include "engine/Math.h"

namespace borough::models {

enum class BuildingKind {
    // The town: one kind per level, 1 to 20.
    StrawHut, LogCabin, Cottage, GardenHouse, BrickHouse, Bakery, FlowerShop, Inn, Windmill, FarmManor,
    Cafe, Library, ClockTower, MarketHall, FireStation, PostOffice, Schoolhouse, TownHall, Lighthouse, GrandHotel,
    // The city above: levels 21 to 50.
    Manor, Tower, Castle, Skyscraper, Dome, SkyCity
};

/// Levels with a kind of their own (1..kTownLevels).
inline constexpr int kTownLevels = 20;
/// True for the kinds of the first twenty levels.
inline constexpr bool IsTownKind(BuildingKind k) { return static_cast<int>(k) < kTownLevels; }
enum class RoofType { Flat, Pyramid, Gable, Dome, Spire, Cone };

struct BuildingDesign {
    int level = 1;
    BuildingKind kind = BuildingKind::StrawHut;
    float width = 0.4f;        // footprint along x (plot units)
    float depth = 0.4f;        // footprint along z
    int storeys = 1;
    float storeyHeight = 0.12f;
    RoofType roof = RoofType::Gable;
    float roofHeight = 0.1f;
    eng::Color wall, roofColor, trim, accent;
    int windowsPerSide = 1;    // per storey on the front and back
    int wings = 0;             // side annexes (manors, castles)
    int tiers = 1;             // set-backs (skyscrapers), turrets (castles), towers (sky city)
    int trees = 0;
    bool chimney = false;
    bool antenna = false;
    bool flag = false;
    bool awning = false;
    bool balcony = false;
    bool fence = false;
};

inline constexpr int kBuildingLevels = 50;

/// The design of `level` (clamped to 1..50).
const BuildingDesign& DesignForLevel(int level);

}  // namespace borough::models
