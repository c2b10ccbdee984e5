/*
 * Supplies the shared pieces from which building meshes are put together, each appended straight
 * to the caller's MeshBuilder. Pieces are stacked by height: a block's cornice ends level with its
 * walls, Roof starts there and returns its own top, and flags or antennas can go on that. Garden
 * and FrontFence instead read the whole design and fit themselves to the plot's edge. Nothing is
 * kept between calls, so the same arguments give the same parts.
 */
#include "scenes/models/BuildingParts.h"

#include <algorithm>
#include <cmath>

#include "scenes/models/Palette.h"
#include "scenes/models/PropShapes.h"

namespace borough::models {

using namespace palette;

/// A walled block standing on `base` with a plinth and a cornice.
void Block(MeshBuilder& b, Vec3 base, float w, float d, float h, Color wall, Color trim) {
    // Boxes are placed by their centre, so half the height is added to make the block stand on
    // `base`.
    b.BevelBox({base.x, base.y + h * 0.5f, base.z}, {w, h, d}, 0.008f, wall, Lighten(wall, 0.2f));
    b.Box({base.x, base.y + 0.01f, base.z}, {w + 0.012f, 0.02f, d + 0.012f}, Darken(wall, 0.18f));
    // The trim's upper face is exactly at base.y + h, the height callers pass to Roof. It juts out
    // 0.008 on each side, a little more than the plinth.
    b.Box({base.x, base.y + h - 0.008f, base.z}, {w + 0.016f, 0.016f, d + 0.016f}, trim);
}

/// Rows of windows on the front and the sides of a block, one row per storey (the back is
/// never seen from the camera's side).
void StoreyWindows(MeshBuilder& b, Vec3 base, float w, float d, int storeys, float sh, int perSide,
                   const WindowStyle& st, int sideWindows) {
    int n = std::max(1, perSide);
    // A window fills at most 1 / 2.3 of its share of the wall: 3 windows on a width of 0.4 come
    // out about 0.058 wide, while 2 would reach 0.087 and are held to 0.065.
    float ww = std::min(0.065f, w / (static_cast<float>(n) * 2.3f));
    float wh = sh * 0.45f;
    // Zero means no side windows and only a negative count picks by depth: none up to 0.2, one up
    // to 0.4, two beyond.
    int nSide = sideWindows >= 0 ? sideWindows : (d > 0.2f ? (d > 0.4f ? 2 : 1) : 0);
    for (int s = 0; s < storeys; ++s) {
        float y = base.y + sh * (static_cast<float>(s) + 0.55f);
        for (int k = 0; k < n; ++k) {
            float x = base.x - w * 0.5f + w * (static_cast<float>(k) + 0.5f) / static_cast<float>(n);
            // With an odd count the middle window falls on the door and is left out, on the ground
            // storey only. Closely spaced even counts can lose both middle windows.
            bool doorSpot = st.doorOnFront && s == 0 && std::fabs(x - base.x) < 0.05f;
            if (!doorSpot) AddWindow(b, {x, y, base.z - d * 0.5f}, ww, wh, Facing::Front, st.pane, st.frame);
        }
        for (int k = 0; k < nSide; ++k) {
            float z = base.z - d * 0.5f + d * (static_cast<float>(k) + 0.5f) / static_cast<float>(nSide);
            AddWindow(b, {base.x - w * 0.5f, y, z}, ww, wh, Facing::Left, st.pane, st.frame);
            AddWindow(b, {base.x + w * 0.5f, y, z}, ww, wh, Facing::Right, st.pane, st.frame);
        }
    }
}

/// Roof of `type` on walls whose top is at `base`; returns the height of its highest point.
float Roof(MeshBuilder& b, RoofType type, Vec3 base, float w, float d, float rh, Color roof, Color gable) {
    switch (type) {
    case RoofType::Flat: {
        b.Box({base.x, base.y + 0.006f, base.z}, {w - 0.01f, 0.012f, d - 0.01f}, Darken(roof, 0.1f));
        // Parapet around the edge.
        float t = 0.018f, ph = std::max(rh, 0.025f);
        // The front and back strips span the full width and the side strips are shorter by 2 * t,
        // so the corners don't overlap.
        b.Box({base.x, base.y + ph * 0.5f, base.z - d * 0.5f + t * 0.5f}, {w, ph, t}, gable);
        b.Box({base.x, base.y + ph * 0.5f, base.z + d * 0.5f - t * 0.5f}, {w, ph, t}, gable);
        b.Box({base.x - w * 0.5f + t * 0.5f, base.y + ph * 0.5f, base.z}, {t, ph, d - 2 * t}, gable);
        b.Box({base.x + w * 0.5f - t * 0.5f, base.y + ph * 0.5f, base.z}, {t, ph, d - 2 * t}, gable);
        return base.y + ph;
    }
    case RoofType::Pyramid:
        // Eaves reach 0.02 past each wall. The last argument is non-zero only for blocks over a
        // quarter wider than deep: 0.6 by 0.4 passes 0.2, 0.45 by 0.4 passes 0.
        b.Pyramid(base, w + 0.04f, d + 0.04f, rh, roof, w > d * 1.25f ? (w - d) : 0);
        return base.y + rh;
    case RoofType::Gable:
        b.Gable(base, w, d, rh, roof, gable, 0.03f);
        return base.y + rh;
    case RoofType::Dome:
        // A dome's height comes from the shorter side, so `rh` has no effect here.
        b.Dome(base, std::min(w, d) * 0.5f, 3, 10, roof);
        return base.y + std::min(w, d) * 0.5f;
    case RoofType::Spire:
        // A squat base takes 35% of the height and a slim cone the other 65%, which together make
        // the returned base.y + rh.
        b.Frustum(base, std::min(w, d) * 0.56f, std::min(w, d) * 0.1f, rh * 0.35f, 8, roof, roof);
        b.Cone({base.x, base.y + rh * 0.35f, base.z}, std::min(w, d) * 0.16f, rh * 0.65f, 8, Lighten(roof, 0.1f));
        return base.y + rh;
    case RoofType::Cone:
        b.Cone(base, std::min(w, d) * 0.62f, rh, 8, roof);
        return base.y + rh;
    }
    return base.y;
}

void Chimney(MeshBuilder& b, Vec3 roofBase, float w, float d, float rh) {
    // The stack is 1.1 * rh tall and centred 0.55 * rh up, so it starts at the roof's base and
    // ends a tenth above the ridge.
    Vec3 c{roofBase.x + w * 0.28f, roofBase.y + rh * 0.55f, roofBase.z + d * 0.16f};
    b.Box(c, {0.04f, rh * 1.1f, 0.04f}, kBrick);
    b.Box({c.x, c.y + rh * 0.55f + 0.006f, c.z}, {0.05f, 0.012f, 0.05f}, kStoneDark);
}

void Antenna(MeshBuilder& b, Vec3 top, float h) {
    b.Cylinder(top, 0.006f, h, 4, kSteel, kSteel);
    b.Box({top.x, top.y + h * 0.6f, top.z}, {0.05f, 0.005f, 0.005f}, kSteel);
    b.Sphere({top.x, top.y + h, top.z}, 0.012f, 2, 4, kRed);
}

void Awning(MeshBuilder& b, Vec3 frontTop, float w, Color a, Color c) {
    // Slanted striped canopy over the shop window.
    int stripes = std::max(3, static_cast<int>(w / 0.05f));
    float sw = w / static_cast<float>(stripes);
    for (int i = 0; i < stripes; ++i) {
        float x = frontTop.x - w * 0.5f + sw * (static_cast<float>(i) + 0.5f);
        b.Push();
        b.Translate({x, frontTop.y, frontTop.z - 0.035f});
        // The tilt drops the outer edge about 0.035 below the one at the wall.
        b.RotateX(-28);
        b.Box({0, 0, 0}, {sw, 0.008f, 0.075f}, i % 2 == 0 ? a : c);
        b.Pop();
    }
}

/// Trees and bushes beside the building (the front stays free for the character).
void Garden(MeshBuilder& b, const BuildingDesign& d) {
    if (d.trees <= 0) return;
    float side = d.width * 0.5f + 0.07f;
    // Trees stand beside the building while they fit on the paving, otherwise behind it. A width
    // of 0.6 puts them at x = 0.37; a width of 0.8 would need 0.47, so they move to x = 0.40 at
    // the back.
    bool besides = side <= kTileHalf - 0.02f;
    float x = besides ? side : kTileHalf - 0.04f;
    float z = besides ? 0.12f : d.depth * 0.5f + 0.04f;
    z = std::min(z, 0.36f);
    float h = 0.16f + 0.02f * static_cast<float>(d.level % 4);
    bool conifer = d.level % 3 == 0;
    AddTree(b, {-x, 0, z}, h, conifer, d.level % 2 ? kLeaf : kLeafDark);
    if (d.trees >= 2) AddTree(b, {x, 0, z}, h * 0.85f, !conifer, kLeaf);
    if (d.trees >= 3) AddBush(b, {-x, 0, z - 0.12f}, 0.035f, kLeafDark);
}

void FrontFence(MeshBuilder& b, const BuildingDesign& d) {
    float x = std::min(d.width * 0.5f + 0.04f, kTileHalf);
    float z = std::min(d.depth * 0.5f + 0.04f, 0.4f);
    AddFence(b, {-x, 0, z}, {x, 0, z}, 0.05f, kWhite);
    // Starts just behind the front wall line and joins the back fence at its left corner, leaving
    // the front open.
    AddFence(b, {-x, 0, -d.depth * 0.5f + 0.02f}, {-x, 0, z}, 0.05f, kWhite);
}

// [SECTION] The kinds

void Crenellations(MeshBuilder& b, Vec3 from, Vec3 to, float y, Color c) {
    Vec3 dlt = to - from;
    float len = std::sqrt(dlt.x * dlt.x + dlt.z * dlt.z);
    // The wall is cut into slots and every second one gets a merlon: a length of 0.8 gives 17
    // slots and 9 merlons, one at each end. An even slot count ends on a gap.
    int n = std::max(2, static_cast<int>(len / 0.045f));
    for (int k = 0; k < n; k += 2) {
        float t = (static_cast<float>(k) + 0.5f) / static_cast<float>(n);
        Vec3 p = from + dlt * t;
        b.Box({p.x, y + 0.014f, p.z}, {0.024f, 0.028f, 0.024f}, c);
    }
}

void Prism(MeshBuilder& b, const std::vector<Vec3>& outline, float z0, float z1, Color faces, Color sides) {
    // Counter-clockwise in x-right, y-up terms, the outline's own winding faces +z: the back
    // face takes it as it is, the front face reversed, and each edge's side faces outward.
    std::vector<Vec3> ccw = outline;
    // Sums twice the signed area: positive for a counter-clockwise outline, negative for a
    // clockwise one, which is then reversed. Callers may therefore pass either winding.
    float area = 0;
    for (size_t i = 0; i < ccw.size(); ++i) {
        const Vec3& p = ccw[i];
        const Vec3& q = ccw[(i + 1) % ccw.size()];
        area += p.x * q.y - q.x * p.y;
    }
    if (area < 0) std::reverse(ccw.begin(), ccw.end());
    std::vector<Vec3> front, back;
    for (auto it = ccw.rbegin(); it != ccw.rend(); ++it) front.push_back({it->x, it->y, z0});
    for (const Vec3& p : ccw) back.push_back({p.x, p.y, z1});
    b.Polygon(front, faces);
    b.Polygon(back, faces);
    for (size_t i = 0; i < ccw.size(); ++i) {
        const Vec3& a = ccw[i];
        const Vec3& c = ccw[(i + 1) % ccw.size()];
        b.Quad({a.x, a.y, z0}, {c.x, c.y, z0}, {c.x, c.y, z1}, {a.x, a.y, z1}, sides);
    }
}

}  // namespace borough::models
