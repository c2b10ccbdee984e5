#pragma once
// BuildingDesign: the look of each of the 50 building levels as data (kind, footprint,
// storeys, roof, palette, details), from a tiny tent at level 1 to a floating sky city at 50.
// The table is computed once from the level alone, so every run builds the same city.
#include "engine/Math.h"

namespace borough::models {

enum class BuildingKind { Tent, Hut, Cottage, Shop, House, Manor, Tower, Castle, Skyscraper, Dome, SkyCity };
enum class RoofType { Flat, Pyramid, Gable, Dome, Spire, Cone };

struct BuildingDesign {
    int level = 1;
    BuildingKind kind = BuildingKind::Tent;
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
