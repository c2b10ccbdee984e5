#include "scenes/models/PropModels.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "scenes/models/Palette.h"
#include "scenes/models/PropShapes.h"

namespace borough::models {

using namespace palette;

namespace {
constexpr float kPi = 3.14159265358979323846f;
}

void AddPlotTile(MeshBuilder& b) {
    // Pavers first, then the kerb slab (its top under them then fails the depth test),
    // a corner post each.
    float kerbTop = kTileTop - 0.012f;
    const int n = 4;
    float inner = 0.86f, cell = inner / n, gap = 0.012f;
    for (int i = 0; i < n; ++i)
        for (int j = 0; j < n; ++j) {
            float x = -inner * 0.5f + cell * (static_cast<float>(i) + 0.5f);
            float z = -inner * 0.5f + cell * (static_cast<float>(j) + 0.5f);
            Color c = (i + j) % 2 == 0 ? kPaverA : kPaverB;
            // Only the paver's top: its sides are a hair tall and never seen.
            float h = (cell - gap) * 0.5f, y = kerbTop + 0.004f;
            b.Quad({x - h, y, z - h}, {x - h, y, z + h}, {x + h, y, z + h}, {x + h, y, z - h}, c);
        }
    b.BevelBox({0, (kTileBottom + kerbTop) * 0.5f, 0}, {1.0f, kerbTop - kTileBottom, 1.0f}, 0.03f, kKerb, Lighten(kKerb, 0.2f));
    for (float sx : {-1.0f, 1.0f})
        for (float sz : {-1.0f, 1.0f}) b.Box({sx * 0.465f, kerbTop + 0.01f, sz * 0.465f}, {0.032f, 0.02f, 0.032f}, BoxColors::TopSides(Lighten(kTeal, 0.2f), kTeal), false);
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
    const float pad = 0.25f, binH = 4.0f;
    if (lid) {
        b.Frustum({0, pad + binH, 0}, 2.05f, 1.8f, 0.35f, 12, kLeaf, Lighten(kLeaf, 0.2f));
        b.Dome({0, pad + binH + 0.35f, 0}, 1.8f, 2, 12, kLeaf);
        b.Box({0, pad + binH + 1.55f, 0}, {1.1f, 0.25f, 0.35f}, kLeafDark);
        return;
    }
    // A round paved corner with a kerb.
    b.Cylinder({0, 0, 0}, 5.4f, pad, 16, kKerb, kConcrete);
    // The big recycling bin in the middle, its mark facing the camera (-z).
    b.Frustum({0, pad, 0}, 1.6f, 1.9f, binH, 12, kTeal, kTealDark);
    for (int k = 0; k < 2; ++k)
        b.Ring({0, pad + 0.9f + 2.0f * static_cast<float>(k), 0}, 1.62f + 0.12f * static_cast<float>(k),
               1.78f + 0.12f * static_cast<float>(k), 0.22f, 12, kTealDark);
    b.Box({0, pad + 2.1f, -1.78f}, {1.5f, 1.5f, 0.1f}, kWhite);
    AddStar(b, {0, pad + 2.1f, -1.86f}, 0.55f, 0.08f, kLeaf);
    // Two small bins for paper and glass at its sides.
    const Color bins[2] = {Color::Rgb(0x5aa9e6), kHoney};
    for (int k = 0; k < 2; ++k) {
        float x = k == 0 ? -3.4f : 3.4f;
        b.BevelBox({x, pad + 1.3f, 0.4f}, {1.9f, 2.6f, 1.9f}, 0.12f, bins[k], bins[k]);
        b.BevelBox({x, pad + 2.75f, 0.4f}, {2.1f, 0.3f, 2.1f}, 0.08f, Darken(bins[k], 0.2f), Darken(bins[k], 0.15f));
        b.Box({x, pad + 1.5f, -0.56f}, {1.1f, 0.25f, 0.05f}, kWhite);
    }
    // A sign on a post behind the bins.
    b.Cylinder({0, pad, 2.7f}, 0.16f, 7.0f, 6, kStoneDark, kStoneDark);
    b.BevelBox({0, pad + 7.4f, 2.7f}, {3.4f, 2.2f, 0.25f}, 0.1f, kLeafDark, kLeafDark);
    AddStar(b, {0, pad + 7.4f, 2.55f}, 0.7f, 0.08f, kWhite);
    // Flowers around the corner's back.
    for (int k = 0; k < 5; ++k) {
        float a = 3.14159265f * (0.15f + 0.175f * static_cast<float>(k));
        Vec3 p{4.5f * std::cos(a), pad + 0.35f, 4.5f * std::sin(a)};
        b.Sphere(p, 0.5f, 2, 6, kLeafDark);
        b.Sphere(p + Vec3{0, 0.35f, 0}, 0.28f, 2, 5, k % 2 == 0 ? kRose : kHoney);
    }
}

void AddPlotLot(MeshBuilder& b) {
    // Flat frames around the tile's foot, on the ground: paving, then a kerb line.
    auto frame = [&](float a, float c, float y, Color col) {
        b.Quad({-c, y, a}, {-c, y, c}, {c, y, c}, {c, y, a}, col);
        b.Quad({-c, y, -c}, {-c, y, -a}, {c, y, -a}, {c, y, -c}, col);
        b.Quad({-c, y, -a}, {-c, y, a}, {-a, y, a}, {-a, y, -a}, col);
        b.Quad({a, y, -a}, {a, y, a}, {c, y, a}, {c, y, -a}, col);
    };
    const float y = kTileBottom + 0.0075f, outer = kPlotLotHalf, kerb = 0.035f;
    frame(0.49f, outer - kerb, y, kPavement);
    frame(outer - kerb, outer, y + 0.002f, kKerb);
}

void AddBadgePlate(MeshBuilder& b) {
    b.Push();
    b.RotateX(-90);
    b.Cylinder({0, 0, 0}, 0.1f, 0.018f, 14, kTeal, kTeal);
    b.Cylinder({0, -0.004f, 0}, 0.115f, 0.014f, 14, kWhite, kWhite);
    b.Pop();
}

BadgeShape BadgeShapeForLevel(int level) {
    const int band = std::clamp((std::max(level, 1) - 1) / kLevelsPerBadgeBand, 0, static_cast<int>(BadgeShape::Star));
    return static_cast<BadgeShape>(band);
}

void AddBadgeShape(MeshBuilder& b, BadgeShape shape) {
    const Color ink = Color::Rgb(0x1d1430), rim = kWhite;
    // The outline of the shape, counter-clockwise seen from the front (-z).
    std::vector<Vec3> pts;
    auto regular = [&](int corners, float radius, float turnDeg) {
        for (int k = 0; k < corners; ++k) {
            const float a = (turnDeg + 360.0f * static_cast<float>(k) / static_cast<float>(corners)) * 3.14159265f / 180.0f;
            pts.push_back({radius * std::cos(a), radius * std::sin(a), 0});
        }
    };
    switch (shape) {
        case BadgeShape::Circle: regular(24, 0.148f, 0); break;
        case BadgeShape::Square: regular(4, 0.2f, 45); break;
        case BadgeShape::Diamond: regular(4, 0.19f, 90); break;
        case BadgeShape::Hexagon: regular(6, 0.168f, 0); break;
        case BadgeShape::Star:
            for (int k = 0; k < 10; ++k) {
                const float r = k % 2 == 0 ? 0.215f : 0.13f;
                const float a = (90.0f + 36.0f * static_cast<float>(k)) * 3.14159265f / 180.0f;
                pts.push_back({r * std::cos(a), r * std::sin(a), 0});
            }
            break;
    }
    // Two layers behind the plate: a thin light rim and the dark shape inside it, each a fan
    // about the centre (the star is not convex), drawn from both sides.
    auto layer = [&](float grow, float z, Color c) {
        const Vec3 centre{0, 0, z};
        for (size_t k = 0; k < pts.size(); ++k) {
            const Vec3 p = pts[k] * grow, q = pts[(k + 1) % pts.size()] * grow;
            const Vec3 a{p.x, p.y, z}, d{q.x, q.y, z};
            b.Triangle(centre, a, d, c);
            b.Triangle(centre, d, a, c);
        }
    };
    layer(1.0f, 0.012f, ink);
    layer(1.12f, 0.016f, rim);
}

void AddHighlightOutline(MeshBuilder& b) {
    // The frame's bars, wider and a hair lower, in a dark ink: a dark edge on both sides of
    // each bright bar, and dark corner posts.
    const float y = kTileTop + 0.008f, t = 0.1f, s = 1.04f, h = 0.02f;
    const Color ink = Color::Rgb(0x1d1430);
    b.Box({0, y, -s * 0.5f}, {s + t, h, t}, ink);
    b.Box({0, y, s * 0.5f}, {s + t, h, t}, ink);
    b.Box({-s * 0.5f, y, 0}, {t, h, s - t}, ink);
    b.Box({s * 0.5f, y, 0}, {t, h, s - t}, ink);
}

}  // namespace borough::models
