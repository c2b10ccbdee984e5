/*
 * Collects flat-shaded coloured triangles in one vertex and one index list, and copies them out as
 * a mesh at the end. Solids work out their corners in local space and turn each face outward, then
 * hand it to Polygon, Quad or Triangle, which apply the current matrix and correct the winding if
 * it mirrors. Corner order decides which way a normal points, so every new shape has to get it
 * right before emitting. Transform calls affect only the shapes added after them, and Push and Pop
 * bracket a local placement.
 */
#include "scenes/models/MeshBuilder.h"

#include <algorithm>
#include <cmath>

namespace borough::models {

using eng::Mat4;
using eng::MeshVertex;

namespace {

constexpr float kPi = 3.14159265358979323846f;

// Not normalised: the length is twice the triangle's area, which lets callers spot a degenerate
// face before dividing.
Vec3 RawNormal(Vec3 a, Vec3 b, Vec3 c) { return eng::Cross(b - a, c - a); }

// The plain mean of the corners. The list must not be empty, as the sum is divided by its size.
Vec3 Centroid(const std::vector<Vec3>& pts) {
    Vec3 s{};
    for (auto& p : pts) s += p;
    return s / static_cast<float>(pts.size());
}

// Newell's normal of a polygon: robust for any planar (or nearly planar) outline.
Vec3 PolygonNormal(const std::vector<Vec3>& pts) {
    // The sum runs over each edge, including the closing one from last to first. For (0,0,0),
    // (1,0,0), (0,1,0) it gives (0,0,1), the same direction as RawNormal. The result is not unit
    // length, and callers use only the sign of its dot product.
    Vec3 n{};
    for (size_t i = 0; i < pts.size(); ++i) {
        Vec3 a = pts[i], b = pts[(i + 1) % pts.size()];
        n.x += (a.y - b.y) * (a.z + b.z);
        n.y += (a.z - b.z) * (a.x + b.x);
        n.z += (a.x - b.x) * (a.y + b.y);
    }
    return n;
}

// Angle 0 points to +x and a quarter turn to +z. The height comes from y alone; c.y is ignored.
Vec3 OnCircle(Vec3 c, float r, float angle, float y) {
    return {c.x + r * std::cos(angle), y, c.z + r * std::sin(angle)};
}

}  // namespace

// t is not clamped, so values outside 0 to 1 extrapolate. Alpha is mixed as well, which is why
// Lighten and Darken pass c.a in their target colour to keep it unchanged.
Color Mix(Color a, Color b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}
Color Lighten(Color c, float t) { return Mix(c, Color{1, 1, 1, c.a}, t); }
Color Darken(Color c, float t) { return Mix(c, Color{0, 0, 0, c.a}, t); }

MeshBuilder::MeshBuilder() = default;

// [SECTION] Placement

void MeshBuilder::Push() { stack_.push_back(matrix_); }
// A Pop without a matching Push leaves the current matrix as it is.
void MeshBuilder::Pop() {
    if (stack_.empty()) return;
    matrix_ = stack_.back();
    stack_.pop_back();
}
// The new transform is multiplied on the right, so the one called last reaches the points first.
// Translate, then Rotate, then Scale therefore sizes and turns a shape about its own origin before
// moving it.
void MeshBuilder::Translate(Vec3 t) { matrix_ = matrix_ * Mat4::Translation(t); }
void MeshBuilder::RotateX(float deg) { matrix_ = matrix_ * Mat4::RotationEuler({deg, 0, 0}); }
void MeshBuilder::RotateY(float deg) { matrix_ = matrix_ * Mat4::RotationEuler({0, deg, 0}); }
void MeshBuilder::RotateZ(float deg) { matrix_ = matrix_ * Mat4::RotationEuler({0, 0, deg}); }
void MeshBuilder::Scale(Vec3 s) { matrix_ = matrix_ * Mat4::Scale(s); }

Vec3 MeshBuilder::Apply(Vec3 p) const { return matrix_.TransformPoint(p); }

// The sign of the upper 3x3 determinant tells whether the axes are flipped. Scale({-1, 1, 1})
// gives -1 and counts as mirrored, while flipping two axes gives +1 and is just a rotation.
bool MeshBuilder::Mirrored() const {
    const Mat4& m = matrix_;
    float det = m.At(0, 0) * (m.At(1, 1) * m.At(2, 2) - m.At(1, 2) * m.At(2, 1)) -
                m.At(0, 1) * (m.At(1, 0) * m.At(2, 2) - m.At(1, 2) * m.At(2, 0)) +
                m.At(0, 2) * (m.At(1, 0) * m.At(2, 1) - m.At(1, 1) * m.At(2, 0));
    return det < 0;
}

// [SECTION] Faces

void MeshBuilder::EmitTriangle(Vec3 a, Vec3 b, Vec3 c, Color color) {
    // The points are already transformed here and their order is final. Each triangle gets three
    // vertices of its own, so neighbours never share a normal and edges stay crisp.
    Vec3 n = RawNormal(a, b, c);
    float len = n.Length();
    // Writing the test as a negation also rejects NaN, which would pass a plain len <= 1e-10f
    // check.
    if (!(len > 1e-10f)) return;  // degenerate: no face, no broken normal
    n = n / len;
    auto base = static_cast<uint32_t>(vertices_.size());
    vertices_.push_back({a, n, color});
    vertices_.push_back({b, n, color});
    vertices_.push_back({c, n, color});
    indices_.insert(indices_.end(), {base, base + 1, base + 2});
}

void MeshBuilder::Triangle(Vec3 a, Vec3 b, Vec3 c, Color color) {
    Vec3 pa = Apply(a), pb = Apply(b), pc = Apply(c);
    // A mirroring matrix reverses the apparent corner order, so swapping two corners restores it.
    // Otherwise the normal would point into the solid.
    if (Mirrored()) std::swap(pb, pc);
    EmitTriangle(pa, pb, pc, color);
}

// Corners must run around the outline in order. Swapping the second and fourth turns a, b, c, d
// into a, d, c, b, which reverses the winding but keeps the starting corner.
void MeshBuilder::Quad(Vec3 a, Vec3 b, Vec3 c, Vec3 d, Color color) {
    Vec3 p[4] = {Apply(a), Apply(b), Apply(c), Apply(d)};
    if (Mirrored()) std::swap(p[1], p[3]);
    Vec3 n1 = RawNormal(p[0], p[1], p[2]), n2 = RawNormal(p[0], p[2], p[3]);
    float l1 = n1.Length(), l2 = n2.Length();
    // The length checks come first so that neither division meets a zero. The dot limit allows the
    // halves to differ by about a quarter of a degree; beyond that, or if one half has collapsed,
    // each is emitted separately and a collapsed one is dropped.
    if (l1 > 1e-10f && l2 > 1e-10f && eng::Dot(n1 / l1, n2 / l2) > 0.99999f) {
        // Planar: four shared vertices with one normal.
        Vec3 n = (n1 + n2).Normalized();
        auto base = static_cast<uint32_t>(vertices_.size());
        for (auto& q : p) vertices_.push_back({q, n, color});
        indices_.insert(indices_.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
        return;
    }
    EmitTriangle(p[0], p[1], p[2], color);
    EmitTriangle(p[0], p[2], p[3], color);
}

void MeshBuilder::Polygon(const std::vector<Vec3>& pts, Color color) {
    if (pts.size() == 4) {
        Quad(pts[0], pts[1], pts[2], pts[3], color);
        return;
    }
    // Fans out from the first corner, so the outline must be convex. Five points give (0,1,2),
    // (0,2,3) and (0,3,4); fewer than three give nothing.
    for (size_t i = 1; i + 1 < pts.size(); ++i) Triangle(pts[0], pts[i], pts[i + 1], color);
}

namespace {
// Orders a face so that its normal points away from `inside` (used by the convex solids).
std::vector<Vec3> Outward(std::vector<Vec3> pts, Vec3 inside) {
    // Works in local space, before any mirroring is handled. It needs a point strictly behind the
    // face: if `inside` lies in the face's plane the dot product is zero and the order is left to
    // chance.
    if (eng::Dot(PolygonNormal(pts), Centroid(pts) - inside) < 0) std::reverse(pts.begin(), pts.end());
    return pts;
}
}  // namespace

// [SECTION] Solids

void MeshBuilder::Box(Vec3 center, Vec3 size, Color color) { Box(center, size, BoxColors::All(color)); }

// The corner orders are written out by hand to face outward, with front at the low z side. This
// holds for positive sizes; one negative component would swap a pair of limits and turn the faces
// inward.
void MeshBuilder::Box(Vec3 c, Vec3 s, const BoxColors& col, bool withBottom) {
    Vec3 h = s * 0.5f;
    float x0 = c.x - h.x, x1 = c.x + h.x, y0 = c.y - h.y, y1 = c.y + h.y, z0 = c.z - h.z, z1 = c.z + h.z;
    Quad({x0, y1, z0}, {x0, y1, z1}, {x1, y1, z1}, {x1, y1, z0}, col.top);
    if (withBottom) Quad({x0, y0, z0}, {x1, y0, z0}, {x1, y0, z1}, {x0, y0, z1}, col.bottom);
    Quad({x0, y0, z0}, {x0, y1, z0}, {x1, y1, z0}, {x1, y0, z0}, col.front);
    Quad({x1, y0, z1}, {x1, y1, z1}, {x0, y1, z1}, {x0, y0, z1}, col.back);
    Quad({x0, y0, z1}, {x0, y1, z1}, {x0, y1, z0}, {x0, y0, z0}, col.left);
    Quad({x1, y0, z0}, {x1, y1, z0}, {x1, y1, z1}, {x1, y0, z1}, col.right);
}

void MeshBuilder::BevelBox(Vec3 c, Vec3 s, float bevel, Color color, Color topColor) {
    Vec3 h = s * 0.5f;
    // The cap at 95% of the smallest half side keeps the main faces from vanishing. A size of {2,
    // 0.3, 1} has a smallest half side of 0.15, so the bevel can be at most 0.1425. A zero
    // thickness ends up in the plain Box below.
    float b = std::clamp(bevel, 0.0f, std::min({h.x, h.y, h.z}) * 0.95f);
    if (b <= 0) {
        Box(c, s, BoxColors::TopSides(topColor, color));
        return;
    }
    // Corner point pushed fully out along axis `a` and pulled in by the bevel on the others.
    auto P = [&](int a, float sx, float sy, float sz) {
        // With half sizes (1, 0.5, 0.5) and a bevel of 0.1, P(0, 1, 1, 1) is (1, 0.4, 0.4) from
        // the centre and P(1, 1, 1, 1) is (0.9, 0.5, 0.4). Each box corner thus becomes three
        // points, joined by the bevel faces.
        Vec3 e{h.x - b, h.y - b, h.z - b};
        if (a == 0) e.x = h.x;
        if (a == 1) e.y = h.y;
        if (a == 2) e.z = h.z;
        return Vec3{c.x + sx * e.x, c.y + sy * e.y, c.z + sz * e.z};
    };
    auto face = [&](std::vector<Vec3> pts, Color col) { Polygon(Outward(std::move(pts), c), col); };
    const float sg[2] = {-1, 1};
    for (float k : sg) {
        // Main faces.
        face({P(0, k, 1, 1), P(0, k, 1, -1), P(0, k, -1, -1), P(0, k, -1, 1)}, color);
        face({P(1, 1, k, 1), P(1, 1, k, -1), P(1, -1, k, -1), P(1, -1, k, 1)}, k > 0 ? topColor : color);
        face({P(2, 1, 1, k), P(2, 1, -1, k), P(2, -1, -1, k), P(2, -1, 1, k)}, color);
    }
    Color edgeTop = Mix(color, topColor, 0.5f);
    // Four sign pairs give 12 edge strips and, with w, 8 corner triangles; with the 6 main faces
    // that makes 26.
    for (float u : sg)
        for (float v : sg) {
            // Edges along z (between x and y faces), along x (y and z), along y (x and z).
            face({P(0, u, v, 1), P(1, u, v, 1), P(1, u, v, -1), P(0, u, v, -1)}, v > 0 ? edgeTop : color);
            // Here u is the vertical sign, not v as in the strips along z, so the top colour test
            // uses u.
            face({P(1, 1, u, v), P(2, 1, u, v), P(2, -1, u, v), P(1, -1, u, v)}, u > 0 ? edgeTop : color);
            face({P(0, u, 1, v), P(2, u, 1, v), P(2, u, -1, v), P(0, u, -1, v)}, color);
            for (float w : sg) face({P(0, u, v, w), P(1, u, v, w), P(2, u, v, w)}, v > 0 ? edgeTop : color);
        }
}

void MeshBuilder::Cylinder(Vec3 base, float radius, float height, int segments, Color side, Color cap) {
    Frustum(base, radius, radius, height, segments, side, cap);
}

void MeshBuilder::Frustum(Vec3 base, float r0, float r1, float height, int segments, Color side, Color cap) {
    int n = std::max(3, segments);
    Vec3 inside{base.x, base.y + height * 0.5f, base.z};
    float y0 = base.y, y1 = base.y + height;
    std::vector<Vec3> bottom, top;
    for (int i = 0; i < n; ++i) {
        float a = 2 * kPi * static_cast<float>(i) / static_cast<float>(n);
        bottom.push_back(OnCircle(base, r0, a, y0));
        top.push_back(OnCircle(base, r1, a, y1));
    }
    for (int i = 0; i < n; ++i) {
        int j = (i + 1) % n;
        std::vector<Vec3> q;
        q.push_back(bottom[i]);
        q.push_back(bottom[j]);
        // With a zero top radius the upper points coincide, so one is left out and the side
        // becomes a triangle. A zero r0 is treated likewise below, and the cap at that end is
        // skipped.
        if (r1 > 0) q.push_back(top[j]);
        q.push_back(top[i]);
        if (r0 <= 0) q.erase(q.begin());  // apex at the bottom
        Polygon(Outward(q, inside), side);
    }
    if (r0 > 0) Polygon(Outward(bottom, inside), cap);
    if (r1 > 0) Polygon(Outward(top, inside), cap);
}

void MeshBuilder::Cone(Vec3 base, float radius, float height, int segments, Color color) {
    Frustum(base, radius, 0, height, segments, color, Darken(color, 0.2f));
}

void MeshBuilder::StripedCone(Vec3 base, float radius, float height, int segments, Color ca, Color cb) {
    int n = std::max(3, segments);
    Vec3 inside{base.x, base.y + height * 0.3f, base.z};
    Vec3 tip{base.x, base.y + height, base.z};
    std::vector<Vec3> ring;
    for (int i = 0; i < n; ++i)
        ring.push_back(OnCircle(base, radius, 2 * kPi * static_cast<float>(i) / static_cast<float>(n), base.y));
    // Colours alternate by segment, so an odd count puts two `ca` segments side by side where the
    // ring closes.
    for (int i = 0; i < n; ++i)
        Polygon(Outward({ring[static_cast<size_t>(i)], ring[static_cast<size_t>((i + 1) % n)], tip}, inside),
                i % 2 == 0 ? ca : cb);
    Polygon(Outward(ring, inside), Darken(ca, 0.3f));
}

void MeshBuilder::Pyramid(Vec3 base, float sizeX, float sizeZ, float height, Color color, float ridge) {
    // r is half the ridge, which runs along x and is limited to 98% of sizeX. A sizeX of 1.3 with
    // ridge 0.5 gives r = 0.25.
    float hx = sizeX * 0.5f, hz = sizeZ * 0.5f, r = std::clamp(ridge, 0.0f, sizeX * 0.98f) * 0.5f;
    Vec3 inside{base.x, base.y + height * 0.3f, base.z};
    float y = base.y, yt = base.y + height;
    Vec3 a{base.x - hx, y, base.z - hz}, b{base.x + hx, y, base.z - hz}, c{base.x + hx, y, base.z + hz},
        d{base.x - hx, y, base.z + hz};
    Vec3 tl{base.x - r, yt, base.z}, tr{base.x + r, yt, base.z};
    Color side = Darken(color, 0.08f);
    // With a ridge the long sides are four-cornered. Without one, tl and tr are the same point, so
    // triangles avoid a doubled corner.
    if (r > 0) {
        Polygon(Outward({a, b, tr, tl}, inside), color);
        Polygon(Outward({c, d, tl, tr}, inside), color);
    } else {
        Polygon(Outward({a, b, tr}, inside), color);
        Polygon(Outward({c, d, tr}, inside), color);
    }
    Polygon(Outward({b, c, tr}, inside), side);
    Polygon(Outward({d, a, tl}, inside), side);
    Polygon(Outward({a, b, c, d}, inside), Darken(color, 0.35f));
}

void MeshBuilder::Gable(Vec3 base, float sizeX, float sizeZ, float height, Color roof, Color gable, float overhang) {
    float hx = sizeX * 0.5f, hz = sizeZ * 0.5f;
    float y = base.y, yt = base.y + height;
    float o = std::max(0.0f, overhang);
    // With hz 1, height 0.8 and overhang 0.25 the drop is 0.2, so the eave sits at z 1.25 and 0.2
    // below the wall top, on the same slope. The check avoids dividing by a zero depth.
    float drop = hz > 0 ? o * height / hz : 0;  // the slope continues past the wall
    float ex = hx + o * 0.6f;
    Vec3 inside{base.x, base.y + height * 0.3f, base.z};
    // Gable ends on the walls.
    Polygon(Outward({{base.x - hx, y, base.z - hz}, {base.x - hx, y, base.z + hz}, {base.x - hx, yt, base.z}}, inside), gable);
    Polygon(Outward({{base.x + hx, y, base.z - hz}, {base.x + hx, y, base.z + hz}, {base.x + hx, yt, base.z}}, inside), gable);
    // Two slopes, each with an underside so the eaves read from every angle.
    const float sg[2] = {-1, 1};
    for (float k : sg) {
        Vec3 e0{base.x - ex, y - drop, base.z + k * (hz + o)}, e1{base.x + ex, y - drop, base.z + k * (hz + o)};
        Vec3 r0{base.x - ex, yt, base.z}, r1{base.x + ex, yt, base.z};
        Vec3 up{0, 1, 0};
        std::vector<Vec3> q = {e0, e1, r1, r0};
        // Each slope is an open sheet, so it is turned to face up rather than away from an inner
        // point. The reversed copy below has the same corners and faces down.
        if (eng::Dot(PolygonNormal(q), up) < 0) std::reverse(q.begin(), q.end());
        Polygon(q, roof);
        std::vector<Vec3> under(q.rbegin(), q.rend());
        Polygon(under, Darken(roof, 0.3f));
    }
}

void MeshBuilder::Sphere(Vec3 center, float radius, int rings, int segments, Color color) {
    StripedSphere(center, radius, rings, segments, color, color);
}

void MeshBuilder::StripedSphere(Vec3 center, float radius, int rings, int segments, Color ca, Color cb) {
    // At least two rings keep the top and bottom fans apart. Two rings and 6 segments give 12
    // triangles and no quads.
    int nr = std::max(2, rings), ns = std::max(3, segments);
    auto P = [&](int ring, int seg) {
        float phi = kPi * static_cast<float>(ring) / static_cast<float>(nr);  // 0 at the top
        float th = 2 * kPi * static_cast<float>(seg) / static_cast<float>(ns);
        return Vec3{center.x + radius * std::sin(phi) * std::cos(th), center.y + radius * std::cos(phi),
                    center.z + radius * std::sin(phi) * std::sin(th)};
    };
    for (int r = 0; r < nr; ++r)
        for (int s = 0; s < ns; ++s) {
            Color col = (s % 2 == 0) ? ca : cb;
            std::vector<Vec3> q;
            // Ring 0 and ring nr each shrink to a single pole, so these rows use triangles.
            if (r == 0) q = {P(0, 0), P(1, s + 1), P(1, s)};
            else if (r == nr - 1) q = {P(r, s), P(r, s + 1), P(nr, 0)};
            else q = {P(r, s), P(r, s + 1), P(r + 1, s + 1), P(r + 1, s)};
            Polygon(Outward(q, center), col);
        }
}

void MeshBuilder::Dome(Vec3 base, float radius, int rings, int segments, Color color) {
    int nr = std::max(1, rings), ns = std::max(3, segments);
    auto P = [&](int ring, int seg) {
        // phi covers only a quarter turn, so the last ring lies flat at base.y with the full
        // radius.
        float phi = 0.5f * kPi * static_cast<float>(ring) / static_cast<float>(nr);  // 0 at the top
        float th = 2 * kPi * static_cast<float>(seg) / static_cast<float>(ns);
        return Vec3{base.x + radius * std::sin(phi) * std::cos(th), base.y + radius * std::cos(phi),
                    base.z + radius * std::sin(phi) * std::sin(th)};
    };
    for (int r = 0; r < nr; ++r)
        for (int s = 0; s < ns; ++s) {
            std::vector<Vec3> q;
            if (r == 0) q = {P(0, 0), P(1, s + 1), P(1, s)};
            else q = {P(r, s), P(r, s + 1), P(r + 1, s + 1), P(r + 1, s)};
            Polygon(Outward(q, base), color);
        }
    std::vector<Vec3> cap;
    for (int s = 0; s < ns; ++s) cap.push_back(P(nr, s));
    // The reference point is raised because `base` lies in the cap's own plane and could not tell
    // up from down.
    Polygon(Outward(cap, {base.x, base.y + radius * 0.5f, base.z}), Darken(color, 0.3f));
}

void MeshBuilder::Ring(Vec3 c, float ri, float ro, float t, int segments, Color color) {
    int n = std::max(3, segments);
    float y0 = c.y, y1 = c.y + t;
    Color side = Darken(color, 0.12f);
    for (int i = 0; i < n; ++i) {
        float a0 = 2 * kPi * static_cast<float>(i) / static_cast<float>(n);
        float a1 = 2 * kPi * static_cast<float>(i + 1) / static_cast<float>(n);
        Vec3 i0t = OnCircle(c, ri, a0, y1), i1t = OnCircle(c, ri, a1, y1), o0t = OnCircle(c, ro, a0, y1),
             o1t = OnCircle(c, ro, a1, y1);
        Vec3 i0b = OnCircle(c, ri, a0, y0), i1b = OnCircle(c, ri, a1, y0), o0b = OnCircle(c, ro, a0, y0),
             o1b = OnCircle(c, ro, a1, y0);
        // Outward by explicit reference directions: the ring is not convex.
        Vec3 mid0 = OnCircle(c, 1, (a0 + a1) * 0.5f, 0);
        // Radius 1 at the segment's middle angle, less the centre, gives a unit direction away
        // from the axis. The outer wall faces along it and the inner wall against it.
        Vec3 radial{mid0.x - c.x, 0, mid0.z - c.z};
        auto orient = [&](std::vector<Vec3> q, Vec3 dir) {
            if (eng::Dot(PolygonNormal(q), dir) < 0) std::reverse(q.begin(), q.end());
            return q;
        };
        Polygon(orient({i0t, o0t, o1t, i1t}, {0, 1, 0}), color);
        Polygon(orient({i0b, o0b, o1b, i1b}, {0, -1, 0}), side);
        Polygon(orient({o0b, o1b, o1t, o0t}, radial), side);
        Polygon(orient({i0b, i1b, i1t, i0t}, -radial), side);
    }
}

// [SECTION] Result

void MeshBuilder::Append(const eng::Mesh& deferred) {
    const eng::Mesh& other = deferred.Ready();
    for (size_t i = 0; i + 2 < other.indices.size(); i += 3) {
        const auto& a = other.vertices[other.indices[i]];
        const auto& b = other.vertices[other.indices[i + 1]];
        const auto& c = other.vertices[other.indices[i + 2]];
        // Going through Triangle applies the current matrix and recomputes flat normals, so the
        // source mesh's normals are not used. The first corner's colour fills the whole triangle,
        // and leftover indices short of a triangle are skipped.
        Triangle(a.position, b.position, c.position, a.color);
    }
}

std::shared_ptr<const eng::Mesh> MeshBuilder::Build(std::string name) const {
    auto mesh = std::make_shared<eng::Mesh>();
    mesh->name = std::move(name);
    // The lists are copied, so the builder can keep growing without changing a mesh already built.
    mesh->vertices = vertices_;
    mesh->indices = indices_;
    return mesh;
}

}  // namespace borough::models
