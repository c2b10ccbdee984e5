#pragma once
// The city around the plots (world units, ground at y = 0): grass, a road loop around the
// paved grid area (x -15..35, z -40..20, kept clear), a pond, trees, lamps, fences and a few
// houses at the edges.
#include <vector>

#include "scenes/models/MeshBuilder.h"

namespace borough::models {

/// The paved area the plots stand on; nothing decorative is placed inside it.
struct CityArea {
    float minX, maxX, minZ, maxZ;
};
// x -15..35, z -40..20 holds the usual grid; z reaches -52..32 so that five rows of plots
// (rows 18.4 apart around z = -10) still stand on paving.
inline constexpr CityArea kGridArea{-15, 35, -52, 32};

/// Grass, the paved square, the road loop with its markings and the pavements.
void AddCityGround(MeshBuilder& b);
/// The pond with its rim, lily pads and stepping stones.
void AddCityWater(MeshBuilder& b);
/// Trees, bushes and flower beds on the grass.
void AddCityGreenery(MeshBuilder& b);
/// Lamp posts along the road, fences and benches.
void AddCityProps(MeshBuilder& b);

/// A decorative house at the city's edge: which building level it looks like, where it
/// stands and how it is turned.
struct CityHouse {
    int level;
    Vec3 position;
    float yaw;
};
const std::vector<CityHouse>& CityHouses();
/// World scale of the decorative houses (the plots show buildings at scale 8).
inline constexpr float kCityHouseScale = 8.0f;

}  // namespace borough::models
