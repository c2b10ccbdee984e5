#pragma once
// Building meshes from their designs. Design space: the footprint is centred on the origin,
// the ground (the plot's paving) is y = 0 and the front faces -z (the prefabs turn it toward
// the scene camera, which looks from +z).
#include "scenes/models/BuildingDesign.h"
#include "scenes/models/MeshBuilder.h"

namespace borough::models {

/// Adds the whole building of `design` (walls, roof, details, garden) to `b`.
void AddBuilding(MeshBuilder& b, const BuildingDesign& design);

}  // namespace borough::models
