#include "scenes/models/TownBuildings.h"

#include <algorithm>
#include <cmath>

#include "scenes/models/BuildingParts.h"
#include "scenes/models/Palette.h"
#include "scenes/models/PropShapes.h"

namespace borough::models {

namespace {

using namespace palette;

float F(int i) { return static_cast<float>(i); }

// [SECTION] Small parts of the town

/// Gable roof whose triangular end faces the front (the ridge runs front to back).
void FrontGable(MeshBuilder& b, Vec3 base, float w, float d, float rh, Color roof, Color gable,
                float overhang = 0.03f) {
    b.Push();
    b.Translate(base);
    b.RotateY(90);
    b.Gable({0, 0, 0}, d, w, rh, roof, gable, overhang);
    b.Pop();
}

/// Round window (or clock face) on the front wall at `center`.
void Roundel(MeshBuilder& b, Vec3 center, float r, Color face, Color rim) {
    b.Push();
    b.Translate(center);
    b.RotateX(-90);
    b.Cylinder({0, 0, 0}, r + 0.006f, 0.008f, 10, rim, rim);
    b.Cylinder({0, 0.008f, 0}, r, 0.004f, 10, face, face);
    b.Pop();
}

/// Clock face with two hands on the front wall at `center`.
void Clock(MeshBuilder& b, Vec3 center, float r) {
    Roundel(b, center, r, kWhite, kGold);
    float z = center.z - 0.014f;
    b.Box({center.x, center.y + r * 0.3f, z}, {0.005f, r * 0.6f, 0.003f}, kInk);
    b.Box({center.x + r * 0.22f, center.y, z}, {r * 0.45f, 0.005f, 0.003f}, kInk);
}

/// Round column standing on `base` with a square foot and head.
void Column(MeshBuilder& b, Vec3 base, float r, float h, Color c) {
    b.Box({base.x, base.y + 0.006f, base.z}, {r * 2.6f, 0.012f, r * 2.6f}, c);
    b.Cylinder({base.x, base.y + 0.012f, base.z}, r, h - 0.024f, 6, c, c);
    b.Box({base.x, base.y + h - 0.006f, base.z}, {r * 2.6f, 0.012f, r * 2.6f}, c);
}

/// Triangular pediment over a portico, its face on the plane z = `z`, `depth` deep.
void Pediment(MeshBuilder& b, Vec3 base, float w, float h, float depth, Color face, Color roof) {
    Prism(b, {{base.x - w * 0.5f, base.y, 0}, {base.x + w * 0.5f, base.y, 0}, {base.x, base.y + h, 0}}, base.z,
          base.z + depth, face, roof);
}

/// Steps up to a front door whose wall is at `frontZ`.
void Steps(MeshBuilder& b, float frontZ, float w, int n, Color c) {
    for (int k = 0; k < n; ++k) {
        float depth = 0.025f * F(n - k);
        b.Box({0, 0.008f * F(k) + 0.004f, frontZ - depth * 0.5f}, {w - 0.02f * F(k), 0.008f, depth},
              Darken(c, 0.04f * F(k)));
    }
}

/// Shutters either side of a window.
void Shutters(MeshBuilder& b, Vec3 center, float ww, float wh, Color c) {
    for (float s : {-1.0f, 1.0f})
        b.Box({center.x + s * (ww * 0.5f + 0.013f), center.y, center.z - 0.004f}, {0.018f, wh, 0.006f}, c);
}

/// A flower tub: a box of soil with round blooms.
void FlowerTub(MeshBuilder& b, Vec3 base, float w, Color tub, Color bloomA, Color bloomB) {
    b.Box({base.x, base.y + 0.015f, base.z}, {w, 0.03f, 0.035f}, tub);
    int n = std::max(2, static_cast<int>(w / 0.025f));
    for (int k = 0; k < n; ++k) {
        float x = base.x - w * 0.5f + w * (F(k) + 0.5f) / F(n);
        b.Sphere({x, base.y + 0.04f, base.z}, 0.012f, 2, 5, k % 2 ? bloomA : bloomB);
    }
}

/// Striped umbrella over a round table.
void Umbrella(MeshBuilder& b, Vec3 base, Color a, Color c) {
    b.Cylinder({base.x, base.y, base.z}, 0.022f, 0.045f, 6, kWhite, kWhite);
    b.Cylinder({base.x, base.y, base.z}, 0.003f, 0.11f, 4, kWood, kWood);
    b.StripedCone({base.x, base.y + 0.09f, base.z}, 0.06f, 0.04f, 8, a, c);
}

/// A lean-to market stall: counter, two posts and a striped canopy.
void Stall(MeshBuilder& b, Vec3 base, Color a, Color c, Color goods) {
    b.Box({base.x, base.y + 0.025f, base.z}, {0.09f, 0.05f, 0.05f}, kWood);
    for (float s : {-1.0f, 1.0f})
        b.Box({base.x + s * 0.04f, base.y + 0.05f, base.z + 0.02f}, {0.006f, 0.1f, 0.006f}, kWoodDark);
    for (int k = 0; k < 3; ++k)
        b.Sphere({base.x - 0.03f + 0.03f * F(k), base.y + 0.06f, base.z - 0.008f}, 0.012f, 2, 5, goods);
    b.Push();
    b.Translate({base.x, base.y + 0.1f, base.z});
    b.RotateX(-20);
    for (int k = 0; k < 4; ++k) b.Box({-0.0375f + 0.025f * F(k), 0, 0}, {0.025f, 0.006f, 0.07f}, k % 2 ? a : c);
    b.Pop();
}

// [SECTION] The twenty buildings

// 1: a round hut of clay under a tall straw cone.
void StrawHut(MeshBuilder& b, const BuildingDesign& d) {
    float r = d.width * 0.42f, h = d.storeyHeight;
    b.Cylinder({0, 0, 0}, r, h, 9, d.wall, d.wall);
    b.Cone({0, h - 0.012f, 0}, r * 1.45f, d.roofHeight, 9, d.roofColor);
    b.Ring({0, h + d.roofHeight * 0.22f, 0}, r * 1.08f, r * 1.16f, 0.012f, 9, Darken(d.roofColor, 0.25f));
    b.Cone({0, h + d.roofHeight - 0.04f, 0}, 0.028f, 0.07f, 5, Darken(d.roofColor, 0.12f));
    AddDoor(b, {0, 0, -r * 0.97f}, 0.05f, h * 0.8f, Facing::Front, kWoodDark, d.trim);
    // A hay bale lying beside it.
    b.Push();
    b.Translate({r + 0.07f, 0.026f, -0.06f});
    b.RotateZ(90);
    b.Cylinder({0, -0.035f, 0}, 0.026f, 0.07f, 8, kThatch, Lighten(kThatch, 0.2f));
    b.Pop();
    Garden(b, d);
}

// 2: a cabin of stacked logs with a stone chimney and a woodpile.
void LogCabin(MeshBuilder& b, const BuildingDesign& d) {
    float w = d.width, dp = d.depth, h = d.storeyHeight;
    const int logs = 5;
    float lh = h / F(logs);
    for (int k = 0; k < logs; ++k) {
        float y = lh * (F(k) + 0.5f);
        b.Box({0, y, 0}, {w, lh * 0.94f, dp}, k % 2 ? d.wall : Darken(d.wall, 0.1f));
        // Log ends crossing at the corners.
        for (float sx : {-1.0f, 1.0f})
            for (float sz : {-1.0f, 1.0f}) b.Box({sx * w * 0.5f, y, sz * dp * 0.5f}, {0.03f, lh * 0.8f, 0.03f}, d.trim);
    }
    AddDoor(b, {-w * 0.18f, 0, -dp * 0.5f}, 0.055f, h * 0.8f, Facing::Front, d.trim, kWoodDark);
    AddWindow(b, {w * 0.2f, h * 0.55f, -dp * 0.5f}, 0.055f, 0.045f, Facing::Front, kWindowWarm, d.trim);
    Roof(b, RoofType::Gable, {0, h, 0}, w, dp, d.roofHeight, d.roofColor, d.trim);
    // Stone chimney up the right end.
    b.Box({w * 0.5f + 0.02f, (h + d.roofHeight + 0.06f) * 0.5f, 0.04f}, {0.05f, h + d.roofHeight + 0.06f, 0.06f},
          BoxColors::TopSides(kStoneDark, kStone));
    // Woodpile by the door.
    for (int k = 0; k < 3; ++k) {
        b.Push();
        b.Translate(
            {-w * 0.5f - 0.04f, 0.014f + 0.022f * F(k / 2), -dp * 0.2f + 0.024f * F(k % 2) + 0.012f * F(k / 2)});
        b.RotateX(90);
        b.Cylinder({0, -0.04f, 0}, 0.012f, 0.08f, 6, kWood, kSand);
        b.Pop();
    }
    Garden(b, d);
}

// 3: a whitewashed cottage with a steep gable to the front, a round window and flower boxes.
void Cottage(MeshBuilder& b, const BuildingDesign& d) {
    float w = d.width, dp = d.depth, h = d.storeyHeight, rh = d.roofHeight;
    Block(b, {0, 0, 0}, w, dp, h, d.wall, d.trim);
    float fz = -dp * 0.5f;
    AddDoor(b, {0, 0, fz}, 0.06f, h * 0.75f, Facing::Front, d.accent, kWhite);
    for (float s : {-1.0f, 1.0f}) {
        Vec3 c{s * w * 0.3f, h * 0.55f, fz};
        AddWindow(b, c, 0.06f, 0.055f, Facing::Front, kWindowWarm, kWhite);
        b.Box({c.x, h * 0.26f, fz - 0.014f}, {0.075f, 0.022f, 0.024f}, kRose);
    }
    FrontGable(b, {0, h, 0}, w, dp, rh, d.roofColor, d.wall);
    Roundel(b, {0, h + rh * 0.35f, fz - 0.003f}, 0.026f, kWindowWarm, kWhite);
    b.Box({w * 0.3f, h + rh * 0.45f, dp * 0.15f}, {0.045f, rh * 0.9f, 0.045f}, kBrick);
    FrontFence(b, d);
    Garden(b, d);
}

// 4: a mint garden house with a hipped roof, shutters and a glass house beside it.
void GardenHouse(MeshBuilder& b, const BuildingDesign& d) {
    float w = d.width * 0.78f, dp = d.depth, h = d.storeyHeight;
    float x0 = -d.width * 0.11f;  // the glass house takes the right-hand part
    Block(b, {x0, 0, 0}, w, dp, h, d.wall, d.trim);
    float fz = -dp * 0.5f;
    AddDoor(b, {x0, 0, fz}, 0.06f, h * 0.7f, Facing::Front, d.roofColor, kWhite);
    for (float s : {-1.0f, 1.0f}) {
        Vec3 c{x0 + s * w * 0.3f, h * 0.55f, fz};
        AddWindow(b, c, 0.055f, 0.07f, Facing::Front, kGlass, kWhite);
        Shutters(b, c, 0.055f, 0.07f, d.roofColor);
    }
    b.Pyramid({x0, h, 0}, w + 0.05f, dp + 0.05f, d.roofHeight, d.roofColor, w * 0.4f);
    // The glass house: a clear box under a glass gable.
    float gw = d.width * 0.3f, gx = d.width * 0.5f - gw * 0.5f + 0.02f, gh = h * 0.7f;
    b.Box({gx, gh * 0.5f, 0.03f}, {gw, gh, dp * 0.7f}, BoxColors::TopSides(kGlass, Lighten(kGlass, 0.25f)));
    for (float s : {-1.0f, 1.0f})
        b.Box({gx + s * gw * 0.5f, gh * 0.5f, 0.03f - dp * 0.35f}, {0.01f, gh, 0.01f}, kWhite);
    FrontGable(b, {gx, gh, 0.03f}, gw, dp * 0.7f, 0.06f, Lighten(kGlass, 0.15f), Lighten(kGlass, 0.3f), 0.005f);
    // Flower beds along the front.
    FlowerTub(b, {x0 - w * 0.3f, 0, fz - 0.05f}, 0.1f, kWoodDark, d.accent, kGold);
    FlowerTub(b, {gx, 0, fz - 0.02f}, 0.08f, kWoodDark, kRed, d.accent);
    Garden(b, d);
}

// 5: a two-storey house of red brick under a slate roof with a chimney at each end.
void BrickHouse(MeshBuilder& b, const BuildingDesign& d) {
    float w = d.width, dp = d.depth, sh = d.storeyHeight;
    float h = sh * F(d.storeys);
    Block(b, {0, 0, 0}, w, dp, h, d.wall, d.trim);
    b.Box({0, sh, 0}, {w + 0.01f, 0.012f, dp + 0.01f}, d.trim);
    StoreyWindows(b, {0, 0, 0}, w, dp, d.storeys, sh, d.windowsPerSide + 1, WindowStyle{kGlass, kWhite, true});
    float fz = -dp * 0.5f;
    AddDoor(b, {0, 0.016f, fz}, 0.06f, sh * 0.7f, Facing::Front, d.accent, kWhite);
    Steps(b, fz, 0.1f, 2, kStone);
    Roof(b, RoofType::Gable, {0, h, 0}, w, dp, d.roofHeight, d.roofColor, d.wall);
    for (float s : {-1.0f, 1.0f}) {
        b.Box({s * w * 0.42f, h + d.roofHeight * 0.5f, 0}, {0.05f, d.roofHeight + 0.06f, 0.06f}, Darken(d.wall, 0.1f));
        b.Box({s * w * 0.42f, h + d.roofHeight + 0.036f, 0}, {0.06f, 0.012f, 0.07f}, kStoneDark);
    }
    Garden(b, d);
}

// 6: a butter-yellow bakery: striped awning, a shop window and a big loaf over the door.
void Bakery(MeshBuilder& b, const BuildingDesign& d) {
    float w = d.width, dp = d.depth, sh = d.storeyHeight;
    float h = sh * F(d.storeys);
    Block(b, {0, 0, 0}, w, dp, h, d.wall, d.trim);
    float fz = -dp * 0.5f;
    b.Box({-w * 0.22f, sh * 0.45f, fz - 0.006f}, {w * 0.38f, sh * 0.5f, 0.012f}, kWindowWarm);
    AddDoor(b, {w * 0.2f, 0, fz}, 0.06f, sh * 0.7f, Facing::Front, d.roofColor, kCream);
    Awning(b, {0, sh * 0.88f, fz}, w * 0.96f, d.roofColor, kCream);
    StoreyWindows(b, {0, sh, 0}, w, dp, 1, sh, d.windowsPerSide, WindowStyle{kGlass, kCream, false});
    // Mansard roof: steep chocolate slopes.
    b.Pyramid({0, h, 0}, w + 0.03f, dp + 0.03f, d.roofHeight, d.roofColor, w * 0.5f);
    b.Box({-w * 0.25f, h + d.roofHeight * 0.55f, 0.05f}, {0.05f, d.roofHeight * 1.2f, 0.05f}, kBrick);
    // The loaf sign on a bracket.
    b.Box({w * 0.5f + 0.03f, sh * 1.45f, fz + 0.03f}, {0.06f, 0.008f, 0.008f}, kInk);
    b.Push();
    b.Translate({w * 0.5f + 0.05f, sh * 1.3f, fz + 0.03f});
    b.Scale({1.6f, 0.8f, 0.8f});
    b.Sphere({0, 0, 0}, 0.032f, 3, 8, d.accent);
    b.Pop();
    for (int k = 0; k < 3; ++k)
        b.Box({w * 0.5f + 0.02f + 0.02f * F(k), sh * 1.3f + 0.022f, fz + 0.03f}, {0.006f, 0.006f, 0.05f}, kCream);
    // Smoke from the oven's chimney.
    b.Sphere({-w * 0.25f, h + d.roofHeight * 1.3f, 0.05f}, 0.025f, 2, 6, kWhite);
    b.Sphere({-w * 0.22f, h + d.roofHeight * 1.3f + 0.045f, 0.06f}, 0.02f, 2, 6, Lighten(kSteel, 0.5f));
}

// 7: a narrow pink flower shop with a roof garden and flowers out on the pavement.
void FlowerShop(MeshBuilder& b, const BuildingDesign& d) {
    float w = d.width, dp = d.depth, sh = d.storeyHeight;
    float h = sh * F(d.storeys);
    Block(b, {0, 0, 0}, w, dp, h, d.wall, d.trim);
    float fz = -dp * 0.5f;
    for (float s : {-1.0f, 1.0f})
        b.Box({s * w * 0.27f, sh * 0.45f, fz - 0.006f}, {w * 0.3f, sh * 0.52f, 0.012f}, kGlass);
    AddDoor(b, {0, 0, fz}, 0.055f, sh * 0.72f, Facing::Front, d.roofColor, kWhite);
    Awning(b, {0, sh * 0.9f, fz}, w * 0.98f, d.roofColor, kWhite);
    for (int k = 0; k < 2; ++k) {
        Vec3 c{-w * 0.22f + w * 0.44f * F(k), sh * 1.5f, fz};
        AddWindow(b, c, 0.06f, 0.07f, Facing::Front, kGlass, kWhite);
        FlowerTub(b, {c.x, sh * 1.5f - 0.055f, fz - 0.016f}, 0.07f, kWhite, kRed, kGold);
    }
    Roof(b, RoofType::Flat, {0, h, 0}, w, dp, d.roofHeight, kStoneDark, d.trim);
    // The roof garden and a little pergola.
    for (int k = 0; k < 4; ++k)
        AddBush(b, {-w * 0.3f + w * 0.2f * F(k), h + 0.012f, dp * 0.2f}, 0.03f, k % 2 ? kLeaf : d.roofColor);
    // Buckets of flowers in tiers on the pavement either side of the door.
    for (float s : {-1.0f, 1.0f}) {
        float x = s * (w * 0.5f + 0.05f);
        b.Box({x, 0.02f, fz + 0.05f}, {0.07f, 0.04f, 0.1f}, kWood);
        b.Box({x, 0.05f, fz + 0.07f}, {0.07f, 0.02f, 0.05f}, kWood);
        for (int k = 0; k < 3; ++k) {
            b.Sphere({x - 0.022f + 0.022f * F(k), 0.055f, fz + 0.025f}, 0.014f, 2, 5, k == 1 ? kGold : kRose);
            b.Sphere({x - 0.022f + 0.022f * F(k), 0.075f, fz + 0.07f}, 0.014f, 2, 5, k == 1 ? kLilac : kRed);
        }
    }
}

// 8: a timber-framed inn whose upper floor juts out, with a hanging sign and a barrel.
void Inn(MeshBuilder& b, const BuildingDesign& d) {
    float w = d.width, dp = d.depth, sh = d.storeyHeight;
    Block(b, {0, 0, 0}, w, dp, sh, kStone, kStoneDark);
    float fz = -dp * 0.5f;
    AddDoor(b, {-w * 0.15f, 0, fz}, 0.065f, sh * 0.78f, Facing::Front, kWoodDark, kStoneDark);
    AddWindow(b, {w * 0.2f, sh * 0.5f, fz}, 0.09f, 0.05f, Facing::Front, kWindowWarm, kWoodDark);
    // The jettied upper floor: wider, cream with dark beams.
    float uw = w + 0.04f, ud = dp + 0.04f, uy = sh;
    b.Box({0, uy + sh * 0.5f, 0}, {uw, sh, ud}, d.wall);
    float ufz = -ud * 0.5f - 0.003f;
    for (int k = 0; k <= 4; ++k)
        b.Box({-uw * 0.5f + uw * F(k) / 4.0f, uy + sh * 0.5f, ufz}, {0.014f, sh, 0.006f}, d.trim);
    b.Box({0, uy + 0.006f, ufz}, {uw, 0.012f, 0.006f}, d.trim);
    b.Box({0, uy + sh - 0.006f, ufz}, {uw, 0.012f, 0.006f}, d.trim);
    for (int k = 0; k < 4; ++k) {
        b.Push();
        b.Translate({-uw * 0.5f + uw * (F(k) + 0.5f) / 4.0f, uy + sh * 0.5f, ufz});
        b.RotateZ(k % 2 ? 35.0f : -35.0f);
        b.Box({0, 0, 0}, {0.01f, sh * 0.9f, 0.005f}, d.trim);
        b.Pop();
    }
    for (int k = 0; k < 2; ++k)
        AddWindow(b, {-uw * 0.25f + uw * 0.5f * F(k), uy + sh * 0.55f, -ud * 0.5f}, 0.05f, 0.05f, Facing::Front,
                  kWindowWarm, d.trim);
    float top = uy + sh;
    Roof(b, RoofType::Gable, {0, top, 0}, uw, ud, d.roofHeight, d.roofColor, d.wall);
    // Two dormers on the front slope.
    for (float s : {-1.0f, 1.0f}) {
        Vec3 c{s * uw * 0.25f, top + d.roofHeight * 0.2f, -ud * 0.22f};
        b.Box({c.x, c.y + 0.025f, c.z}, {0.06f, 0.05f, 0.06f}, d.wall);
        FrontGable(b, {c.x, c.y + 0.05f, c.z}, 0.07f, 0.07f, 0.035f, d.roofColor, d.wall, 0.005f);
        AddWindow(b, {c.x, c.y + 0.025f, c.z - 0.03f}, 0.03f, 0.03f, Facing::Front, kWindowWarm, kWhite);
    }
    b.Box({w * 0.32f, top + d.roofHeight * 0.55f, dp * 0.1f}, {0.045f, d.roofHeight * 1.1f, 0.045f}, kBrick);
    // Sign on a post and a barrel.
    float sx = -w * 0.5f - 0.04f;
    b.Box({sx, 0.1f, fz}, {0.012f, 0.2f, 0.012f}, kWoodDark);
    b.Box({sx + 0.035f, 0.19f, fz}, {0.07f, 0.008f, 0.008f}, kWoodDark);
    b.Box({sx + 0.045f, 0.15f, fz}, {0.05f, 0.06f, 0.008f}, d.accent);
    b.Cylinder({w * 0.5f + 0.035f, 0, fz + 0.04f}, 0.024f, 0.06f, 8, kWood, kWoodDark);
    b.Ring({w * 0.5f + 0.035f, 0.04f, fz + 0.04f}, 0.022f, 0.026f, 0.006f, 8, kInk);
    Garden(b, d);
}

// 9: a white windmill: an eight-sided tower, a red cap and four sails.
void Windmill(MeshBuilder& b, const BuildingDesign& d) {
    float r = d.width * 0.5f, th = d.storeyHeight * F(d.storeys);
    b.Cylinder({0, 0, 0}, r + 0.02f, 0.03f, 8, kStoneDark, kStone);
    b.Frustum({0, 0.03f, 0}, r, r * 0.66f, th, 8, d.wall, d.wall);
    b.Ring({0, 0.03f + th * 0.55f, 0}, r * 0.8f, r * 0.8f + 0.03f, 0.01f, 8, d.trim);
    float top = 0.03f + th;
    b.Cylinder({0, top - 0.004f, 0}, r * 0.7f, 0.014f, 8, d.trim, d.trim);
    b.Cone({0, top + 0.01f, 0}, r * 0.74f, d.roofHeight, 8, d.roofColor);
    AddDoor(b, {0, 0.03f, -r * 0.96f}, 0.055f, 0.09f, Facing::Front, d.trim, kWhite);
    for (int k = 0; k < 2; ++k) {
        float y = 0.03f + th * (0.38f + 0.3f * F(k));
        float rr = r - (r * 0.34f) * (y - 0.03f) / th;
        AddWindow(b, {0, y, -rr * 0.95f}, 0.035f, 0.045f, Facing::Front, d.accent, kWhite);
    }
    // Sails on a hub in front of the cap.
    Vec3 hub{0, top - 0.02f, -r * 0.78f - 0.02f};
    b.Sphere(hub, 0.022f, 2, 6, kWoodDark);
    for (int k = 0; k < 4; ++k) {
        b.Push();
        b.Translate({hub.x, hub.y, hub.z - 0.012f});
        b.RotateZ(45.0f + 90.0f * F(k));
        b.Box({0, 0.12f, 0}, {0.01f, 0.24f, 0.008f}, kWoodDark);
        b.Box({0.026f, 0.15f, 0.002f}, {0.042f, 0.17f, 0.004f}, kCream);
        for (int l = 0; l < 4; ++l) b.Box({0.026f, 0.075f + 0.045f * F(l), -0.002f}, {0.044f, 0.004f, 0.004f}, kWood);
        b.Pop();
    }
    // Flour sacks at the door.
    for (int k = 0; k < 2; ++k) b.Sphere({r + 0.02f + 0.035f * F(k), 0.025f, -r * 0.6f}, 0.025f, 2, 6, kSand);
    Garden(b, d);
}

// 10: a farm: a white farmhouse, a red barn with a gambrel roof and a silo.
void FarmManor(MeshBuilder& b, const BuildingDesign& d) {
    float sh = d.storeyHeight, dp = d.depth;
    // Farmhouse on the left.
    float hw = d.width * 0.42f, hx = -d.width * 0.5f + hw * 0.5f, hh = sh * F(d.storeys);
    Block(b, {hx, 0, 0}, hw, dp, hh, d.wall, d.trim);
    StoreyWindows(b, {hx, 0, 0}, hw, dp, d.storeys, sh, 2, WindowStyle{kGlass, d.trim, true}, 1);
    AddDoor(b, {hx, 0, -dp * 0.5f}, 0.055f, sh * 0.72f, Facing::Front, d.roofColor, d.trim);
    b.Box({hx, sh * 0.82f, -dp * 0.5f - 0.035f}, {hw * 0.9f, 0.01f, 0.07f}, kWood);  // veranda
    for (float s : {-1.0f, 1.0f})
        b.Box({hx + s * hw * 0.42f, sh * 0.41f, -dp * 0.5f - 0.065f}, {0.01f, sh * 0.82f, 0.01f}, kWhite);
    b.Pyramid({hx, hh, 0}, hw + 0.04f, dp + 0.04f, d.roofHeight, kSlate, hw * 0.3f);
    // The barn: a red gambrel with white trim and a big door.
    float bw = d.width * 0.36f, bx = hx + hw * 0.5f + bw * 0.5f + 0.02f, bh = sh * 1.3f, bd = dp * 0.9f;
    Color red = d.roofColor;
    b.Box({bx, bh * 0.5f, 0.02f}, {bw, bh, bd}, red);
    float hx2 = bw * 0.5f + 0.012f;
    Prism(b,
          {{bx - hx2, bh, 0},
           {bx + hx2, bh, 0},
           {bx + hx2 * 0.62f, bh + 0.08f, 0},
           {bx, bh + 0.12f, 0},
           {bx - hx2 * 0.62f, bh + 0.08f, 0}},
          0.02f - bd * 0.5f - 0.01f, 0.02f + bd * 0.5f + 0.01f, red, Darken(kStoneDark, 0.2f));
    float bfz = 0.02f - bd * 0.5f - 0.012f;
    b.Box({bx, bh * 0.4f, bfz}, {bw * 0.5f, bh * 0.8f, 0.006f}, kWhite);
    b.Box({bx, bh * 0.4f, bfz - 0.004f}, {bw * 0.42f, bh * 0.72f, 0.004f}, Darken(red, 0.2f));
    for (float s : {-1.0f, 1.0f}) {
        b.Push();
        b.Translate({bx, bh * 0.4f, bfz - 0.008f});
        b.RotateZ(s * 38.0f);
        b.Box({0, 0, 0}, {0.008f, bh * 0.85f, 0.004f}, kWhite);
        b.Pop();
    }
    AddWindow(b, {bx, bh + 0.05f, bfz}, 0.035f, 0.03f, Facing::Front, kWindowWarm, kWhite);
    // The silo behind the barn.
    Vec3 silo{bx + bw * 0.5f - 0.01f, 0, dp * 0.35f};
    b.Cylinder(silo, 0.055f, bh + 0.12f, 10, kSteel, kSteel);
    for (int k = 1; k < 4; ++k)
        b.Ring({silo.x, (bh + 0.12f) * F(k) / 4.0f, silo.z}, 0.054f, 0.06f, 0.006f, 10, Darken(kSteel, 0.15f));
    b.Dome({silo.x, bh + 0.12f, silo.z}, 0.056f, 3, 10, d.accent);
    // A hay bale.
    b.Box({bx - bw * 0.3f, 0.025f, bfz - 0.06f}, {0.06f, 0.05f, 0.04f}, kThatch);
}

// 11: a sky-blue corner café with a round turret and a terrace of umbrellas.
void Cafe(MeshBuilder& b, const BuildingDesign& d) {
    float w = d.width, dp = d.depth, sh = d.storeyHeight;
    float h = sh * F(d.storeys);
    Block(b, {0, 0, 0}, w, dp, h, d.wall, d.trim);
    float fz = -dp * 0.5f;
    b.Box({w * 0.12f, sh * 0.45f, fz - 0.006f}, {w * 0.42f, sh * 0.55f, 0.012f}, kWindowWarm);
    for (int k = 0; k < 4; ++k)
        b.Box({w * 0.12f - w * 0.21f + w * 0.14f * F(k), sh * 0.45f, fz - 0.013f}, {0.006f, sh * 0.55f, 0.004f},
              kWhite);
    AddDoor(b, {-w * 0.2f, 0, fz}, 0.055f, sh * 0.72f, Facing::Front, d.accent, kWhite);
    Awning(b, {w * 0.1f, sh * 0.9f, fz}, w * 0.7f, d.accent, d.trim);
    StoreyWindows(b, {0, sh, 0}, w, dp, d.storeys - 1, sh, d.windowsPerSide + 1, WindowStyle{kGlass, kWhite, false});
    Roof(b, RoofType::Flat, {0, h, 0}, w, dp, d.roofHeight, kStoneDark, d.trim);
    // Round turret on the front-left corner with a pointed roof.
    Vec3 t{-w * 0.5f, 0, fz + 0.02f};
    float tr = 0.065f;
    b.Cylinder(t, tr, h + 0.05f, 10, Lighten(d.wall, 0.3f), d.trim);
    for (int s = 1; s <= d.storeys; ++s) {
        b.Push();
        b.Translate({t.x, sh * (F(s) - 0.45f), t.z});
        b.RotateY(-20);
        AddWindow(b, {0, 0, -tr * 0.97f}, 0.03f, 0.05f, Facing::Front, kGlass, kWhite);
        b.Pop();
    }
    b.Cone({t.x, h + 0.05f, t.z}, tr * 1.25f, 0.13f, 10, d.roofColor);
    AddFlag(b, {t.x, h + 0.17f, t.z}, 0.05f, d.accent);
    // Terrace: two tables under umbrellas beside the door.
    Umbrella(b, {w * 0.5f + 0.06f, 0, fz + 0.02f}, d.roofColor, d.trim);
    Umbrella(b, {w * 0.5f + 0.06f, 0, fz + 0.16f}, d.accent, d.trim);
}

// 12: a stone library: a portico of six columns under a pediment, steps and a small dome.
void Library(MeshBuilder& b, const BuildingDesign& d) {
    float w = d.width, dp = d.depth, sh = d.storeyHeight;
    float h = sh * F(d.storeys);
    float z0 = 0.03f;
    Block(b, {0, 0, z0}, w, dp, h, d.wall, d.trim);
    float fz = z0 - dp * 0.5f;
    // Tall arched-looking windows along the front and the sides.
    for (int k = 0; k < 2; ++k)
        for (float s : {-1.0f, 1.0f}) {
            Vec3 c{s * (w * 0.3f + 0.07f * F(k)), h * 0.5f, fz};
            AddWindow(b, c, 0.045f, h * 0.5f, Facing::Front, d.accent, d.trim);
            Roundel(b, {c.x, h * 0.79f, fz - 0.002f}, 0.022f, d.accent, d.trim);
        }
    StoreyWindows(b, {0, 0, z0}, w, dp, d.storeys, sh, 1, WindowStyle{d.accent, d.trim, false}, 2);
    // Portico.
    float pw = w * 0.5f, pz = fz - 0.07f;
    b.Box({0, 0.008f, fz - 0.04f}, {pw + 0.04f, 0.016f, 0.09f}, d.trim);
    Steps(b, fz - 0.085f, pw, 2, d.trim);
    for (int k = 0; k < 6; ++k) Column(b, {-pw * 0.5f + pw * F(k) / 5.0f, 0.016f, pz}, 0.011f, h * 0.82f, d.trim);
    float ey = 0.016f + h * 0.82f;
    b.Box({0, ey + 0.012f, fz - 0.04f}, {pw + 0.04f, 0.024f, 0.1f}, d.trim);
    Pediment(b, {0, ey + 0.024f, fz - 0.09f}, pw + 0.04f, 0.07f, 0.09f, d.trim, d.roofColor);
    AddDoor(b, {0, 0, fz}, 0.06f, h * 0.55f, Facing::Front, kWoodDark, d.trim);
    Roof(b, RoofType::Flat, {0, h, z0}, w, dp, 0.03f, d.roofColor, d.trim);
    b.Cylinder({0, h, z0 + 0.03f}, 0.08f, 0.05f, 10, d.trim, d.trim);
    b.Dome({0, h + 0.05f, z0 + 0.03f}, 0.08f, 3, 10, d.roofColor);
    Garden(b, d);
}

// 13: a hall under a tall square clock tower with a belfry and a green spire.
void ClockTower(MeshBuilder& b, const BuildingDesign& d) {
    float w = d.width, dp = d.depth, sh = d.storeyHeight;
    Block(b, {0, 0, 0}, w, dp, sh, d.wall, d.trim);
    float fz = -dp * 0.5f;
    for (float s : {-1.0f, 1.0f})
        AddWindow(b, {s * w * 0.32f, sh * 0.55f, fz}, 0.05f, 0.07f, Facing::Front, kGlass, d.trim);
    Roof(b, RoofType::Gable, {0, sh, 0}, w, dp, 0.09f, d.roofColor, d.wall);
    // The tower rises from the middle of the front.
    float tw = 0.16f, th = 0.56f, tz = fz + tw * 0.5f - 0.02f;
    b.Box({0, th * 0.5f, tz}, {tw, th, tw}, BoxColors::TopSides(d.trim, Darken(d.wall, 0.05f)));
    for (float sx : {-1.0f, 1.0f}) b.Box({sx * tw * 0.5f, th * 0.5f, tz - tw * 0.5f}, {0.02f, th, 0.02f}, d.trim);
    AddDoor(b, {0, 0, tz - tw * 0.5f}, 0.06f, 0.1f, Facing::Front, kWoodDark, d.trim);
    AddWindow(b, {0, th * 0.42f, tz - tw * 0.5f}, 0.03f, 0.06f, Facing::Front, kGlass, d.trim);
    Clock(b, {0, th * 0.7f, tz - tw * 0.5f - 0.004f}, 0.045f);
    // Belfry: open arches on four pillars, a bell inside.
    float by = th, bh = 0.1f;
    b.Box({0, by + 0.006f, tz}, {tw + 0.02f, 0.012f, tw + 0.02f}, d.trim);
    for (float sx : {-1.0f, 1.0f})
        for (float sz : {-1.0f, 1.0f})
            b.Box({sx * tw * 0.42f, by + bh * 0.5f, tz + sz * tw * 0.42f}, {0.026f, bh, 0.026f}, d.trim);
    b.Cone({0, by + 0.02f, tz}, 0.035f, 0.06f, 8, d.accent);
    b.Box({0, by + bh, tz}, {tw + 0.03f, 0.014f, tw + 0.03f}, d.trim);
    b.Pyramid({0, by + bh + 0.007f, tz}, tw + 0.02f, tw + 0.02f, d.roofHeight, d.roofColor);
    b.Sphere({0, by + bh + d.roofHeight + 0.015f, tz}, 0.014f, 2, 6, d.accent);
    Garden(b, d);
}

// 14: a long market hall on open arcades under a big hipped roof, stalls beside it.
void MarketHall(MeshBuilder& b, const BuildingDesign& d) {
    float w = d.width * 0.8f, dp = d.depth, sh = d.storeyHeight;
    // The open ground floor: a dark inside behind a row of pillars.
    b.Box({0, sh * 0.5f, 0.02f}, {w - 0.04f, sh, dp - 0.04f}, Darken(d.wall, 0.45f));
    b.Box({0, 0.006f, 0}, {w + 0.02f, 0.012f, dp + 0.02f}, kPavement);
    int n = d.windowsPerSide + 1;
    for (int k = 0; k <= n; ++k) {
        float x = -w * 0.5f + w * F(k) / F(n);
        b.Box({x, sh * 0.5f, -dp * 0.5f + 0.012f}, {0.028f, sh, 0.024f}, d.wall);
        b.Box({x, sh * 0.5f, dp * 0.5f - 0.012f}, {0.028f, sh, 0.024f}, d.wall);
    }
    for (float s : {-1.0f, 1.0f}) b.Box({s * (w * 0.5f - 0.012f), sh * 0.5f, 0}, {0.024f, sh, dp}, d.wall);
    // A thick lintel over the bays.
    b.Box({0, sh - 0.015f, -dp * 0.5f + 0.012f}, {w, 0.03f, 0.026f}, d.trim);
    // The upper floor with windows, then the roof and a lantern on the ridge.
    Block(b, {0, sh, 0}, w, dp, sh, d.wall, d.trim);
    for (int k = 0; k < n; ++k)
        AddWindow(b, {-w * 0.5f + w * (F(k) + 0.5f) / F(n), sh * 1.55f, -dp * 0.5f}, 0.05f, 0.05f, Facing::Front,
                  kWindowWarm, d.trim);
    float top = sh * 2;
    b.Pyramid({0, top, 0}, w + 0.05f, dp + 0.05f, d.roofHeight, d.roofColor, w * 0.55f);
    b.Box({0, top + d.roofHeight + 0.025f, 0}, {0.06f, 0.05f, 0.06f}, kWhite);
    b.Pyramid({0, top + d.roofHeight + 0.05f, 0}, 0.075f, 0.075f, 0.05f, d.roofColor);
    AddFlag(b, {0, top + d.roofHeight + 0.1f, 0}, 0.06f, d.accent);
    Clock(b, {0, sh * 1.55f, -dp * 0.5f - 0.004f}, 0.032f);
    // Stalls either side.
    Stall(b, {-d.width * 0.5f + 0.04f, 0, -dp * 0.5f + 0.03f}, d.accent, kWhite, kApricot);
    Stall(b, {d.width * 0.5f - 0.04f, 0, -dp * 0.5f + 0.03f}, kTeal, kWhite, kLeaf);
}

// 15: a red fire station: two big engine doors, a hose tower and a siren light.
void FireStation(MeshBuilder& b, const BuildingDesign& d) {
    float w = d.width * 0.8f, dp = d.depth, sh = d.storeyHeight;
    float x0 = -d.width * 0.1f;
    float h = sh * F(d.storeys);
    Block(b, {x0, 0, 0}, w, dp, h, d.wall, d.trim);
    float fz = -dp * 0.5f;
    for (float s : {-1.0f, 1.0f}) {
        float x = x0 + s * w * 0.23f;
        b.Box({x, sh * 0.42f, fz - 0.005f}, {w * 0.36f, sh * 0.84f, 0.01f}, d.trim);
        b.Box({x, sh * 0.4f, fz - 0.01f}, {w * 0.32f, sh * 0.78f, 0.006f}, Lighten(kStoneDark, 0.2f));
        for (int k = 1; k < 4; ++k) b.Box({x, sh * 0.2f * F(k), fz - 0.014f}, {w * 0.32f, 0.005f, 0.003f}, kStoneDark);
        b.Box({x, sh * 0.66f, fz - 0.014f}, {w * 0.28f, 0.03f, 0.003f}, kGlass);
    }
    StoreyWindows(b, {x0, sh, 0}, w, dp, d.storeys - 1, sh, 3, WindowStyle{kGlass, d.trim, false}, 1);
    b.Box({x0, sh * 1.02f, fz - 0.012f}, {w * 0.5f, 0.03f, 0.012f}, d.trim);
    AddStar(b, {x0, sh * 1.5f, fz - 0.01f}, 0.03f, 0.008f, d.accent);
    Roof(b, RoofType::Flat, {x0, h, 0}, w, dp, d.roofHeight, kStoneDark, d.trim);
    b.Sphere({x0 - w * 0.3f, h + 0.03f, 0}, 0.02f, 2, 6, kRed);
    // Hose-drying tower on the right.
    float tw = 0.12f, tx = x0 + w * 0.5f + tw * 0.5f - 0.01f, th = h + 0.2f;
    b.Box({tx, th * 0.5f, 0.03f}, {tw, th, tw}, BoxColors::TopSides(d.trim, Darken(d.wall, 0.08f)));
    for (int k = 0; k < 3; ++k)
        AddWindow(b, {tx, 0.1f + 0.12f * F(k), 0.03f - tw * 0.5f}, 0.03f, 0.05f, Facing::Front, kGlass, d.trim);
    b.Box({tx, th + 0.045f, 0.03f}, {tw * 0.7f, 0.09f, tw * 0.7f}, BoxColors::TopSides(d.trim, Darken(d.wall, 0.3f)));
    b.Cone({tx, th + 0.03f, 0.03f}, 0.025f, 0.045f, 8, d.accent);  // the bell inside
    b.Pyramid({tx, th + 0.09f, 0.03f}, tw + 0.02f, tw + 0.02f, 0.07f, kStoneDark);
    // A hydrant by the door.
    b.Cylinder({x0 - w * 0.5f - 0.03f, 0, fz + 0.02f}, 0.014f, 0.05f, 6, kRed, kRed);
    b.Dome({x0 - w * 0.5f - 0.03f, 0.05f, fz + 0.02f}, 0.014f, 2, 6, kRed);
    Garden(b, d);
}

// 16: a post office: a navy ground floor, cream storeys, a stepped gable and a post box.
void PostOffice(MeshBuilder& b, const BuildingDesign& d) {
    float w = d.width, dp = d.depth, sh = d.storeyHeight;
    float h = sh * F(d.storeys);
    Block(b, {0, 0, 0}, w, dp, sh, d.roofColor, d.trim);
    b.Box({0, (h + sh) * 0.5f, 0}, {w, h - sh, dp}, BoxColors::TopSides(Lighten(d.wall, 0.2f), d.wall));
    float fz = -dp * 0.5f;
    for (float s : {-1.0f, 1.0f})
        b.Box({s * w * 0.28f, sh * 0.48f, fz - 0.006f}, {w * 0.3f, sh * 0.55f, 0.012f}, kGlass);
    AddDoor(b, {0, 0, fz}, 0.07f, sh * 0.78f, Facing::Front, kWoodDark, d.trim);
    b.Box({0, sh * 0.95f, fz - 0.012f}, {w * 0.6f, 0.035f, 0.014f}, d.accent);
    StoreyWindows(b, {0, sh, 0}, w, dp, d.storeys - 1, sh, d.windowsPerSide, WindowStyle{kGlass, d.roofColor, false});
    Roof(b, RoofType::Flat, {0, h, 0}, w, dp, d.roofHeight, kStoneDark, d.wall);
    // Stepped gable on the front: three narrowing steps and a clock.
    for (int k = 0; k < 3; ++k) {
        float sw = w * (0.7f - 0.2f * F(k));
        b.Box({0, h + 0.04f * F(k) + 0.02f, fz + 0.02f}, {sw, 0.04f, 0.04f}, BoxColors::TopSides(d.trim, d.wall));
    }
    Clock(b, {0, h + 0.055f, fz - 0.002f}, 0.03f);
    AddFlag(b, {0, h + 0.12f, fz + 0.02f}, 0.1f, d.accent);
    // The post box.
    Vec3 pb{w * 0.5f + 0.04f, 0, fz + 0.02f};
    b.Cylinder(pb, 0.022f, 0.08f, 8, d.accent, d.accent);
    b.Dome({pb.x, 0.08f, pb.z}, 0.023f, 2, 8, d.accent);
    b.Box({pb.x, 0.065f, pb.z - 0.022f}, {0.025f, 0.006f, 0.004f}, kInk);
    Garden(b, d);
}

// 17: an ochre schoolhouse with a front wing, a bell cupola and a slide in the yard.
void Schoolhouse(MeshBuilder& b, const BuildingDesign& d) {
    float w = d.width, dp = d.depth, sh = d.storeyHeight;
    float h = sh * F(d.storeys);
    float bz = 0.05f, bd = dp * 0.7f;
    Block(b, {0, 0, bz}, w, bd, h, d.wall, d.trim);
    StoreyWindows(b, {0, 0, bz}, w, bd, d.storeys, sh, d.windowsPerSide + 2, WindowStyle{kGlass, d.trim, false}, 1);
    Roof(b, RoofType::Gable, {0, h, bz}, w, bd, d.roofHeight * 0.8f, d.roofColor, d.wall);
    // The front wing with its gable toward the yard.
    float ww = w * 0.32f, wd = dp * 0.45f, wz = bz - bd * 0.5f - wd * 0.5f + 0.02f;
    Block(b, {0, 0, wz}, ww, wd, h, d.wall, d.trim);
    float fz = wz - wd * 0.5f;
    AddDoor(b, {0, 0, fz}, 0.06f, sh * 0.75f, Facing::Front, d.accent, d.trim);
    AddWindow(b, {0, sh * 1.5f, fz}, 0.05f, 0.06f, Facing::Front, kGlass, d.trim);
    FrontGable(b, {0, h, wz}, ww, wd, d.roofHeight, d.roofColor, d.wall);
    Clock(b, {0, h + d.roofHeight * 0.38f, fz - 0.004f}, 0.025f);
    // The bell cupola on the main ridge.
    float cy = h + d.roofHeight * 0.8f;
    b.Box({0, cy + 0.02f, bz}, {0.06f, 0.08f, 0.06f}, d.trim);
    b.Box({0, cy + 0.035f, bz - 0.031f}, {0.03f, 0.04f, 0.004f}, kInk);
    b.Pyramid({0, cy + 0.06f, bz}, 0.08f, 0.08f, 0.06f, d.roofColor);
    AddFlag(b, {0, cy + 0.115f, bz}, 0.05f, d.accent);
    // The yard: a slide.
    float sx = -w * 0.5f + 0.03f, sz = fz + 0.01f;
    b.Box({sx, 0.05f, sz}, {0.008f, 0.1f, 0.008f}, kSteel);
    b.Box({sx + 0.04f, 0.05f, sz}, {0.008f, 0.1f, 0.008f}, kSteel);
    b.Box({sx + 0.02f, 0.1f, sz}, {0.05f, 0.008f, 0.03f}, kSteel);
    b.Push();
    b.Translate({sx + 0.02f, 0.052f, sz - 0.06f});
    b.RotateX(-50);
    b.Box({0, 0, 0}, {0.04f, 0.006f, 0.13f}, d.accent);
    b.Pop();
    Garden(b, d);
}

// 18: a grand town hall: two wings, a portico with a pediment and a domed tower.
void TownHall(MeshBuilder& b, const BuildingDesign& d) {
    float dp = d.depth, sh = d.storeyHeight;
    float cw = d.width * 0.44f, ch = sh * F(d.storeys);
    Block(b, {0, 0, 0}, cw, dp, ch, d.wall, d.wall);
    StoreyWindows(b, {0, 0, 0}, cw, dp, d.storeys, sh, 3, WindowStyle{kGlass, d.trim, true}, 0);
    // Wings, a storey lower, with their own hipped roofs.
    float ww = (d.width - cw) * 0.5f, wh = ch - sh;
    for (float s : {-1.0f, 1.0f}) {
        Vec3 wb{s * (cw * 0.5f + ww * 0.5f), 0, 0.03f};
        Block(b, wb, ww, dp * 0.85f, wh, d.wall, d.wall);
        StoreyWindows(b, wb, ww, dp * 0.85f, d.storeys - 1, sh, 2, WindowStyle{kGlass, d.trim, false}, 0);
        b.Pyramid({wb.x, wh, wb.z}, ww + 0.03f, dp * 0.85f + 0.03f, d.roofHeight * 0.7f, d.roofColor, ww * 0.4f);
    }
    // Portico: four columns, steps and a pediment.
    float fz = -dp * 0.5f, pw = cw * 0.8f;
    Steps(b, fz - 0.06f, pw + 0.04f, 3, kStone);
    for (int k = 0; k < 4; ++k)
        Column(b, {-pw * 0.5f + pw * F(k) / 3.0f, 0.024f, fz - 0.05f}, 0.012f, sh * 2.0f, kWhite);
    float ey = 0.024f + sh * 2.0f;
    b.Box({0, ey + 0.012f, fz - 0.03f}, {pw + 0.04f, 0.024f, 0.07f}, kWhite);
    Pediment(b, {0, ey + 0.024f, fz - 0.065f}, pw + 0.04f, 0.06f, 0.07f, kWhite, d.roofColor);
    AddDoor(b, {0, 0.024f, fz}, 0.07f, sh * 0.8f, Facing::Front, kWoodDark, d.trim);
    Roof(b, RoofType::Flat, {0, ch, 0}, cw, dp, 0.03f, d.roofColor, d.wall);
    // The tower: a drum of columns under a golden-ribbed dome.
    float tr = cw * 0.26f;
    b.Box({0, ch + 0.03f, 0.02f}, {tr * 2.4f, 0.06f, tr * 2.4f}, d.wall);
    b.Cylinder({0, ch + 0.06f, 0.02f}, tr, 0.1f, 12, d.wall, d.wall);
    for (int k = 0; k < 6; ++k) {
        b.Push();
        b.Translate({0, 0, 0.02f});
        b.RotateY(30.0f * F(k) * 2.0f - 30.0f);
        AddWindow(b, {0, ch + 0.11f, -tr * 0.97f}, 0.02f, 0.05f, Facing::Front, kGlass, d.trim);
        b.Pop();
    }
    b.Dome({0, ch + 0.16f, 0.02f}, tr * 1.05f, 3, 12, d.roofColor);
    b.Ring({0, ch + 0.16f, 0.02f}, tr * 0.98f, tr * 1.1f, 0.01f, 12, d.trim);
    b.Cylinder({0, ch + 0.16f + tr, 0.02f}, 0.008f, 0.03f, 6, d.trim, d.trim);
    AddFlag(b, {0, ch + 0.19f + tr, 0.02f}, 0.08f, d.accent);
    Clock(b, {0, ch - sh * 0.5f, fz - 0.004f}, 0.03f);
    Garden(b, d);
}

// 19: a striped lighthouse on its rocks, with a lantern room and the keeper's cottage.
void Lighthouse(MeshBuilder& b, const BuildingDesign& d) {
    float r0 = 0.1f, r1 = 0.065f, th = d.storeyHeight * F(d.storeys);
    float tx = 0.06f, tz = 0.06f;
    // Rocks.
    for (int k = 0; k < 5; ++k) {
        float a = kPi * 2.0f * F(k) / 5.0f + 0.3f;
        b.Dome({tx + 0.11f * std::cos(a), 0, tz + 0.1f * std::sin(a)}, 0.045f + 0.008f * F(k % 2), 2, 6,
               k % 2 ? kStoneDark : kStone);
    }
    b.Cylinder({tx, 0, tz}, r0 + 0.03f, 0.04f, 10, kStoneDark, kStone);
    // The tower in bands of red and white.
    const int bands = d.storeys;
    for (int k = 0; k < bands; ++k) {
        float t0 = F(k) / F(bands), t1 = F(k + 1) / F(bands);
        float ra = r0 + (r1 - r0) * t0, rb = r0 + (r1 - r0) * t1;
        b.Frustum({tx, 0.04f + th * t0, tz}, ra, rb, th / F(bands), 10, k % 2 ? d.roofColor : d.wall, d.wall);
    }
    AddDoor(b, {tx, 0.04f, tz - r0 * 0.96f}, 0.045f, 0.08f, Facing::Front, kWoodDark, kWhite);
    for (int k = 1; k < 3; ++k) {
        float t = 0.3f * F(k);
        float rr = r0 + (r1 - r0) * (t + 0.08f);
        AddWindow(b, {tx, 0.04f + th * (t + 0.08f), tz - rr * 0.95f}, 0.022f, 0.035f, Facing::Front, kInk, kWhite);
    }
    // Gallery, lantern and cap.
    float top = 0.04f + th;
    b.Cylinder({tx, top, tz}, r1 + 0.03f, 0.014f, 10, d.trim, d.trim);
    b.Ring({tx, top + 0.035f, tz}, r1 + 0.02f, r1 + 0.03f, 0.006f, 10, kInk);
    b.Cylinder({tx, top + 0.014f, tz}, r1 * 0.75f, 0.07f, 10, kWindowWarm, kWindowWarm);
    b.Sphere({tx, top + 0.05f, tz}, r1 * 0.45f, 2, 8, d.accent);
    b.Dome({tx, top + 0.084f, tz}, r1 * 0.85f, 3, 10, d.roofColor);
    b.Cone({tx, top + 0.084f + r1 * 0.8f, tz}, 0.01f, 0.04f, 6, kInk);
    // The keeper's cottage at its foot.
    Vec3 cb{-0.13f, 0, -0.02f};
    Block(b, cb, 0.16f, 0.14f, 0.1f, kWhite, d.trim);
    AddDoor(b, {cb.x, 0, cb.z - 0.07f}, 0.04f, 0.07f, Facing::Front, d.roofColor, kWhite);
    AddWindow(b, {cb.x - 0.05f, 0.055f, cb.z - 0.07f}, 0.03f, 0.03f, Facing::Front, kGlass, kWhite);
    Roof(b, RoofType::Gable, {cb.x, 0.1f, cb.z}, 0.16f, 0.14f, 0.07f, d.roofColor, kWhite);
    // A life ring on the cottage wall.
    Roundel(b, {cb.x + 0.05f, 0.055f, cb.z - 0.072f}, 0.016f, d.roofColor, kWhite);
}

// 20: a grand hotel: five storeys, a mansard roof with dormers, corner domes and a canopy.
void GrandHotel(MeshBuilder& b, const BuildingDesign& d) {
    float w = d.width, dp = d.depth, sh = d.storeyHeight;
    float h = sh * F(d.storeys);
    float cw = w * 0.7f;
    Block(b, {0, 0, 0}, cw, dp, h, d.wall, d.trim);
    for (int s = 1; s < d.storeys; ++s) b.Box({0, sh * F(s), 0}, {cw + 0.008f, 0.008f, dp + 0.008f}, d.trim);
    StoreyWindows(b, {0, 0, 0}, cw, dp, d.storeys, sh, d.windowsPerSide, WindowStyle{kGlass, d.trim, true}, 0);
    float fz = -dp * 0.5f;
    // Balconies on the middle storeys.
    for (int s = 2; s < d.storeys; s += 2)
        b.Box({0, sh * F(s) + 0.005f, fz - 0.02f}, {cw * 0.85f, 0.01f, 0.04f}, d.trim);
    // Entrance: doors under a red canopy on two posts, a carpet down the steps.
    AddDoor(b, {0, 0, fz}, 0.08f, sh * 0.8f, Facing::Front, kGold, d.trim);
    b.Box({0, sh * 0.88f, fz - 0.05f}, {0.14f, 0.014f, 0.1f}, d.accent == kGold ? kRed : d.accent);
    for (float s : {-1.0f, 1.0f}) b.Box({s * 0.065f, sh * 0.44f, fz - 0.095f}, {0.008f, sh * 0.88f, 0.008f}, kGold);
    b.Box({0, 0.004f, fz - 0.06f}, {0.06f, 0.008f, 0.12f}, kRed);
    // Mansard roof with dormers.
    b.Pyramid({0, h, 0}, cw + 0.03f, dp + 0.03f, d.roofHeight, d.roofColor, cw * 0.7f);
    for (int k = 0; k < 3; ++k) {
        Vec3 c{-cw * 0.3f + cw * 0.3f * F(k), h + d.roofHeight * 0.25f, -dp * 0.3f};
        b.Box({c.x, c.y + 0.02f, c.z}, {0.04f, 0.04f, 0.05f}, d.trim);
        AddWindow(b, {c.x, c.y + 0.02f, c.z - 0.025f}, 0.022f, 0.025f, Facing::Front, kWindowWarm, d.trim);
        FrontGable(b, {c.x, c.y + 0.04f, c.z}, 0.05f, 0.05f, 0.025f, d.roofColor, d.trim, 0.004f);
    }
    // Corner pavilions, one storey taller, each under a dome with a flag.
    float pw = (w - cw) * 0.5f, ph = h + sh;
    for (float s : {-1.0f, 1.0f}) {
        Vec3 pb{s * (cw * 0.5f + pw * 0.5f), 0, -0.01f};
        Block(b, pb, pw, dp * 0.9f, ph, Lighten(d.wall, 0.15f), d.trim);
        StoreyWindows(b, pb, pw, dp * 0.9f, d.storeys + 1, sh, 1, WindowStyle{kGlass, d.trim, false}, 0);
        b.Cylinder({pb.x, ph, pb.z}, pw * 0.42f, 0.03f, 8, d.trim, d.trim);
        b.Dome({pb.x, ph + 0.03f, pb.z}, pw * 0.42f, 2, 8, d.roofColor);
        AddFlag(b, {pb.x, ph + 0.03f + pw * 0.4f, pb.z}, 0.07f, d.accent);
    }
    // Lamps by the door.
    for (float s : {-1.0f, 1.0f}) AddLamp(b, {s * 0.11f, 0, fz - 0.07f}, 0.11f);
    Garden(b, d);
}

}  // namespace

void AddTownBuilding(MeshBuilder& b, const BuildingDesign& d) {
    switch (d.kind) {
        case BuildingKind::StrawHut: StrawHut(b, d); break;
        case BuildingKind::LogCabin: LogCabin(b, d); break;
        case BuildingKind::Cottage: Cottage(b, d); break;
        case BuildingKind::GardenHouse: GardenHouse(b, d); break;
        case BuildingKind::BrickHouse: BrickHouse(b, d); break;
        case BuildingKind::Bakery: Bakery(b, d); break;
        case BuildingKind::FlowerShop: FlowerShop(b, d); break;
        case BuildingKind::Inn: Inn(b, d); break;
        case BuildingKind::Windmill: Windmill(b, d); break;
        case BuildingKind::FarmManor: FarmManor(b, d); break;
        case BuildingKind::Cafe: Cafe(b, d); break;
        case BuildingKind::Library: Library(b, d); break;
        case BuildingKind::ClockTower: ClockTower(b, d); break;
        case BuildingKind::MarketHall: MarketHall(b, d); break;
        case BuildingKind::FireStation: FireStation(b, d); break;
        case BuildingKind::PostOffice: PostOffice(b, d); break;
        case BuildingKind::Schoolhouse: Schoolhouse(b, d); break;
        case BuildingKind::TownHall: TownHall(b, d); break;
        case BuildingKind::Lighthouse: Lighthouse(b, d); break;
        case BuildingKind::GrandHotel: GrandHotel(b, d); break;
        default: break;
    }
}

}  // namespace borough::models
