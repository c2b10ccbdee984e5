#include "scenes/models/PropModels.h"

#include <cmath>

#include "scenes/models/Palette.h"
#include "scenes/models/PropShapes.h"

namespace borough::models {

using namespace palette;

namespace {
constexpr float kPi = 3.14159265358979323846f;
}

void AddPlotTile(MeshBuilder& b) {
    // Kerb slab, then a 4 x 4 checker of pavers with thin joints, a tuft of grass per corner.
    float kerbTop = kTileTop - 0.012f;
    b.BevelBox({0, (kTileBottom + kerbTop) * 0.5f, 0}, {1.0f, kerbTop - kTileBottom, 1.0f}, 0.03f, kKerb, Lighten(kKerb, 0.2f));
    const int n = 4;
    float inner = 0.86f, cell = inner / n, gap = 0.012f;
    for (int i = 0; i < n; ++i)
        for (int j = 0; j < n; ++j) {
            float x = -inner * 0.5f + cell * (static_cast<float>(i) + 0.5f);
            float z = -inner * 0.5f + cell * (static_cast<float>(j) + 0.5f);
            Color c = (i + j) % 2 == 0 ? kPaverA : kPaverB;
            b.Box({x, kerbTop + 0.006f, z}, {cell - gap, 0.012f, cell - gap}, BoxColors::TopSides(c, Darken(c, 0.1f)), false);
        }
    for (float sx : {-1.0f, 1.0f})
        for (float sz : {-1.0f, 1.0f}) b.Cylinder({sx * 0.465f, kerbTop, sz * 0.465f}, 0.018f, 0.02f, 6, kTeal, Lighten(kTeal, 0.2f));
}

void AddHighlightFrame(MeshBuilder& b) {
    float y = kTileTop + 0.012f, t = 0.05f, s = 1.04f, h = 0.024f;
    Color c = Color::Rgb(0xfff27a);
    b.Box({0, y, -s * 0.5f}, {s + t, h, t}, c);
    b.Box({0, y, s * 0.5f}, {s + t, h, t}, c);
    b.Box({-s * 0.5f, y, 0}, {t, h, s - t}, c);
    b.Box({s * 0.5f, y, 0}, {t, h, s - t}, c);
    for (float sx : {-1.0f, 1.0f})
        for (float sz : {-1.0f, 1.0f}) b.Sphere({sx * s * 0.5f, y + 0.02f, sz * s * 0.5f}, 0.04f, 2, 6, kWhite);
}

void AddFlashRing(MeshBuilder& b) {
    b.Ring({0, kTileTop + 0.004f, 0}, 0.36f, 0.48f, 0.01f, 20, Color::Rgb(0xfff6c2));
    b.Ring({0, kTileTop + 0.006f, 0}, 0.18f, 0.24f, 0.01f, 16, kWhite);
}

void AddGiftBox(MeshBuilder& b, bool golden, bool lid) {
    Color paper = golden ? kGold : Color::Rgb(0xf27d8e);
    Color ribbon = golden ? kRed : kWhite;
    Color dots = golden ? kButter : Color::Rgb(0xffd1dc);
    float w = 0.4f, h = 0.3f, lidH = 0.07f, rib = 0.06f;
    if (!lid) {
        b.BevelBox({0, h * 0.5f, 0}, {w, h, w}, 0.012f, paper, paper);
        b.Box({0, h * 0.5f, 0}, {rib, h + 0.002f, w + 0.008f}, ribbon);
        b.Box({0, h * 0.5f, 0}, {w + 0.008f, h + 0.002f, rib}, ribbon);
        // Polka dots on the front and sides.
        for (int k = 0; k < 4; ++k) {
            float x = (k % 2 == 0 ? -1.0f : 1.0f) * w * 0.28f, y = (k < 2 ? 0.3f : 0.7f) * h;
            b.Box({x, y, -w * 0.5f - 0.003f}, {0.04f, 0.04f, 0.006f}, dots);
            b.Box({x, y, w * 0.5f + 0.003f}, {0.04f, 0.04f, 0.006f}, dots);
            b.Box({-w * 0.5f - 0.003f, y, x}, {0.006f, 0.04f, 0.04f}, dots);
            b.Box({w * 0.5f + 0.003f, y, x}, {0.006f, 0.04f, 0.04f}, dots);
        }
        return;
    }
    float y0 = h;
    b.BevelBox({0, y0 + lidH * 0.5f, 0}, {w + 0.04f, lidH, w + 0.04f}, 0.012f, Lighten(paper, 0.1f), Lighten(paper, 0.15f));
    b.Box({0, y0 + lidH * 0.5f, 0}, {rib, lidH + 0.004f, w + 0.048f}, ribbon);
    b.Box({0, y0 + lidH * 0.5f, 0}, {w + 0.048f, lidH + 0.004f, rib}, ribbon);
    // Bow: two tilted loops and a knot.
    float top = y0 + lidH;
    for (float s : {-1.0f, 1.0f}) {
        b.Push();
        b.Translate({s * 0.07f, top + 0.05f, 0});
        b.RotateZ(-s * 35);
        b.Scale({1.3f, 0.9f, 0.45f});
        b.Sphere({0, 0, 0}, 0.06f, 3, 6, ribbon);
        b.Pop();
    }
    b.Sphere({0, top + 0.03f, 0}, 0.035f, 2, 6, Darken(ribbon, 0.1f));
    if (golden) AddStar(b, {0, top + 0.17f, 0}, 0.08f, 0.03f, kButter);
}

void AddBalloon(MeshBuilder& b) {
    // Basket.
    b.Frustum({0, 0, 0}, 0.75f, 0.9f, 0.9f, 8, kWood, kWoodDark);
    b.Ring({0, 0.85f, 0}, 0.8f, 0.98f, 0.12f, 8, kWoodDark);
    // Ropes from the basket rim to the envelope.
    for (int k = 0; k < 4; ++k) {
        float a = kPi * 0.5f * static_cast<float>(k) + kPi * 0.25f;
        Vec3 lo{0.8f * std::cos(a), 0.95f, 0.8f * std::sin(a)}, hi{1.35f * std::cos(a), 3.1f, 1.35f * std::sin(a)};
        Vec3 mid = (lo + hi) * 0.5f;
        Vec3 d = hi - lo;
        b.Push();
        b.Translate(mid);
        b.RotateY(-a / kPi * 180.0f);
        b.RotateZ(std::atan2(d.y, std::sqrt(d.x * d.x + d.z * d.z)) / kPi * 180.0f - 90.0f);
        b.Box({0, 0, 0}, {0.06f, d.Length(), 0.06f}, kWoodDark);
        b.Pop();
    }
    // Burner frame and the envelope: striped, with a skirt.
    b.Box({0, 1.55f, 0}, {0.3f, 0.2f, 0.3f}, kSteel);
    b.Frustum({0, 2.6f, 0}, 0.6f, 1.6f, 1.0f, 12, kRed, kRed);
    b.Push();
    b.Translate({0, 5.1f, 0});
    b.Scale({1, 1.12f, 1});
    b.StripedSphere({0, 0, 0}, 2.6f, 6, 12, kCoral, kButter);
    b.Pop();
    b.Ring({0, 4.6f, 0}, 2.55f, 2.72f, 0.25f, 12, kTeal);
    b.Cylinder({0, 7.95f, 0}, 0.55f, 0.15f, 10, kTeal, kTeal);
}

void AddBurnerFlame(MeshBuilder& b, bool big) {
    float s = big ? 1.0f : 0.6f;
    b.Cone({0, 1.65f, 0}, 0.18f * s, 0.9f * s, 6, kApricot);
    b.Cone({0, 1.65f, 0}, 0.1f * s, 1.2f * s, 6, kButter);
}

void AddTrashBin(MeshBuilder& b, bool lid) {
    if (!lid) {
        b.Frustum({0, 0, 0}, 1.5f, 1.8f, 4.2f, 10, kTeal, kTealDark);
        for (int k = 0; k < 3; ++k) b.Ring({0, 0.8f + 1.3f * static_cast<float>(k), 0}, 1.5f, 1.62f + 0.08f * static_cast<float>(k), 0.2f, 10, kTealDark);
        // Recycling mark on the front: three arrows as a star-like badge.
        // The camera looks from +z: the badge faces it.
        b.Push();
        b.RotateY(180);
        b.Box({0, 2.3f, -1.7f}, {1.3f, 1.3f, 0.1f}, kWhite);
        AddStar(b, {0, 2.3f, -1.78f}, 0.5f, 0.08f, kLeaf);
        b.Pop();
        return;
    }
    b.Frustum({0, 4.2f, 0}, 1.95f, 1.7f, 0.35f, 10, kLeaf, Lighten(kLeaf, 0.2f));
    b.Dome({0, 4.55f, 0}, 1.7f, 2, 10, kLeaf);
    b.Box({0, 5.75f, 0}, {1.1f, 0.22f, 0.3f}, kLeafDark);
}

void AddBadgePlate(MeshBuilder& b) {
    b.Push();
    b.RotateX(-90);
    b.Cylinder({0, 0, 0}, 0.1f, 0.018f, 14, kTeal, kTeal);
    b.Cylinder({0, -0.004f, 0}, 0.115f, 0.014f, 14, kWhite, kWhite);
    b.Pop();
}

}  // namespace borough::models
