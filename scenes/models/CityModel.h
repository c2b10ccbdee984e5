#pragma once
// The city around the plots (world units, ground at y = 0): a striped lawn, a promenade down
// the middle with cross paths, the road loop around the plots' area, and in the pockets that
// no plot ever takes (between the rows of the fullest grid) a pond, a fountain, flower beds,
// trees, lamps, benches and two cottages. Only what the camera can see is built.
#include <vector>

#include "scenes/models/MeshBuilder.h"
#include "scenes/models/PropModels.h"

namespace borough::models {

/// A rectangle on the ground.
struct CityArea {
    float minX, maxX, minZ, maxZ;
};
/// The ground the game's camera can see (with a margin); the city is built inside it.
inline constexpr CityArea kViewArea{-44, 66, -96, 84};
/// The lawn's colour as lit by the sun: the main camera clears to it, and the ground mesh
/// only adds the darker stripes.
inline constexpr unsigned kLawnRgb = 0x9bd77a;
/// Half the side of the paved lot a plot stands on (world units; the plot itself is 8 across).
inline constexpr float kLotHalf = kPlotLotHalf * 8.0f;

/// Every ground point where a plot's centre can be in any grid size (1 to 15 plots).
const std::vector<Vec3>& PlotSpots();
/// True when (x, z) is within `pad` of a lot that some grid size puts there.
bool OnAnyLot(float x, float z, float pad);
/// The free pockets between the rows of the fullest grid, where the decorations stand.
const std::vector<Vec3>& DecorPockets();

/// Lawn, paths and roads: flat, one layer (the renderer draws it after what stands on it).
void AddCityGround(MeshBuilder& b);
/// Everything standing on the lawn: pond, fountain, flower beds, trees, lamps, benches, houses.
void AddCityDecor(MeshBuilder& b);

}  // namespace borough::models
