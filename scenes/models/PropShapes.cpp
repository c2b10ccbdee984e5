/*
 * Builds small scenery and facade details by appending faces to the caller's MeshBuilder. Nothing
 * is kept between calls, and pieces that move the placement frame do so between Push and Pop, so
 * the caller's placement survives. Windows and doors are modelled facing -z and turned by
 * FacingYaw, while the flag and star let FaceToward settle the winding. Proportions derive from a
 * few size arguments, so pieces scale as a whole.
 */
#include "scenes/models/PropShapes.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "scenes/models/Palette.h"

namespace borough::models {

namespace {

constexpr float kPi = 3.14159265358979323846f;

// Adds a face with its normal along `dir` whatever order the points came in.
void FaceToward(MeshBuilder& b, std::vector<Vec3> pts, Vec3 dir, Color c) {
    // The first three points define the plane, so they must not lie on one line.
    Vec3 n = eng::Cross(pts[1] - pts[0], pts[2] - pts[0]);
    // Only the sign counts, so `dir` may be a rough, unnormalised direction. The points are a
    // by-value copy, so reversing them leaves the caller's list alone.
    if (eng::Dot(n, dir) < 0) std::reverse(pts.begin(), pts.end());
    b.Polygon(pts, c);
}

}  // namespace

// Degrees about y that turn a piece facing -z toward its wall's side; 90 carries -z to -x, the
// left.
float FacingYaw(Facing facing) {
    switch (facing) {
    case Facing::Front: return 0;
    case Facing::Back: return 180;
    case Facing::Left: return 90;
    case Facing::Right: return -90;
    }
    return 0;
}

// For height 1 the conifer's cones start at 0.2, 0.4 and 0.575, the last tip reaching 0.875; the
// round crown tops out near 0.98.
void AddTree(MeshBuilder& b, Vec3 base, float height, bool conifer, Color leaves) {
    float trunkH = height * (conifer ? 0.25f : 0.4f);
    b.Cylinder(base, height * 0.06f, trunkH, 5, palette::kWoodDark, palette::kWood);
    if (conifer) {
        float r = height * 0.3f;
        float y = base.y + trunkH * 0.8f;
        for (int k = 0; k < 3; ++k) {
            float h = height * (0.4f - 0.05f * static_cast<float>(k));
            b.Cone({base.x, y, base.z}, r, h, 6, k % 2 == 0 ? leaves : Lighten(leaves, 0.12f));
            // Half a cone up, the current cone has narrowed to 0.5 r while the next starts at 0.75
            // r, so each tier overhangs the one below.
            y += h * 0.5f;
            r *= 0.75f;
        }
        return;
    }
    float r = height * 0.32f;
    b.Sphere({base.x, base.y + trunkH + r * 0.8f, base.z}, r, 4, 7, leaves);
    b.Sphere({base.x + r * 0.55f, base.y + trunkH + r * 0.45f, base.z - r * 0.2f}, r * 0.6f, 3, 6,
             Lighten(leaves, 0.1f));
}

void AddBush(MeshBuilder& b, Vec3 base, float radius, Color leaves) {
    // The centre sits 0.7 radius up, sinking the lowest 0.3 into the ground.
    b.Sphere({base.x, base.y + radius * 0.7f, base.z}, radius, 3, 6, leaves);
}

void AddFlag(MeshBuilder& b, Vec3 base, float poleHeight, Color cloth) {
    float r = poleHeight * 0.025f;
    b.Cylinder(base, r, poleHeight, 4, palette::kWhite, palette::kWhite);
    b.Sphere({base.x, base.y + poleHeight + r, base.z}, r * 1.6f, 2, 4, palette::kGold);
    float fh = poleHeight * 0.3f, fw = poleHeight * 0.45f, t = r * 0.8f;
    float top = base.y + poleHeight * 0.97f;
    // Pennant: a thin wedge pointing along +x.
    Vec3 a{base.x + r, top, base.z}, c{base.x + r, top - fh, base.z}, tip{base.x + r + fw, top - fh * 0.5f, base.z};
    // `t` is half the cloth's thickness, as the faces lie at both -dz and +dz. The edge against
    // the pole gets no face.
    Vec3 dz{0, 0, t};
    FaceToward(b, {a - dz, tip - dz, c - dz}, {0, 0, -1}, cloth);
    FaceToward(b, {a + dz, tip + dz, c + dz}, {0, 0, 1}, Darken(cloth, 0.15f));
    FaceToward(b, {a - dz, a + dz, tip + dz, tip - dz}, {0, 1, 0}, cloth);
    FaceToward(b, {c - dz, c + dz, tip + dz, tip - dz}, {0, -1, 0}, Darken(cloth, 0.2f));
}

void AddFence(MeshBuilder& b, Vec3 from, Vec3 to, float height, Color color) {
    Vec3 d = to - from;
    float len = std::sqrt(d.x * d.x + d.z * d.z);
    // Length ignores y, so points straight above each other also draw nothing.
    if (len <= 0) return;
    float yaw = std::atan2(-d.z, d.x) / kPi * 180.0f;  // +x turned toward the fence's direction
    b.Push();
    b.Translate(from);
    b.RotateY(yaw);
    // Rounding down keeps posts at least 0.9 heights apart: length 2 at height 0.5 gives 4 + 1 = 5
    // posts, 0.5 apart. The minimum of two keeps the divisor below above zero; `height` must be
    // positive.
    int posts = std::max(2, static_cast<int>(len / (height * 0.9f)) + 1);
    float post = height * 0.16f;
    for (int i = 0; i < posts; ++i) {
        float x = len * static_cast<float>(i) / static_cast<float>(posts - 1);
        b.Box({x, height * 0.5f, 0}, {post, height, post}, color);
    }
    b.Box({len * 0.5f, height * 0.72f, 0}, {len, post * 0.6f, post * 0.45f}, Darken(color, 0.05f));
    b.Box({len * 0.5f, height * 0.35f, 0}, {len, post * 0.6f, post * 0.45f}, Darken(color, 0.05f));
    b.Pop();
}

void AddWindow(MeshBuilder& b, Vec3 center, float w, float h, Facing facing, Color pane, Color frame) {
    // Only the faces that can be seen in front of the wall: about 20 triangles a window.
    b.Push();
    // `center` lies on the wall's surface; the window grows from there toward local -z.
    b.Translate(center);
    b.RotateY(FacingYaw(facing));
    float t = std::min(w, h) * 0.14f;
    float fx = (w + t) * 0.5f, fy = (h + t) * 0.5f, fz = -t;
    b.Quad({-fx, -fy, fz}, {-fx, fy, fz}, {fx, fy, fz}, {fx, -fy, fz}, frame);
    b.Quad({-fx, fy, fz}, {-fx, fy, 0}, {fx, fy, 0}, {fx, fy, fz}, Lighten(frame, 0.1f));
    b.Quad({-fx, -fy, 0}, {-fx, fy, 0}, {-fx, fy, fz}, {-fx, -fy, fz}, Darken(frame, 0.1f));
    b.Quad({fx, -fy, fz}, {fx, fy, fz}, {fx, fy, 0}, {fx, -fy, 0}, Darken(frame, 0.1f));
    // The pane sits a hair before the frame, and the mullions a hair before the pane, so coplanar
    // faces don't flicker.
    float px = w * 0.5f, py = h * 0.5f, pz = fz - 0.0015f;
    b.Quad({-px, -py, pz}, {-px, py, pz}, {px, py, pz}, {px, -py, pz}, pane);
    // Mullion cross, then the sill.
    float m = t * 0.25f, mz = pz - 0.001f;
    if (w > 0.035f) {
        b.Quad({-m, -py, mz}, {-m, py, mz}, {m, py, mz}, {m, -py, mz}, frame);
        b.Quad({-px, -m, mz}, {-px, m, mz}, {px, m, mz}, {px, -m, mz}, frame);
    }
    // The sill reaches 2t from the wall, twice the frame's depth.
    float sx = fx + t * 0.5f, sy = -fy - t * 0.1f, sz = fz - t;
    b.Quad({-sx, sy, sz}, {-sx, sy, 0}, {sx, sy, 0}, {sx, sy, sz}, Lighten(frame, 0.1f));
    b.Quad({-sx, sy - t * 0.6f, sz}, {-sx, sy, sz}, {sx, sy, sz}, {sx, sy - t * 0.6f, sz}, frame);
    b.Pop();
}

void AddDoor(MeshBuilder& b, Vec3 base, float w, float h, Facing facing, Color door, Color frame) {
    b.Push();
    b.Translate(base);
    b.RotateY(FacingYaw(facing));
    float t = w * 0.14f;
    b.Box({0, h * 0.5f + t * 0.25f, -t * 0.5f}, {w + t * 2, h + t * 0.5f, t}, BoxColors::All(frame), false);
    // Spans -0.9t to -1.3t, so the leaf stands proud of the frame's front at -t; the knob starts
    // where it ends.
    b.Box({0, h * 0.5f, -t * 1.1f}, {w, h, t * 0.4f}, BoxColors::All(door), false);
    b.Box({w * 0.3f, h * 0.48f, -t * 1.5f}, {t * 0.6f, t * 0.6f, t * 0.4f}, palette::kGold);
    b.Pop();
}

void AddLamp(MeshBuilder& b, Vec3 base, float height) {
    float r = height * 0.035f;
    b.Cylinder(base, r * 2.2f, height * 0.06f, 6, palette::kTealDark, palette::kTealDark);
    b.Cylinder(base, r, height * 0.9f, 5, palette::kTealDark, palette::kTealDark);
    b.Sphere({base.x, base.y + height * 0.93f, base.z}, r * 3.0f, 3, 6, palette::kWindowWarm);
    // The cap's tip ends at 1.06 times `height`.
    b.Cone({base.x, base.y + height * 0.98f, base.z}, r * 3.2f, height * 0.08f, 6, palette::kTealDark);
}

void AddStar(MeshBuilder& b, Vec3 c, float radius, float thickness, Color color) {
    std::vector<Vec3> pts;
    for (int i = 0; i < 10; ++i) {
        float a = kPi * 0.5f + kPi * static_cast<float>(i) / 5.0f;
        float r = i % 2 == 0 ? radius : radius * 0.45f;
        pts.push_back({c.x + r * std::cos(a), c.y + r * std::sin(a), c.z});
    }
    Vec3 front{0, 0, -thickness * 0.5f}, back{0, 0, thickness * 0.5f};
    Color side = Darken(color, 0.15f);
    for (size_t i = 0; i < pts.size(); ++i) {
        Vec3 p = pts[i], q = pts[(i + 1) % pts.size()];
        // Fanned from the centre because a star is not convex, which Polygon requires.
        FaceToward(b, {c + front, p + front, q + front}, {0, 0, -1}, color);
        FaceToward(b, {c + back, p + back, q + back}, {0, 0, 1}, side);
        // The edge's midpoint seen from the centre points outward, enough to orient the side face.
        Vec3 mid = (p + q) * 0.5f - c;
        FaceToward(b, {p + front, q + front, q + back, p + back}, {mid.x, mid.y, 0}, side);
    }
}

void AddNumber(MeshBuilder& b, int number, Vec3 center, float h, float thickness, Color color) {
    // Segment masks a b c d e f g (bit 0 = a: top, then clockwise, g = middle).
    static constexpr int kMasks[10] = {0x3f, 0x06, 0x5b, 0x4f, 0x66, 0x6d, 0x7d, 0x07, 0x7f, 0x6f};
    // Seen from the front (from -z) the reader's right is -x: lay the digits out mirrored.
    b.Push();
    b.Translate(center);
    b.Scale({-1, 1, 1});
    // Translate has already applied the position; keeping it would count it twice.
    center = {0, 0, 0};
    // Clamping negatives to 0 also keeps a minus sign out of the digit lookup.
    std::string digits = std::to_string(std::max(0, number));
    float w = h * 0.55f, t = h * 0.15f, gap = h * 0.22f;
    float total = static_cast<float>(digits.size()) * w + static_cast<float>(digits.size() - 1) * gap;
    // Centre of the first digit: for h = 1 and two digits, total is 1.32 and x starts at -0.385.
    float x = center.x - total * 0.5f + w * 0.5f;
    for (char ch : digits) {
        int m = kMasks[ch - '0'];
        float hx = (w - t) * 0.5f, hy = (h - t) * 0.5f;
        struct Seg { int bit; float x, y; bool horizontal; };
        const Seg segs[7] = {{0, 0, hy, true},   {1, hx, hy * 0.5f, false},  {2, hx, -hy * 0.5f, false},
                             {3, 0, -hy, true},  {4, -hx, -hy * 0.5f, false}, {5, -hx, hy * 0.5f, false},
                             {6, 0, 0, true}};
        for (auto& s : segs) {
            if (!(m & (1 << s.bit))) continue;
            // Upright bars are t longer than their spacing, so they overlap the horizontal ones
            // and close the corners.
            Vec3 size = s.horizontal ? Vec3{w, t, thickness} : Vec3{t, hy + t, thickness};
            b.Box({x + s.x, center.y + s.y, center.z}, size, color);
        }
        x += w + gap;
    }
    b.Pop();
}

}  // namespace borough::models
