#pragma once
// The town's twenty buildings, one look per level from the straw hut to the grand hotel.
// Design space as in BuildingModel.h.
#include "scenes/models/BuildingDesign.h"
#include "scenes/models/MeshBuilder.h"

namespace borough::models {

/// Adds the building of a town kind (IsTownKind(design.kind)) to `b`; nothing for others.
void AddTownBuilding(MeshBuilder& b, const BuildingDesign& design);

}  // namespace borough::models
