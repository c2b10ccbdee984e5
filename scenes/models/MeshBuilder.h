#pragma once
// [SECTION] MeshBuilder: procedural low-poly shapes merged into one flat-shaded Mesh.
// Every face gets its own vertices, a colour and the unit normal of its winding
// (counter-clockwise seen from outside). Shapes pass through a current placement matrix
// (Push/Pop, Translate, Rotate*, Scale), so parts can be built in their own frame.
#include <memory>
#include <string>
#include <vector>

#include "engine/Mesh.h"

namespace borough::models {

using eng::Color;
using eng::Vec3;

/// Colours of the six faces of a box.
struct BoxColors {
    Color top, bottom, front /* -z */, back /* +z */, left /* -x */, right /* +x */;
    static BoxColors All(Color c) { return {c, c, c, c, c, c}; }
    /// Top in `top`, the four sides in `sides`, bottom in `sides`.
    static BoxColors TopSides(Color top, Color sides) { return {top, sides, sides, sides, sides, sides}; }
};

class MeshBuilder {
public:
    MeshBuilder();

    // [SECTION] Placement
    /// Saves the current placement matrix; Pop restores it.
    void Push();
    void Pop();
    void Translate(Vec3 t);
    /// Rotations in degrees about the local axes (applied to shapes added afterwards).
    void RotateX(float deg);
    void RotateY(float deg);
    void RotateZ(float deg);
    void Scale(Vec3 s);

    // [SECTION] Faces (points in the current frame, counter-clockwise seen from the front)
    void Triangle(Vec3 a, Vec3 b, Vec3 c, Color color);
    void Quad(Vec3 a, Vec3 b, Vec3 c, Vec3 d, Color color);
    /// Convex polygon as a fan from its first point.
    void Polygon(const std::vector<Vec3>& pts, Color color);

    // [SECTION] Solids
    /// Axis-aligned box around `center`.
    void Box(Vec3 center, Vec3 size, Color color);
    void Box(Vec3 center, Vec3 size, const BoxColors& colors, bool withBottom = true);
    /// Box whose twelve edges are cut by `bevel` (a soft, toy-like slab); `topColor` on top.
    void BevelBox(Vec3 center, Vec3 size, float bevel, Color color, Color topColor);
    void BevelBox(Vec3 center, Vec3 size, float bevel, Color color) { BevelBox(center, size, bevel, color, color); }
    /// Upright prism of `segments` sides standing on `base`; radii at bottom and top (a
    /// frustum when they differ); caps where the radius is above zero.
    void Cylinder(Vec3 base, float radius, float height, int segments, Color side, Color cap);
    void Frustum(Vec3 base, float bottomRadius, float topRadius, float height, int segments, Color side, Color cap);
    /// Cone standing on `base` with its tip `height` above it.
    void Cone(Vec3 base, float radius, float height, int segments, Color color);
    /// Cone whose side panels alternate between two colours (tents, circus tops).
    void StripedCone(Vec3 base, float radius, float height, int segments, Color a, Color b);
    /// Four-sided roof on a rectangle `sizeX` x `sizeZ` around `base`; `ridge` > 0 makes a
    /// hip roof whose ridge along x is that long (0: a pyramid).
    void Pyramid(Vec3 base, float sizeX, float sizeZ, float height, Color color, float ridge = 0);
    /// Gable roof: ridge along x over the rectangle around `base`, with triangular ends in
    /// `gableColor`; `overhang` widens the slopes past the walls.
    void Gable(Vec3 base, float sizeX, float sizeZ, float height, Color roofColor, Color gableColor,
               float overhang = 0);
    /// Low-poly sphere (ellipsoid through Scale) around `center`.
    void Sphere(Vec3 center, float radius, int rings, int segments, Color color);
    /// Upper half of a sphere standing on `base`.
    void Dome(Vec3 base, float radius, int rings, int segments, Color color);
    /// Sphere with its segments coloured alternately (balloons, beach balls).
    void StripedSphere(Vec3 center, float radius, int rings, int segments, Color a, Color b);
    /// Flat ring in the xz plane (inner/outer radius), facing up, `thickness` tall.
    void Ring(Vec3 center, float innerRadius, float outerRadius, float thickness, int segments, Color color);

    // [SECTION] Result
    int TriangleCount() const { return static_cast<int>(indices_.size() / 3); }
    bool Empty() const { return indices_.empty(); }
    /// Appends every face of `other` through the current placement.
    void Append(const eng::Mesh& other);
    std::shared_ptr<const eng::Mesh> Build(std::string name) const;

private:
    Vec3 Apply(Vec3 p) const;
    void EmitTriangle(Vec3 a, Vec3 b, Vec3 c, Color color);  // already placed points
    bool Mirrored() const;

    eng::Mat4 matrix_;
    std::vector<eng::Mat4> stack_;
    std::vector<eng::MeshVertex> vertices_;
    std::vector<uint32_t> indices_;
};

/// Colour helpers for palettes: mix, lighten (t toward white), darken (t toward black).
Color Mix(Color a, Color b, float t);
Color Lighten(Color c, float t);
Color Darken(Color c, float t);

}  // namespace borough::models
