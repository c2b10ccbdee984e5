#pragma once
// Parts every building kind is made of: walled blocks, rows of windows, roofs, chimneys,
// awnings and the garden around the footprint. Design space as in BuildingModel.h.
#include <vector>

#include "scenes/models/BuildingDesign.h"
#include "scenes/models/MeshBuilder.h"

namespace borough::models {

inline constexpr float kPi = 3.14159265358979323846f;
inline constexpr float kTileHalf = 0.44f;  // details stay on the plot's paving

/// A walled block standing on `base` with a plinth and a cornice.
void Block(MeshBuilder& b, Vec3 base, float w, float d, float h, Color wall, Color trim);

struct WindowStyle {
    Color pane;
    Color frame;
    bool doorOnFront = true;
};

/// Rows of windows on the front and the sides of a block, one row per storey (the back is
/// never seen from the camera's side); `sideWindows` < 0 picks a count from the depth.
void StoreyWindows(MeshBuilder& b, Vec3 base, float w, float d, int storeys, float sh, int perSide,
                   const WindowStyle& st, int sideWindows = -1);
/// Roof of `type` on walls whose top is at `base`; returns the height of its highest point.
float Roof(MeshBuilder& b, RoofType type, Vec3 base, float w, float d, float rh, Color roof, Color gable);
void Chimney(MeshBuilder& b, Vec3 roofBase, float w, float d, float rh);
void Antenna(MeshBuilder& b, Vec3 top, float h);
/// Slanted striped canopy whose back edge is at `frontTop`, `w` wide.
void Awning(MeshBuilder& b, Vec3 frontTop, float w, Color a, Color c);
/// Trees and bushes beside the building (the front stays free for the character).
void Garden(MeshBuilder& b, const BuildingDesign& d);
/// White picket fence along the back and the left side of the footprint.
void FrontFence(MeshBuilder& b, const BuildingDesign& d);
/// Extrudes the convex outline `outline` (points in the xy plane, counter-clockwise seen from
/// the front, z ignored) from z0 to z1 > z0: gambrel barns, pediments, gable ends.
void Prism(MeshBuilder& b, const std::vector<Vec3>& outline, float z0, float z1, Color faces, Color sides);
/// Merlons along a wall top from `from` to `to` at height `y`.
void Crenellations(MeshBuilder& b, Vec3 from, Vec3 to, float y, Color c);

}  // namespace borough::models
