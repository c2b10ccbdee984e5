#pragma once
// Small detail shapes shared by the buildings, the plot and the city: trees, flags, fences,
// windows, lamps, stars and digits. Each adds its faces to a MeshBuilder.
#include "scenes/models/MeshBuilder.h"

namespace borough::models {

/// Which way a wall detail faces, in a model's design space (front = -z).
enum class Facing { Front /* -z */, Back /* +z */, Left /* -x */, Right /* +x */ };

/// Round tree (`conifer` false) or stacked-cone fir standing on `base`, `height` tall.
void AddTree(MeshBuilder& b, Vec3 base, float height, bool conifer, Color leaves);
/// Round bush sitting on `base`.
void AddBush(MeshBuilder& b, Vec3 base, float radius, Color leaves);
/// Pole with a pennant at its top, standing on `base`.
void AddFlag(MeshBuilder& b, Vec3 base, float poleHeight, Color cloth);
/// Picket fence from `from` to `to` (on the ground plane of `from`).
void AddFence(MeshBuilder& b, Vec3 from, Vec3 to, float height, Color color);
/// Window centred at `center` on a wall facing `facing`: frame, pane and sill.
void AddWindow(MeshBuilder& b, Vec3 center, float width, float height, Facing facing, Color pane, Color frame);
/// Door whose bottom centre is `base`, on a wall facing `facing`.
void AddDoor(MeshBuilder& b, Vec3 base, float width, float height, Facing facing, Color door, Color frame);
/// Street lamp standing on `base`.
void AddLamp(MeshBuilder& b, Vec3 base, float height);
/// Five-pointed star prism in the xy plane around `center`, facing -z.
void AddStar(MeshBuilder& b, Vec3 center, float radius, float thickness, Color color);
/// Number in seven-segment digits, centred at `center` in the xy plane, facing -z.
void AddNumber(MeshBuilder& b, int number, Vec3 center, float digitHeight, float thickness, Color color);
/// Rotation about y (degrees) that turns a -z facing detail to `facing`.
float FacingYaw(Facing facing);

}  // namespace borough::models
