/*
 * Turns one building design into mesh parts. AddBuilding picks a builder by kind: the local
 * functions here make the six kinds above the town levels, and the rest go to AddTownBuilding. A
 * local builder works up from the ground at y = 0 with its front toward -z, takes its main height
 * from storeys times storeyHeight and appends to the shared MeshBuilder, pushing and popping its
 * transform around turned parts. Roof returns the height it reached, which is where flags are
 * planted. The local builders end with Garden, except the sky city, which carries its own trees.
 */
#include "scenes/models/BuildingModel.h"

#include <algorithm>
#include <cmath>

#include "scenes/models/BuildingParts.h"
#include "scenes/models/Palette.h"
#include "scenes/models/PropShapes.h"
#include "scenes/models/TownBuildings.h"

namespace borough::models {

namespace {

using namespace palette;

// [SECTION] The kinds above the town's first twenty levels

void Manor(MeshBuilder& b, const BuildingDesign& d) {
    float sh = d.storeyHeight;
    float h = sh * static_cast<float>(d.storeys);
    Block(b, {0, 0, 0}, d.width, d.depth, h, d.wall, d.trim);
    WindowStyle st{kGlass, kWhite, true};
    // The style's true flag makes StoreyWindows leave out ground-floor windows within 0.05 of the
    // centre, which frees the spot for the door added below.
    StoreyWindows(b, {0, 0, 0}, d.width, d.depth, d.storeys, sh, d.windowsPerSide + 1, st);
    float fz = -d.depth * 0.5f;
    AddDoor(b, {0, 0, fz}, 0.07f, sh * 0.78f, Facing::Front, kDoor, kWhite);
    // Portico: four columns under a pediment.
    for (int k = 0; k < 4; ++k)
        b.Cylinder({-0.075f + 0.05f * static_cast<float>(k), 0, fz - 0.06f}, 0.009f, sh * 1.1f, 6, kWhite, kWhite);
    b.Box({0, sh * 1.12f, fz - 0.04f}, {0.2f, 0.02f, 0.09f}, kWhite);
    b.Push();
    b.Translate({0, sh * 1.13f, fz - 0.04f});
    // The quarter turn swaps the gable's axes: its first size, 0.09, then runs front to back and
    // its second, 0.2, across the portico. The wing roofs below pass depth before width for the
    // same reason.
    b.RotateY(90);
    b.Gable({0, 0, 0}, 0.09f, 0.2f, 0.05f, d.roofColor, kWhite, 0);
    b.Pop();
    float top = Roof(b, d.roof, {0, h, 0}, d.width, d.depth, d.roofHeight, d.roofColor, d.wall);
    // Wings either side, one storey lower, with gables toward the front.
    float ww = std::min((0.84f - d.width) * 0.5f, 0.2f), wd = d.depth * 0.82f;
    // The lower bound keeps the wings of a one-storey manor at one storey instead of zero height.
    float wh = sh * static_cast<float>(std::max(1, d.storeys - 1));
    for (float s : {-1.0f, 1.0f}) {
        // The wing's inner side meets the main wall. The width limit above holds the outer side
        // within 0.42 of the centre: a house 0.5 wide gets wings of 0.17, ending at 0.25 + 0.17 =
        // 0.42.
        Vec3 wb{s * (d.width * 0.5f + ww * 0.5f), 0, 0.02f};
        Block(b, wb, ww, wd, wh, d.wall, d.trim);
        StoreyWindows(b, wb, ww, wd, std::max(1, d.storeys - 1), sh, 1, WindowStyle{kGlass, kWhite, false}, 1);
        b.Push();
        b.Translate({wb.x, wh, wb.z});
        b.RotateY(90);
        b.Gable({0, 0, 0}, wd, ww, d.roofHeight * 0.7f, d.roofColor, d.wall, 0.02f);
        b.Pop();
    }
    if (d.flag) AddFlag(b, {0, top, 0}, 0.14f, d.accent);
    // Hedges along the front.
    for (float s : {-1.0f, 1.0f}) b.Box({s * 0.2f, 0.02f, fz - 0.05f}, {0.12f, 0.04f, 0.04f}, kLeafDark);
    Garden(b, d);
}

// The drum is round, so the width alone sizes it and is passed to Roof for both directions.
// Windows stop one storey short of the top, because the clock takes the last storey.
void Tower(MeshBuilder& b, const BuildingDesign& d) {
    float r = d.width * 0.5f;
    float sh = d.storeyHeight;
    float h = sh * static_cast<float>(d.storeys);
    b.Cylinder({0, 0, 0}, r + 0.02f, 0.03f, 10, kStoneDark, kStone);
    b.Cylinder({0, 0, 0}, r, h, 10, d.wall, d.wall);
    for (int s = 1; s <= d.storeys; ++s) b.Cylinder({0, sh * static_cast<float>(s) - 0.008f, 0}, r + 0.01f, 0.012f, 10, d.trim, d.trim);
    // Windows around the drum, staggered per storey.
    for (int s = 0; s < d.storeys - 1; ++s)
        for (int k = 0; k < 4; ++k) {
            // Even storeys have windows at 0, 90, 180 and 270 degrees, odd ones at 45, 135, 225
            // and 315. Angle 0 is the front, so the first window of the ground storey would sit on
            // the door and is skipped.
            float a = 90.0f * static_cast<float>(k) + (s % 2 ? 45.0f : 0.0f);
            if (s == 0 && k == 0) continue;  // the door
            b.Push();
            b.RotateY(a);
            AddWindow(b, {0, sh * (static_cast<float>(s) + 0.55f), -r * 0.97f}, 0.04f, sh * 0.42f, Facing::Front, kWindowWarm, kWhite);
            b.Pop();
        }
    AddDoor(b, {0, 0.02f, -r * 0.97f}, 0.06f, sh * 0.75f, Facing::Front, kDoor, kWhite);
    // Clock on the top storey.
    float cy = h - sh * 0.5f;
    b.Push();
    b.Translate({0, cy, -r * 0.98f});
    // Tips the cylinder's upright axis toward -z, so its flat cap becomes the clock face.
    b.RotateX(-90);
    b.Cylinder({0, 0, 0}, sh * 0.34f, 0.012f, 12, kGold, kWhite);
    b.Pop();
    // Each hand is a box moved by half its length, which keeps one end on the clock's centre. Both
    // lie slightly in front of the dial, or it would hide them.
    b.Box({0, cy + sh * 0.12f, -r - 0.016f}, {0.006f, sh * 0.24f, 0.004f}, kInk);
    b.Box({sh * 0.09f, cy, -r - 0.016f}, {sh * 0.18f, 0.006f, 0.004f}, kInk);
    float top = Roof(b, d.roof, {0, h, 0}, d.width, d.width, d.roofHeight, d.roofColor, d.roofColor);
    // The pole's foot is sunk 0.01 below the roof's highest point so that no gap shows.
    if (d.flag) AddFlag(b, {0, top - 0.01f, 0}, 0.1f, d.accent);
    if (d.wings > 0) {
        // A small annex with its own pitched roof.
        Vec3 ab{-r - 0.07f, 0, 0.06f};
        // The annex is 0.14 wide and centred 0.07 outside the drum, so its inner side touches the
        // drum at x = -r.
        Block(b, ab, 0.14f, 0.16f, sh * 1.2f, kCream, kWhite);
        AddWindow(b, {ab.x, sh * 0.6f, ab.z - 0.08f}, 0.04f, sh * 0.4f, Facing::Front, kGlass, kWhite);
        b.Push();
        b.Translate({ab.x, sh * 1.2f, ab.z});
        b.RotateY(90);
        b.Gable({0, 0, 0}, 0.16f, 0.14f, 0.07f, d.roofColor, kCream, 0.015f);
        b.Pop();
    }
    Garden(b, d);
}

void Castle(MeshBuilder& b, const BuildingDesign& d) {
    float w = d.width, dp = d.depth;
    float wallH = 0.17f;
    Color stone = d.wall, dark = Darken(d.wall, 0.15f);
    // Curtain walls around a courtyard.
    float t = 0.04f;
    // Moving each wall inward by half its thickness keeps the outer faces on the footprint. The
    // front and back walls take the full width and the side walls are shorter by 2 * t, so they
    // meet at the corners without overlapping.
    b.Box({0, wallH * 0.5f, -dp * 0.5f + t * 0.5f}, {w, wallH, t}, BoxColors::TopSides(Lighten(stone, 0.1f), stone));
    b.Box({0, wallH * 0.5f, dp * 0.5f - t * 0.5f}, {w, wallH, t}, BoxColors::TopSides(Lighten(stone, 0.1f), stone));
    b.Box({-w * 0.5f + t * 0.5f, wallH * 0.5f, 0}, {t, wallH, dp - 2 * t}, BoxColors::TopSides(Lighten(stone, 0.1f), stone));
    b.Box({w * 0.5f - t * 0.5f, wallH * 0.5f, 0}, {t, wallH, dp - 2 * t}, BoxColors::TopSides(Lighten(stone, 0.1f), stone));
    b.Box({0, 0.006f, 0}, {w - 2 * t, 0.012f, dp - 2 * t}, kGrass);
    Crenellations(b, {-w * 0.5f, 0, -dp * 0.5f + t * 0.5f}, {w * 0.5f, 0, -dp * 0.5f + t * 0.5f}, wallH, stone);
    Crenellations(b, {-w * 0.5f, 0, dp * 0.5f - t * 0.5f}, {w * 0.5f, 0, dp * 0.5f - t * 0.5f}, wallH, stone);
    // Gate with a wooden door and a banner either side.
    b.Box({0, 0.055f, -dp * 0.5f - 0.004f}, {0.09f, 0.11f, 0.02f}, dark);
    b.Box({0, 0.045f, -dp * 0.5f - 0.012f}, {0.065f, 0.09f, 0.01f}, kWoodDark);
    b.Box({0, 0.102f, -dp * 0.5f - 0.012f}, {0.065f, 0.015f, 0.01f}, kWoodDark);
    for (float s : {-1.0f, 1.0f})
        b.Box({s * 0.09f, 0.1f, -dp * 0.5f - 0.006f}, {0.035f, 0.08f, 0.004f}, d.accent);
    // Keep.
    float kw = w * 0.42f, kd = dp * 0.5f;
    float kh = d.storeyHeight * static_cast<float>(d.storeys);
    Vec3 kb{0, 0, dp * 0.08f};
    Block(b, kb, kw, kd, kh, stone, Lighten(stone, 0.1f));
    // The keep has no door of its own, the gate being in the curtain wall, so no window is left
    // out for one.
    StoreyWindows(b, kb, kw, kd, d.storeys, d.storeyHeight, d.windowsPerSide, WindowStyle{kWindowWarm, dark, false}, 1);
    float top = Roof(b, d.roof, {kb.x, kh, kb.z}, kw, kd, d.roofHeight, d.roofColor, stone);
    if (d.flag) AddFlag(b, {kb.x, top - 0.01f, kb.z}, 0.12f, kRed);
    // Corner turrets: the front two always, the back two on the larger castles.
    float tr = 0.06f;
    // Turrets rise by 0.02 per level, counted from 29: level 29 gives 0.17 + 0.09 = 0.26 and level
    // 31 gives 0.30.
    float th = wallH + 0.09f + 0.02f * static_cast<float>(d.level - 29);
    // Corners are filled in the order front left, front right, back left, back right in terms of x
    // and z signs. There are four places, so a tier count above 4 would stack turrets on the back
    // corners again.
    for (int k = 0; k < d.tiers; ++k) {
        float sx = (k % 2 == 0) ? -1.0f : 1.0f;
        float sz = k < 2 ? -1.0f : 1.0f;
        // The centre lies 0.4 of the radius inside the corner, so the turret bulges 0.6 of it, or
        // 0.036, beyond the curtain walls.
        Vec3 tb{sx * (w * 0.5f - tr * 0.4f), 0, sz * (dp * 0.5f - tr * 0.4f)};
        b.Cylinder(tb, tr, th, 8, stone, Lighten(stone, 0.1f));
        b.Ring({tb.x, th - 0.012f, tb.z}, tr * 0.9f, tr + 0.012f, 0.014f, 8, dark);
        AddWindow(b, {tb.x, th * 0.7f, tb.z - tr * 0.98f}, 0.018f, 0.035f, Facing::Front, kInk, dark);
        b.Cone({tb.x, th, tb.z}, tr * 1.25f, d.roofHeight * 0.8f, 8, d.roofColor);
        if (k < 2) AddFlag(b, {tb.x, th + d.roofHeight * 0.8f - 0.01f, tb.z}, 0.07f, d.accent);
    }
    Garden(b, d);
}

void Skyscraper(MeshBuilder& b, const BuildingDesign& d) {
    float sh = d.storeyHeight;
    // Needs at least one tier, since it divides by the count, and at least as many storeys as
    // tiers, or the top tier would get none.
    int perTier = std::max(1, d.storeys / d.tiers);
    float w = d.width, dp = d.depth, y = 0;
    // Lobby canopy at the entrance.
    b.Box({0, 0.012f, -dp * 0.5f - 0.03f}, {0.16f, 0.024f, 0.06f}, kConcrete);
    b.Box({0, sh * 0.85f, -dp * 0.5f - 0.035f}, {0.18f, 0.01f, 0.07f}, d.accent);
    for (int t = 0; t < d.tiers; ++t) {
        // The top tier takes what the whole-number division leaves over: 14 storeys in 3 tiers
        // become 4, 4 and 6.
        int storeys = t == d.tiers - 1 ? d.storeys - perTier * (d.tiers - 1) : perTier;
        float h = sh * static_cast<float>(storeys);
        b.Box({0, y + h * 0.5f, 0}, {w, h, dp}, BoxColors::TopSides(d.trim, d.wall));
        // Floor bands and corner pillars give the glass its rhythm.
        for (int s = 0; s <= storeys; ++s)
            b.Box({0, y + sh * static_cast<float>(s), 0}, {w + 0.008f, 0.01f, dp + 0.008f}, BoxColors::All(d.trim), s == 0);
        for (float sx : {-1.0f, 1.0f})
            for (float sz : {-1.0f, 1.0f})
                b.Box({sx * w * 0.5f, y + h * 0.5f, sz * dp * 0.5f}, {0.02f, h, 0.02f}, d.trim);
        // Vertical mullions on the front and back.
        int mull = 3 + d.level % 3;
        // The front is split into `mull` panels of equal width, 3 to 5 by level. Counting starts
        // at 1 because the outer edges already have corner pillars: level 38 has 5 panels and 4
        // mullions.
        for (int k = 1; k < mull; ++k) {
            float x = -w * 0.5f + w * static_cast<float>(k) / static_cast<float>(mull);
            b.Box({x, y + h * 0.5f, -dp * 0.5f - 0.003f}, {0.006f, h, 0.006f}, Darken(d.wall, 0.25f));
            b.Box({x, y + h * 0.5f, dp * 0.5f + 0.003f}, {0.006f, h, 0.006f}, Darken(d.wall, 0.25f));
        }
        // The next tier starts on top of this one with a smaller footprint. The order matters: the
        // parts above still need this tier's y, w and dp.
        y += h;
        w *= 0.78f;
        dp *= 0.8f;
    }
    // The loop shrinks the footprint once more after the top tier, so dividing by the same factors
    // gives back that tier's real size. Change these together with the factors above.
    float wPrev = w / 0.78f, dPrev = dp / 0.8f;
    Roof(b, RoofType::Flat, {0, y, 0}, wPrev, dPrev, 0.025f, kStoneDark, d.trim);
    if (d.level % 4 == 0) {
        // Helipad.
        b.Cylinder({0, y + 0.01f, 0}, std::min(wPrev, dPrev) * 0.32f, 0.01f, 10, kInk, kInk);
        b.Box({0, y + 0.022f, 0}, {0.012f, 0.004f, 0.05f}, kWhite);
    } else {
        b.Box({wPrev * 0.15f, y + 0.03f, 0}, {wPrev * 0.3f, 0.05f, dPrev * 0.4f}, kSteel);
    }
    if (d.antenna) Antenna(b, {-wPrev * 0.2f, y, 0}, 0.12f + 0.01f * static_cast<float>(d.level % 5));
    Garden(b, d);
}

void Dome(MeshBuilder& b, const BuildingDesign& d) {
    // The cap holds the radius to 0.34, which leaves room on the plot for the base ring and the
    // spires.
    float r = std::min(d.width, 0.68f) * 0.5f;
    float sh = d.storeyHeight;
    float h = sh * static_cast<float>(d.storeys);
    b.Cylinder({0, 0, 0}, r + 0.04f, 0.03f, 12, kConcrete, kIvory);
    b.Cylinder({0, 0.03f, 0}, r, h, 12, kGlass, kIvory);
    for (int s = 1; s <= d.storeys; ++s)
        b.Cylinder({0, 0.03f + sh * static_cast<float>(s) - 0.006f, 0}, r + 0.012f, 0.012f, 12, kIvory, kIvory);
    float top = 0.03f + h;
    b.Dome({0, top, 0}, r * 0.96f, 4, 12, Color::Rgb(0xa8e6f0));
    // At a quarter of the radius up, the dome is about 0.93 r wide from its axis, so the ring's
    // inner edge at 0.95 r clears it.
    b.Ring({0, top + r * 0.25f, 0}, r * 0.95f, r * 1.18f, 0.012f, 14, d.roofColor);
    Antenna(b, {0, top + r * 0.94f, 0}, 0.1f);
    AddDoor(b, {0, 0.03f, -r * 0.985f}, 0.07f, sh * 0.8f, Facing::Front, kTealDark, kIvory);
    // Slender spires with glowing tips around the dome.
    for (int k = 0; k < d.tiers; ++k) {
        // Spread over the sides and the back; the front stays open.
        float a = kPi * (-0.1f + 1.2f * static_cast<float>(k) / static_cast<float>(std::max(1, d.tiers - 1)));
        // The angle runs from -18 to 198 degrees, with 90 straight behind: five spires stand at
        // -18, 36, 90, 144 and 198. A single spire avoids a division by zero through the max and
        // stands at -18.
        float sr = r + 0.06f;
        Vec3 p{sr * std::cos(a), 0, sr * std::sin(a)};
        p.x = std::clamp(p.x, -kTileHalf + 0.02f, kTileHalf - 0.02f);
        // At the largest radius the spires circle at 0.4, so the one straight behind is pulled in
        // to 0.36.
        p.z = std::min(p.z, 0.36f);
        float sh2 = h * 0.7f + 0.06f * static_cast<float>(k % 3);
        b.Frustum(p, 0.018f, 0.01f, sh2, 6, kIvory, kIvory);
        b.Sphere({p.x, sh2 + 0.015f, p.z}, 0.018f, 2, 6, kNeon);
    }
    Garden(b, d);
}

void SkyCity(MeshBuilder& b, const BuildingDesign& d) {
    // The island is round, so the tighter of the two limits sets it: 0.8 by 0.5 gives min(0.8,
    // 0.675) / 2, about 0.34.
    float ir = std::min(d.width, d.depth * 1.35f) * 0.5f;
    float lift = 0.24f;
    // Light column holding the island up, and clouds at its foot.
    b.Cylinder({0, 0, 0}, 0.05f, lift, 6, kNeon, kNeon);
    for (int k = 0; k < 5; ++k) {
        float a = kPi * 2 * static_cast<float>(k) / 5.0f;
        b.Sphere({0.09f * std::cos(a), 0.035f, 0.07f * std::sin(a)}, 0.05f, 3, 6, kWhite);
    }
    // The island: rock underneath, grass on top.
    b.Frustum({0, lift - 0.16f, 0}, 0.04f, ir, 0.16f, 9, kStoneDark, kStone);
    b.Cylinder({0, lift, 0}, ir, 0.025f, 9, kGrassDark, kGrass);
    // The grass surface. Whatever stands on the island is placed from this height, not from y = 0.
    float top = lift + 0.025f;
    // Central tower with a dome.
    float cr = ir * 0.3f, ch = d.storeyHeight * static_cast<float>(d.storeys);
    b.Cylinder({0, top, 0.03f}, cr, ch, 10, kIvory, kIvory);
    for (int s = 1; s < d.storeys; ++s)
        b.Cylinder({0, top + d.storeyHeight * static_cast<float>(s), 0.03f}, cr + 0.008f, 0.01f, 10, kGlass, kGlass);
    b.Dome({0, top + ch, 0.03f}, cr * 1.05f, 3, 10, d.roofColor);
    Antenna(b, {0, top + ch + cr, 0.03f}, 0.08f);
    // Smaller towers around it.
    for (int k = 0; k < d.tiers; ++k) {
        float a = kPi * 2 * static_cast<float>(k) / static_cast<float>(d.tiers) + 0.4f;
        Vec3 p{ir * 0.65f * std::cos(a), top, ir * 0.6f * std::sin(a) + 0.02f};
        // Heights run from 0.35 to 0.71 of the central tower, so it stays the tallest. Adding the
        // level shifts the pattern from one level to the next.
        float th = ch * (0.35f + 0.12f * static_cast<float>((k + d.level) % 4));
        float tr = 0.028f + 0.004f * static_cast<float>(k % 3);
        if (k % 2 == 0) {
            // Box is placed by its centre and Cylinder by its foot, hence the extra half height
            // here and not in the other branch.
            b.Box({p.x, top + th * 0.5f, p.z}, {tr * 2, th, tr * 2}, BoxColors::TopSides(kIvory, kGlass));
            b.Pyramid({p.x, top + th, p.z}, tr * 2.2f, tr * 2.2f, 0.05f, d.roofColor);
        } else {
            b.Cylinder(p, tr, th, 8, kCream, kCream);
            b.Cone({p.x, top + th, p.z}, tr * 1.3f, 0.07f, 8, kPlum);
        }
    }
    AddTree(b, {-ir * 0.35f, top, -ir * 0.55f}, 0.1f, false, kLeaf);
    AddTree(b, {ir * 0.2f, top, -ir * 0.65f}, 0.08f, true, kLeafDark);
    if (d.flag) AddFlag(b, {ir * 0.7f, top, -ir * 0.1f}, 0.09f, d.accent);
    // A little waterfall over the front rim.
    b.Box({-ir * 0.55f, top - 0.08f, -ir * 0.6f}, {0.03f, 0.16f, 0.01f}, kWater);
}

}  // namespace

void AddBuilding(MeshBuilder& b, const BuildingDesign& d) {
    switch (d.kind) {
    case BuildingKind::Manor: Manor(b, d); break;
    case BuildingKind::Tower: Tower(b, d); break;
    case BuildingKind::Castle: Castle(b, d); break;
    case BuildingKind::Skyscraper: Skyscraper(b, d); break;
    case BuildingKind::Dome: Dome(b, d); break;
    case BuildingKind::SkyCity: SkyCity(b, d); break;
    // Takes the town kinds. A new kind without a case above would end up here as well.
    default: AddTownBuilding(b, d); break;
    }
}

}  // namespace borough::models
