#pragma once
// Meshes of the landmarks that stand beside the promenade (world units, bottom centre at the
// origin, front toward -z, at most about 2.6 wide and 3 deep so that they fit between the
// promenade's kerb and the plots' lots).
#include "scenes/models/MeshBuilder.h"

namespace borough::models {

/// How many landmark designs there are (ids 1 to kLandmarkDesigns; a higher id reuses them).
inline constexpr int kLandmarkDesigns = 6;

/// The landmark `id`: 1 ice-cream cart, 2 flower arch, 3 music kiosk, 4 founder's statue,
/// 5 clock column, 6 grand arch.
void AddLandmark(MeshBuilder& b, int id);

}  // namespace borough::models
