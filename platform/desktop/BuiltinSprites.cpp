// The interface images the game uses that are drawn by our code: a tiny anti-aliased
// canvas of circles, polygons and rings, painted at start-up into the sprite atlas.
#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

#include "engine/Math.h"
#include "platform/desktop/SpriteRegistry.h"

namespace desk {

namespace {

// Starts fully transparent. Pixels lie row by row from the top, four floats each, so y grows
// downwards in the pictures below. Each Fill paints over what is there, which makes the order of
// calls the stacking order.
struct Canvas {
    int w, h;
    std::vector<float> px;  // straight RGBA floats
    Canvas(int w_, int h_) : w(w_), h(h_), px(static_cast<size_t>(w_ * h_ * 4), 0.0f) {}

    // Paints `c` where the signed distance `sd` (pixels, negative inside) covers a pixel.
    void Fill(const std::function<float(float, float)>& sd, eng::Color c) {
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                // Sampled at the pixel's centre, with the edge softened over one pixel: a distance
                // of -0.5 or less covers it fully, 0 covers half, 0.25 a quarter, and 0.5 or more
                // nothing.
                float cov = std::clamp(0.5f - sd(x + 0.5f, y + 0.5f), 0.0f, 1.0f) * c.a;
                if (cov <= 0) continue;
                float* p = &px[static_cast<size_t>((y * w + x) * 4)];
                // Source-over blending with straight alpha. The colour sum is weighted by alpha,
                // so it is divided by the new alpha again: half coverage of white over opaque
                // black gives alpha 1 and grey 0.5.
                float outA = cov + p[3] * (1 - cov);
                for (int k = 0; k < 3; ++k) {
                    float src = k == 0 ? c.r : k == 1 ? c.g : c.b;
                    p[k] = outA > 0 ? (src * cov + p[k] * p[3] * (1 - cov)) / outA : 0;
                }
                // Alpha is stored last because the colour loop above still needs the old value.
                p[3] = outA;
            }
    }
    std::vector<uint8_t> Bytes() const {
        std::vector<uint8_t> out(px.size());
        // Clamped before rounding, so that a value outside 0 to 1 cannot wrap in the byte; 0.62
        // becomes 158.
        for (size_t i = 0; i < px.size(); ++i) out[i] = static_cast<uint8_t>(std::lround(std::clamp(px[i], 0.0f, 1.0f) * 255));
        return out;
    }
};

float Circle(float x, float y, float cx, float cy, float r) { return std::hypot(x - cx, y - cy) - r; }

// Signed distance to a convex polygon, either winding (approximate outside the corners,
// exact enough for anti-aliasing).
float Polygon(float x, float y, const std::vector<eng::Vec2>& pts) {
    // Twice the signed area. Its sign tells the winding, and `side` then flips the edge normals so
    // that they point outwards for either order of points.
    float area = 0;
    for (size_t i = 0; i < pts.size(); ++i) {
        eng::Vec2 a = pts[i], b = pts[(i + 1) % pts.size()];
        area += a.x * b.y - b.x * a.y;
    }
    const float side = area > 0 ? 1.0f : -1.0f;
    float d = -1e9f;
    for (size_t i = 0; i < pts.size(); ++i) {
        eng::Vec2 a = pts[i], b = pts[(i + 1) % pts.size()];
        eng::Vec2 e = b - a;
        float len = e.Length();
        // A repeated point has no direction and would divide by zero. With no usable edge at all,
        // d stays at -1e9, which Fill takes as inside everywhere.
        if (len <= 0) continue;
        float nx = side * e.y / len, ny = -side * e.x / len;
        // Each edge gives the distance to its line, positive on the outer side. The greatest is
        // negative only when the point is inside all edges, which describes the shape only if it
        // is convex.
        d = std::max(d, (x - a.x) * nx + (y - a.y) * ny);
    }
    return d;
}

// Ten points, 36 degrees apart, starting straight up (y grows downwards): even indices are tips on
// the outer radius, odd ones inner corners. Star depends on this order.
std::vector<eng::Vec2> StarPoints(float cx, float cy, float outer, float inner) {
    std::vector<eng::Vec2> p;
    for (int i = 0; i < 10; ++i) {
        float a = -3.14159265f / 2 + i * 3.14159265f / 5;
        float r = i % 2 ? inner : outer;
        p.push_back({cx + r * std::cos(a), cy + r * std::sin(a)});
    }
    return p;
}

// A star is not convex: the union of five triangles (tip + two inner corners) and the centre.
float Star(float x, float y, float cx, float cy, float outer, float inner) {
    auto p = StarPoints(cx, cy, outer, inner);
    std::vector<eng::Vec2> core;
    for (int i = 1; i < 10; i += 2) core.push_back(p[static_cast<size_t>(i)]);
    float d = Polygon(x, y, core);
    // The minimum of distances is the union of the shapes. Tip i is joined to points i - 1 and i +
    // 1; (i + 9) % 10 gives tip 0 the inner corner 9.
    for (int i = 0; i < 10; i += 2)
        d = std::min(d, Polygon(x, y, {p[static_cast<size_t>((i + 9) % 10)], p[static_cast<size_t>(i)],
                                        p[static_cast<size_t>(i + 1)]}));
    return d;
}

// Icons are drawn in light greys so that the Image colour gives them their hue.
eng::Color Grey(float v, float a = 1) { return {v, v, v, a}; }

std::vector<uint8_t> Coin(int s) {
    Canvas c(s, s);
    float m = s / 2.0f;
    // The same disc 2 pixels lower and darker; the face painted next leaves just a crescent of it
    // showing along the bottom.
    c.Fill([&](float x, float y) { return Circle(x, y, m, m + 2, m - 3); }, Grey(0.62f));
    c.Fill([&](float x, float y) { return Circle(x, y, m, m, m - 3); }, Grey(1));
    c.Fill([&](float x, float y) { return std::abs(Circle(x, y, m, m, m * 0.68f)) - s * 0.035f; }, Grey(0.8f));
    c.Fill([&](float x, float y) { return Star(x, y, m, m, m * 0.42f, m * 0.18f); }, Grey(0.84f));
    return c.Bytes();
}

std::vector<uint8_t> CoinStack(int s) {
    Canvas c(s, s);
    float m = s / 2.0f;
    for (int i = 0; i < 3; ++i) {
        // From the bottom coin to the top one, so that each covers part of the one before: at size
        // 96 the centres are at about 74.9, 55.7 and 36.5.
        float cy = s * (0.78f - 0.2f * static_cast<float>(i));
        // The ellipse equation is 0 on the outline but is not in pixels; the factor m * 0.3 brings
        // it roughly to that scale, which Fill's one-pixel edge needs.
        auto ellipse = [&](float x, float y, float ry) { return (std::hypot((x - m) / (m * 0.8f), (y - cy) / ry) - 1) * m * 0.3f; };
        c.Fill([&](float x, float y) { return std::min(ellipse(x, y + s * 0.06f, s * 0.16f), std::max(std::abs(x - m) - m * 0.8f, std::abs(y - cy - s * 0.03f) - s * 0.03f)); }, Grey(0.68f));
        c.Fill([&](float x, float y) { return ellipse(x, y, s * 0.16f); }, Grey(1));
        c.Fill([&](float x, float y) { return std::abs(ellipse(x, y, s * 0.1f)) - 1.2f; }, Grey(0.82f));
    }
    return c.Bytes();
}

std::vector<uint8_t> Diamond(int s) {
    Canvas c(s, s);
    float m = s / 2.0f;
    std::vector<eng::Vec2> gem = {{m * 0.45f, m * 0.35f}, {m * 1.55f, m * 0.35f}, {s - 4.0f, m * 0.8f}, {m, s - 4.0f}, {4.0f, m * 0.8f}};
    c.Fill([&](float x, float y) { return Polygon(x, y, gem); }, Grey(0.8f));
    std::vector<eng::Vec2> top = {{m * 0.45f, m * 0.35f}, {m * 1.55f, m * 0.35f}, {s - 4.0f, m * 0.8f}, {4.0f, m * 0.8f}};
    c.Fill([&](float x, float y) { return Polygon(x, y, top); }, Grey(1));
    std::vector<eng::Vec2> facet = {{m * 0.75f, m * 0.8f}, {m * 1.25f, m * 0.8f}, {m, s - 8.0f}};
    c.Fill([&](float x, float y) { return Polygon(x, y, facet); }, Grey(0.92f));
    return c.Bytes();
}

std::vector<uint8_t> Medal(int s, unsigned face, unsigned rim) {
    Canvas c(s, s);
    float m = s / 2.0f;
    std::vector<eng::Vec2> left = {{m * 0.55f, 0}, {m * 0.95f, 0}, {m * 1.05f, m}, {m * 0.7f, m}};
    std::vector<eng::Vec2> right = {{m * 1.05f, 0}, {m * 1.45f, 0}, {m * 1.3f, m}, {m * 0.95f, m}};
    // The two ribbons go first: they end at m, while the disc starts at 0.55 m and hides their
    // lower ends. Unlike the grey icons, a medal carries its own colours.
    c.Fill([&](float x, float y) { return Polygon(x, y, left); }, eng::Color::Rgb(0xe2463f));
    c.Fill([&](float x, float y) { return Polygon(x, y, right); }, eng::Color::Rgb(0x3a7be0));
    c.Fill([&](float x, float y) { return Circle(x, y, m, m * 1.25f, m * 0.7f); }, eng::Color::Rgb(rim));
    c.Fill([&](float x, float y) { return Circle(x, y, m, m * 1.25f, m * 0.56f); }, eng::Color::Rgb(face));
    c.Fill([&](float x, float y) { return Star(x, y, m, m * 1.25f, m * 0.36f, m * 0.15f); }, eng::Color::Rgb(rim));
    return c.Bytes();
}

std::vector<uint8_t> StarImage(int s) {
    Canvas c(s, s);
    float m = s / 2.0f;
    c.Fill([&](float x, float y) { return Star(x, y, m, m + 2, m - 3, m * 0.45f); }, Grey(0.7f));
    c.Fill([&](float x, float y) { return Star(x, y, m, m, m - 4, m * 0.42f); }, Grey(1));
    return c.Bytes();
}

std::vector<uint8_t> Sparkle(int s) {
    Canvas c(s, s);
    float m = s / 2.0f;
    c.Fill([&](float x, float y) {
        // Both offsets are scaled by m. On an axis the edge lies at 1, the border of the image,
        // but on the diagonal already at 0.25, since two roots of 0.5 make 1; so the sides curve
        // inwards between the tips.
        float dx = std::abs(x - m) / m, dy = std::abs(y - m) / m;
        return (std::sqrt(dx) + std::sqrt(dy) - 1.0f) * m * 0.5f;  // a four-pointed star
    }, Grey(1));
    return c.Bytes();
}

std::vector<uint8_t> Disc(int s) {
    Canvas c(s, s);
    float m = s / 2.0f;
    c.Fill([&](float x, float y) { return Circle(x, y, m, m, m - 1); }, Grey(1));
    return c.Bytes();
}

std::vector<uint8_t> Glow(int s, float power) {
    Canvas c(s, s);
    float m = s / 2.0f;
    for (int y = 0; y < s; ++y)
        for (int x = 0; x < s; ++x) {
            float d = std::hypot(x + 0.5f - m, y + 0.5f - m) / m;
            float a = std::clamp(1 - d, 0.0f, 1.0f);
            float* p = &c.px[static_cast<size_t>((y * s + x) * 4)];
            p[0] = p[1] = p[2] = 1;
            // Alpha falls from the centre to 0 at distance m, and the power shapes the fall:
            // halfway out, 1.6 leaves about 0.33 and 0.8 about 0.57.
            p[3] = std::pow(a, power);
        }
    return c.Bytes();
}

float BoxSd(float x, float y, float x0, float y0, float x1, float y1) {
    return std::max(std::max(x0 - x, x - x1), std::max(y0 - y, y - y1));
}

std::vector<uint8_t> Gift(int s) {
    Canvas c(s, s);
    float m = s / 2.0f;
    c.Fill([&](float x, float y) { return BoxSd(x, y, s * 0.12f, s * 0.42f, s * 0.88f, s * 0.92f); }, Grey(0.88f));
    c.Fill([&](float x, float y) { return BoxSd(x, y, s * 0.06f, s * 0.3f, s * 0.94f, s * 0.46f); }, Grey(1));
    c.Fill([&](float x, float y) { return BoxSd(x, y, m - s * 0.07f, s * 0.3f, m + s * 0.07f, s * 0.92f); }, Grey(0.7f));
    c.Fill([&](float x, float y) { return std::abs(Circle(x, y, m - s * 0.13f, s * 0.2f, s * 0.1f)) - s * 0.035f; }, Grey(0.7f));
    c.Fill([&](float x, float y) { return std::abs(Circle(x, y, m + s * 0.13f, s * 0.2f, s * 0.1f)) - s * 0.035f; }, Grey(0.7f));
    return c.Bytes();
}

std::vector<uint8_t> Trophy(int s) {
    Canvas c(s, s);
    float m = s / 2.0f;
    c.Fill([&](float x, float y) { return std::abs(Circle(x, y, m - s * 0.3f, s * 0.32f, s * 0.12f)) - s * 0.035f; }, Grey(0.75f));
    c.Fill([&](float x, float y) { return std::abs(Circle(x, y, m + s * 0.3f, s * 0.32f, s * 0.12f)) - s * 0.035f; }, Grey(0.75f));
    // max() of two distances keeps what lies in both: the disc, cut flat above 0.14 s. The cup is
    // painted after the handles and hides their inner parts.
    c.Fill([&](float x, float y) { return std::max(Circle(x, y, m, s * 0.2f, s * 0.32f), s * 0.14f - y); }, Grey(1));
    c.Fill([&](float x, float y) { return BoxSd(x, y, m - s * 0.06f, s * 0.5f, m + s * 0.06f, s * 0.75f); }, Grey(0.85f));
    c.Fill([&](float x, float y) { return BoxSd(x, y, m - s * 0.24f, s * 0.75f, m + s * 0.24f, s * 0.88f); }, Grey(0.9f));
    return c.Bytes();
}

std::vector<uint8_t> Person(int s, bool face) {
    Canvas c(s, s);
    float m = s / 2.0f;
    if (face) {
        c.Fill([&](float x, float y) { return Circle(x, y, m, m, m - 2); }, Grey(1));
        c.Fill([&](float x, float y) { return Circle(x, y, m - s * 0.15f, m - s * 0.06f, s * 0.05f); }, Grey(0.3f));
        c.Fill([&](float x, float y) { return Circle(x, y, m + s * 0.15f, m - s * 0.06f, s * 0.05f); }, Grey(0.3f));
        c.Fill([&](float x, float y) { return std::max(std::abs(Circle(x, y, m, m + s * 0.05f, s * 0.2f)) - s * 0.025f, m + s * 0.1f - y); }, Grey(0.35f));
    } else {
        c.Fill([&](float x, float y) { return Circle(x, y, m, s * 0.3f, s * 0.18f); }, Grey(1));
        c.Fill([&](float x, float y) { return std::max(Circle(x, y, m, s * 0.95f, s * 0.38f), y - s * 0.95f); }, Grey(1));
    }
    return c.Bytes();
}

std::vector<uint8_t> Recycle(int s) {
    Canvas c(s, s);
    float m = s / 2.0f;
    for (int k = 0; k < 3; ++k) {
        float a0 = static_cast<float>(k) * 2.0944f;
        c.Fill([&](float x, float y) {
            float a = std::atan2(y - m, x - m) - a0;
            // atan2 less a0 can be as low as about -7.3, and fmod keeps the sign of its input;
            // adding two full turns first makes the result run from 0 to one turn.
            a = std::fmod(a + 12.566f, 6.2832f);
            float ring = std::abs(Circle(x, y, m, m, s * 0.32f)) - s * 0.07f;
            // Within 1.6 radians the -s never wins, so the ring decides; beyond, +s is far outside
            // and nothing is painted. The rest of the third of a turn holds the arrow head and a
            // gap.
            return std::max(ring, (a < 1.6f ? -1.0f : 1.0f) * s);
        }, Grey(1));
        float ah = a0 + 1.6f;
        // The head points along the ring, 0.25 radians past the band's end. Its base, from 0.2 s
        // to 0.44 s, is wider than the band, which covers 0.25 s to 0.39 s.
        eng::Vec2 tip{m + std::cos(ah + 0.25f) * s * 0.32f, m + std::sin(ah + 0.25f) * s * 0.32f};
        eng::Vec2 in{m + std::cos(ah) * s * 0.2f, m + std::sin(ah) * s * 0.2f};
        eng::Vec2 out{m + std::cos(ah) * s * 0.44f, m + std::sin(ah) * s * 0.44f};
        c.Fill([&](float x, float y) { return Polygon(x, y, {in, out, tip}); }, Grey(1));
    }
    return c.Bytes();
}

std::vector<uint8_t> Lock(int s) {
    Canvas c(s, s);
    float m = s / 2.0f;
    // The ring is cut at 0.45 s and the body begins at 0.42 s; painted afterwards, the body covers
    // the cut ends.
    c.Fill([&](float x, float y) { return std::max(std::abs(Circle(x, y, m, s * 0.42f, s * 0.2f)) - s * 0.06f, y - s * 0.45f); },
           Grey(0.75f));
    c.Fill([&](float x, float y) { return BoxSd(x, y, m - s * 0.3f, s * 0.42f, m + s * 0.3f, s * 0.9f); }, Grey(1));
    c.Fill([&](float x, float y) { return Circle(x, y, m, s * 0.64f, s * 0.07f); }, Grey(0.5f));
    return c.Bytes();
}

}  // namespace

// Draws each picture once and files it under all its names; the returned list holds only names of
// pictures the registry accepted.
std::vector<std::string> RegisterBuiltinSprites(SpriteRegistry& r) {
    struct Item {
        std::vector<const char*> names;
        std::vector<uint8_t> pixels;
    };
    const int s = 96;
    std::vector<Item> items;
    items.push_back({{"Sprites/UI/Coin", "Sprites/UI/coin", "Sprites/UI/PathCoin", "Sprites/FX/GoldRain"}, Coin(s)});
    items.push_back({{"Sprites/UI/CoinStack"}, CoinStack(s)});
    items.push_back({{"Sprites/UI/Diamond"}, Diamond(s)});
    items.push_back({{"Sprites/UI/Star", "Sprites/UI/BadgeStar"}, StarImage(s)});
    items.push_back({{"Sprites/FX/Sparkle"}, Sparkle(s)});
    items.push_back({{"Sprites/UI/Circle"}, Disc(s)});
    items.push_back({{"Sprites/UI/Flash", "Sprites/UI/Glow"}, Glow(s, 1.6f)});
    items.push_back({{"Sprites/FX/Smoke"}, Glow(s, 0.8f)});
    items.push_back({{"Sprites/UI/RewardIcon", "Sprites/UI/Gift"}, Gift(s)});
    items.push_back({{"Sprites/UI/Trophy"}, Trophy(s)});
    items.push_back({{"Sprites/UI/PlayerHead"}, Person(s, true)});
    items.push_back({{"Sprites/UI/Citizen"}, Person(s, false)});
    items.push_back({{"Sprites/UI/Recycle"}, Recycle(s)});
    items.push_back({{"Sprites/UI/Lock"}, Lock(s)});
    items.push_back({{"Sprites/medal1"}, Medal(s, 0xffd23f, 0xd99a14)});
    items.push_back({{"Sprites/medal2"}, Medal(s, 0xe3e8ee, 0xa3adb8)});
    items.push_back({{"Sprites/medal3"}, Medal(s, 0xf0a56b, 0xb8652c)});
    std::vector<std::string> names;
    for (auto& it : items) {
        // When the pixels are refused, the aliases are left out too, since they have no region to
        // share.
        if (!r.RegisterPixels(it.names[0], s, s, it.pixels)) continue;
        const SpriteRegion region = *r.Find(it.names[0]);  // a copy: Register may move entries
        for (const char* n : it.names) {
            if (n != it.names[0]) r.Register(n, region);
            names.push_back(n);
        }
    }
    return names;
}

}  // namespace desk
