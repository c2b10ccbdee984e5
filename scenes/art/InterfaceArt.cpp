// The interface images the game draws by code: circles, polygons and rings on the small
// anti-aliased canvas, painted at start-up into whatever shows them (the window's sprite atlas).
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "engine/Math.h"
#include "engine/art/SdfCanvas.h"
#include "scenes/art/GameArt.h"

namespace borough::art {

namespace {

using Canvas = eng::SdfCanvas;
using eng::sdf::Circle;
using eng::sdf::Length;

// A convex polygon, either winding, ready for signed-distance queries: each edge as a point
// and its outward unit normal, worked out once rather than at every pixel.
class Convex {
public:
    Convex(std::initializer_list<eng::Vec2> pts) : Convex(std::vector<eng::Vec2>(pts)) {}
    // The cross products add up to twice the signed area, whose sign tells the winding; side then
    // turns the normals outward for either one. For the square (0,0), (1,0), (1,1), (0,1) the sum
    // is 2, side is 1, and the first edge gets the normal (0,-1), which points away from the
    // square.
    explicit Convex(const std::vector<eng::Vec2>& pts) {
        float area = 0;
        for (size_t i = 0; i < pts.size(); ++i) {
            eng::Vec2 a = pts[i], b = pts[(i + 1) % pts.size()];
            area += a.x * b.y - b.x * a.y;
        }
        const float side = area > 0 ? 1.0f : -1.0f;
        for (size_t i = 0; i < pts.size(); ++i) {
            eng::Vec2 a = pts[i], b = pts[(i + 1) % pts.size()];
            eng::Vec2 e = b - a;
            float len = e.Length();
            // Two equal neighbouring points make an edge without a direction; skipping it avoids a
            // division by zero.
            if (len <= 0) continue;
            edges_.push_back({a.x, a.y, side * e.y / len, -side * e.x / len});
        }
    }
    /// Negative inside (approximate outside the corners, exact enough for anti-aliasing).
    float Sd(float x, float y) const {
        // The answer is the distance to the edge line the point is furthest beyond. Past a corner
        // that is too small: for the unit square, (2,2) gives 1 instead of 1.41. A shape left
        // without edges gives -1e9 everywhere, so it would count as inside all over.
        float d = -1e9f;
        for (const Edge& e : edges_) d = std::max(d, (x - e.ax) * e.nx + (y - e.ay) * e.ny);
        return d;
    }

private:
    struct Edge {
        float ax, ay, nx, ny;
    };
    std::vector<Edge> edges_;
};

float Polygon(float x, float y, const Convex& shape) { return shape.Sd(x, y); }

// Ten corners in steps of 36 degrees. Rows grow downwards, so the start angle of -90 degrees puts
// the first tip at the top. Even indices are tips and odd ones inner corners, an order StarShape
// depends on.
std::vector<eng::Vec2> StarPoints(float cx, float cy, float outer, float inner) {
    std::vector<eng::Vec2> p;
    for (int i = 0; i < 10; ++i) {
        float a = -3.14159265f / 2 + i * 3.14159265f / 5;
        float r = i % 2 ? inner : outer;
        p.push_back({cx + r * std::cos(a), cy + r * std::sin(a)});
    }
    return p;
}

// A five-pointed star is not convex: the union of five triangles (tip + two inner corners)
// and the centre.
class StarShape {
public:
    StarShape(float cx, float cy, float outer, float inner) {
        const std::vector<eng::Vec2> p = StarPoints(cx, cy, outer, inner);
        std::vector<eng::Vec2> core;
        // The odd points are the five inner corners, which form the convex centre.
        for (size_t i = 1; i < 10; i += 2) core.push_back(p[i]);
        parts_.emplace_back(core);
        // Each tip is joined to the inner corners on either side of it. Adding 9 modulo 10 steps
        // back by one without going negative: tip 0 takes points 9, 0 and 1. i + 1 needs no wrap
        // because i stops at 8.
        for (size_t i = 0; i < 10; i += 2) parts_.push_back(Convex{p[(i + 9) % 10], p[i], p[i + 1]});
    }
    // The smallest distance is the union of the parts. A query tests 20 edges (5 for the centre, 3
    // for each of 5 tips), so build the star once per picture and not once per pixel.
    float Sd(float x, float y) const {
        float d = parts_[0].Sd(x, y);
        for (size_t i = 1; i < parts_.size(); ++i) d = std::min(d, parts_[i].Sd(x, y));
        return d;
    }

private:
    std::vector<Convex> parts_;
};

// Icons are drawn in light greys so that the Image colour gives them their hue.
eng::Color Grey(float v, float a = 1) { return {v, v, v, a}; }

std::vector<uint8_t> Coin(int s) {
    Canvas c(s, s);
    float m = s / 2.0f;
    // The darker disc sits two pixels lower and shows as a lip under the bright one. Its radius of
    // m - 3 keeps the bottom at m + 2 + m - 3 = s - 1, just inside the canvas.
    c.Fill([&](float x, float y) { return Circle(x, y, m, m + 2, m - 3); }, Grey(0.62f));
    c.Fill([&](float x, float y) { return Circle(x, y, m, m, m - 3); }, Grey(1));
    // Taking the absolute distance and subtracting a half width gives a ring: at 96 pixels, a
    // radius of about 32.6 and 3.4 to either side of it.
    c.Fill([&](float x, float y) { return std::abs(Circle(x, y, m, m, m * 0.68f)) - s * 0.035f; }, Grey(0.8f));
    // The star is built in the capture, so its edges are worked out once and then reused for every
    // pixel.
    c.Fill([star = StarShape(m, m, m * 0.42f, m * 0.18f)](float x, float y) { return star.Sd(x, y); }, Grey(0.84f));
    return c.Bytes();
}

std::vector<uint8_t> CoinStack(int s) {
    Canvas c(s, s);
    float m = s / 2.0f;
    for (int i = 0; i < 3; ++i) {
        // Coins are painted from the bottom up, at 0.78, 0.58 and 0.38 of the height, so that each
        // one overlaps the coin beneath it.
        float cy = s * (0.78f - 0.2f * static_cast<float>(i));
        // Length gives 1 on the outline; the factor m * 0.3 turns the rest into rough pixels. Only
        // the zero line is exact, so widths taken from this distance, such as the 1.2 below, are
        // approximate.
        auto ellipse = [&](float x, float y, float ry) { return (Length((x - m) / (m * 0.8f), (y - cy) / ry) - 1) * m * 0.3f; };
        c.Fill([&](float x, float y) { return std::min(ellipse(x, y + s * 0.06f, s * 0.16f), std::max(std::abs(x - m) - m * 0.8f, std::abs(y - cy - s * 0.03f) - s * 0.03f)); }, Grey(0.68f));
        c.Fill([&](float x, float y) { return ellipse(x, y, s * 0.16f); }, Grey(1));
        c.Fill([&](float x, float y) { return std::abs(ellipse(x, y, s * 0.1f)) - 1.2f; }, Grey(0.82f));
    }
    return c.Bytes();
}

std::vector<uint8_t> Diamond(int s) {
    Canvas c(s, s);
    float m = s / 2.0f;
    const Convex gem{{m * 0.45f, m * 0.35f}, {m * 1.55f, m * 0.35f}, {s - 4.0f, m * 0.8f}, {m, s - 4.0f}, {4.0f, m * 0.8f}};
    c.Fill([&](float x, float y) { return Polygon(x, y, gem); }, Grey(0.8f));
    // The upper part repeats four of the gem's corners, so its edges fall exactly on the outline;
    // move a corner in both lists together.
    const Convex top{{m * 0.45f, m * 0.35f}, {m * 1.55f, m * 0.35f}, {s - 4.0f, m * 0.8f}, {4.0f, m * 0.8f}};
    c.Fill([&](float x, float y) { return Polygon(x, y, top); }, Grey(1));
    const Convex facet{{m * 0.75f, m * 0.8f}, {m * 1.25f, m * 0.8f}, {m, s - 8.0f}};
    c.Fill([&](float x, float y) { return Polygon(x, y, facet); }, Grey(0.92f));
    return c.Bytes();
}

std::vector<uint8_t> Medal(int s, unsigned face, unsigned rim) {
    Canvas c(s, s);
    float m = s / 2.0f;
    // The ribbons end at the middle row, while the disc painted over them starts at 0.55 m, which
    // hides their lower ends.
    const Convex left{{m * 0.55f, 0}, {m * 0.95f, 0}, {m * 1.05f, m}, {m * 0.7f, m}};
    const Convex right{{m * 1.05f, 0}, {m * 1.45f, 0}, {m * 1.3f, m}, {m * 0.95f, m}};
    c.Fill([&](float x, float y) { return Polygon(x, y, left); }, eng::Color::Rgb(0xe2463f));
    c.Fill([&](float x, float y) { return Polygon(x, y, right); }, eng::Color::Rgb(0x3a7be0));
    c.Fill([&](float x, float y) { return Circle(x, y, m, m * 1.25f, m * 0.7f); }, eng::Color::Rgb(rim));
    // The face has a radius of 0.56 m on a rim of 0.7 m, leaving a ring 0.14 m wide, about 6.7
    // pixels at 96.
    c.Fill([&](float x, float y) { return Circle(x, y, m, m * 1.25f, m * 0.56f); }, eng::Color::Rgb(face));
    c.Fill([star = StarShape(m, m * 1.25f, m * 0.36f, m * 0.15f)](float x, float y) { return star.Sd(x, y); }, eng::Color::Rgb(rim));
    return c.Bytes();
}

std::vector<uint8_t> StarImage(int s) {
    Canvas c(s, s);
    float m = s / 2.0f;
    // A slightly larger, darker star two pixels lower leaves an edge showing below the bright one.
    c.Fill([star = StarShape(m, m + 2, m - 3, m * 0.45f)](float x, float y) { return star.Sd(x, y); }, Grey(0.7f));
    c.Fill([star = StarShape(m, m, m - 4, m * 0.42f)](float x, float y) { return star.Sd(x, y); }, Grey(1));
    return c.Bytes();
}

std::vector<uint8_t> Sparkle(int s) {
    Canvas c(s, s);
    float m = s / 2.0f;
    c.Fill([&](float x, float y) {
        float dx = std::abs(x - m) / m, dy = std::abs(y - m) / m;
        // The outline is where the two square roots add up to 1. It reaches the canvas edge on the
        // axes (1 + 0) but only a quarter of the way on the diagonal (0.5 + 0.5), which pulls the
        // sides inwards.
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

// Writes the canvas floats directly, four per pixel, since the fade covers the whole picture and
// has no outline to fill. A higher power gathers the light in the middle: halfway out, 1.6 leaves
// an alpha of about 0.33 and 0.8 leaves about 0.57.
std::vector<uint8_t> Glow(int s, float power) {
    Canvas c(s, s);
    float m = s / 2.0f;
    for (int y = 0; y < s; ++y)
        for (int x = 0; x < s; ++x) {
            float d = Length(x + 0.5f - m, y + 0.5f - m) / m;
            // In the corners d is above 1. Without the clamp, pow would get a negative base with a
            // fractional exponent and return NaN.
            float a = std::clamp(1 - d, 0.0f, 1.0f);
            float* p = &c.px[static_cast<size_t>((y * s + x) * 4)];
            p[0] = p[1] = p[2] = 1;
            p[3] = std::pow(a, power);
        }
    return c.Bytes();
}

// Takes two opposite corners where RoundBox takes a centre and half sizes. x0 must not exceed x1,
// nor y0 exceed y1, or no point counts as inside.
float BoxSd(float x, float y, float x0, float y0, float x1, float y1) {
    return std::max(std::max(x0 - x, x - x1), std::max(y0 - y, y - y1));
}

std::vector<uint8_t> Gift(int s) {
    Canvas c(s, s);
    float m = s / 2.0f;
    // A darker edge all round gives the flat shape some definition when it is shown large.
    const float e = s * 0.025f;
    // The edge is the outline of box, lid and both bows together, grown by e. The fills below
    // repeat the same numbers, so a part that moves there must move here too.
    c.Fill([&](float x, float y) {
        float d = std::min(BoxSd(x, y, s * 0.12f, s * 0.42f, s * 0.88f, s * 0.92f), BoxSd(x, y, s * 0.06f, s * 0.3f, s * 0.94f, s * 0.46f));
        d = std::min(d, std::abs(Circle(x, y, m - s * 0.13f, s * 0.2f, s * 0.1f)) - s * 0.035f);
        d = std::min(d, std::abs(Circle(x, y, m + s * 0.13f, s * 0.2f, s * 0.1f)) - s * 0.035f);
        return d - e;
    }, Grey(0.5f));
    c.Fill([&](float x, float y) { return BoxSd(x, y, s * 0.12f, s * 0.42f, s * 0.88f, s * 0.92f); }, Grey(0.88f));
    c.Fill([&](float x, float y) { return BoxSd(x, y, s * 0.06f, s * 0.3f, s * 0.94f, s * 0.46f); }, Grey(1));
    // The ribbon comes after the box and the lid, so that it runs across both.
    c.Fill([&](float x, float y) { return BoxSd(x, y, m - s * 0.07f, s * 0.3f, m + s * 0.07f, s * 0.92f); }, Grey(0.7f));
    c.Fill([&](float x, float y) { return std::abs(Circle(x, y, m - s * 0.13f, s * 0.2f, s * 0.1f)) - s * 0.035f; }, Grey(0.7f));
    c.Fill([&](float x, float y) { return std::abs(Circle(x, y, m + s * 0.13f, s * 0.2f, s * 0.1f)) - s * 0.035f; }, Grey(0.7f));
    return c.Bytes();
}

std::vector<uint8_t> Trophy(int s) {
    Canvas c(s, s);
    float m = s / 2.0f;
    // Handles go first; the cup then covers their inner halves, so they seem to join it at the
    // sides.
    c.Fill([&](float x, float y) { return std::abs(Circle(x, y, m - s * 0.3f, s * 0.32f, s * 0.12f)) - s * 0.035f; }, Grey(0.75f));
    c.Fill([&](float x, float y) { return std::abs(Circle(x, y, m + s * 0.3f, s * 0.32f, s * 0.12f)) - s * 0.035f; }, Grey(0.75f));
    // s * 0.14 - y cuts off the top of the circle, which leaves a bowl with a flat rim. Its bottom
    // at 0.52 s overlaps the stem, which starts at 0.5 s.
    c.Fill([&](float x, float y) { return std::max(Circle(x, y, m, s * 0.2f, s * 0.32f), s * 0.14f - y); }, Grey(1));
    c.Fill([&](float x, float y) { return BoxSd(x, y, m - s * 0.06f, s * 0.5f, m + s * 0.06f, s * 0.75f); }, Grey(0.85f));
    c.Fill([&](float x, float y) { return BoxSd(x, y, m - s * 0.24f, s * 0.75f, m + s * 0.24f, s * 0.88f); }, Grey(0.9f));
    return c.Bytes();
}

// One painter for two icons: with face set, a head that fills the canvas; without it, a small head
// above shoulders.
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
        // The shoulders are the upper half of a circle whose centre lies on the cut line. They
        // begin at 0.57 s and the head ends at 0.48 s, so a gap keeps the two apart.
        c.Fill([&](float x, float y) { return std::max(Circle(x, y, m, s * 0.95f, s * 0.38f), y - s * 0.95f); }, Grey(1));
    }
    return c.Bytes();
}

std::vector<uint8_t> Recycle(int s) {
    Canvas c(s, s);
    float m = s / 2.0f;
    for (int k = 0; k < 3; ++k) {
        // 2.0944 radians is a third of a turn. The arc takes 1.6 of it and the arrowhead a further
        // 0.25, leaving a gap of about 0.24 before the next arc begins.
        float a0 = static_cast<float>(k) * 2.0944f;
        // An arc of the ring from angle a0 to ah: the ring cut by the two lines through the
        // middle at those angles (a wedge narrower than half a turn).
        const float ah = a0 + 1.6f;
        const eng::Vec2 from{std::cos(a0), std::sin(a0)}, to{std::cos(ah), std::sin(ah)};
        c.Fill([&](float x, float y) {
            const float px = x - m, py = y - m;
            const float ring = std::abs(Circle(x, y, m, m, s * 0.32f)) - s * 0.07f;
            // Both values are cross products, negative on the side to keep. For k = 0 the start
            // direction is (1,0), so pastStart is -py and only points below the centre stay;
            // beforeEnd does the same at the far end.
            const float pastStart = -(from.x * py - from.y * px), beforeEnd = to.x * py - to.y * px;
            return std::max({ring, pastStart, beforeEnd});
        }, Grey(1));
        eng::Vec2 tip{m + std::cos(ah + 0.25f) * s * 0.32f, m + std::sin(ah + 0.25f) * s * 0.32f};
        // The head's base runs from radius 0.2 s to 0.44 s, wider than the band's 0.25 s to 0.39
        // s, and its tip lies on the middle of the band.
        eng::Vec2 in{m + std::cos(ah) * s * 0.2f, m + std::sin(ah) * s * 0.2f};
        eng::Vec2 out{m + std::cos(ah) * s * 0.44f, m + std::sin(ah) * s * 0.44f};
        const Convex head{in, out, tip};
        c.Fill([&](float x, float y) { return Polygon(x, y, head); }, Grey(1));
    }
    return c.Bytes();
}

std::vector<uint8_t> Lock(int s) {
    Canvas c(s, s);
    float m = s / 2.0f;
    // The shackle is cut at 0.45 s, a little below the top of the body at 0.42 s, so the body
    // painted next hides the cut ends.
    c.Fill([&](float x, float y) { return std::max(std::abs(Circle(x, y, m, s * 0.42f, s * 0.2f)) - s * 0.06f, y - s * 0.45f); },
           Grey(0.75f));
    c.Fill([&](float x, float y) { return BoxSd(x, y, m - s * 0.3f, s * 0.42f, m + s * 0.3f, s * 0.9f); }, Grey(1));
    c.Fill([&](float x, float y) { return Circle(x, y, m, s * 0.64f, s * 0.07f); }, Grey(0.5f));
    return c.Bytes();
}

// --- full-colour buttons and badges -----------------------------------------------------------
// These carry their own colours (the layout gives them a white tint): a bright body with a
// darker rim and a soft drop shadow, and an icon outlined in dark plum so it reads on any fill.

eng::Color Hex(unsigned rgb, float a = 1) { return eng::Color::Rgb(rgb, a); }
// t is clamped, so points beyond either end of a gradient keep the end colour instead of running
// past it. Alpha is mixed as well.
eng::Color Mix(eng::Color a, eng::Color b, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

// The distance is taken from the box shrunk by r, and r is then subtracted. With hw = hh = 10 and
// r = 4, the point at the square corner has qx = qy = 4 and gives 5.66 - 4 = 1.66, so it falls
// outside the rounded shape.
float RoundBox(float x, float y, float cx, float cy, float hw, float hh, float r) {
    float qx = std::abs(x - cx) - hw + r, qy = std::abs(y - cy) - hh + r;
    return Length(std::max(qx, 0.0f), std::max(qy, 0.0f)) + std::min(std::max(qx, qy), 0.0f) - r;
}

// A thick line with round ends. t is how far along the line the nearest point lies, clamped to its
// ends: from (0,0) to (10,0) with r = 1, the point (13,0) has t = 1.3, cut to 1, and gives 3 - 1 =
// 2. The small lower bound avoids dividing by zero when both ends meet, which leaves a disc.
float Segment(float x, float y, eng::Vec2 a, eng::Vec2 b, float r) {
    float bx = b.x - a.x, by = b.y - a.y, px = x - a.x, py = y - a.y;
    float t = std::clamp((px * bx + py * by) / std::max(bx * bx + by * by, 1e-6f), 0.0f, 1.0f);
    return Length(px - bx * t, py - by * t) - r;
}

const eng::Color kInk = eng::Color::Rgb(0x2a1d38);  // icon outlines

// Paints an icon part: a soft shadow below, a dark outline `ow` pixels wide, then the fill.
template <class Sd, class Col>
void IconPart(Canvas& c, const Sd& sd, const Col& colorAt, float ow) {
    // The order matters, as the outline covers most of the shadow and the fill covers the inside
    // of the outline. The outline grows outwards, so a part takes up ow more on each side than its
    // own numbers say.
    c.Fill([&](float x, float y) { return sd(x, y - ow * 1.2f) - ow; }, Hex(0x1a1024, 0.35f), ow * 1.5f);
    c.Fill([&](float x, float y) { return sd(x, y) - ow; }, kInk);
    c.FillBy(sd, colorAt);
}
template <class Sd>
void IconPart(Canvas& c, const Sd& sd, eng::Color col, float ow) {
    IconPart(c, sd, [&](float, float) { return col; }, ow);
}
// A vertical gradient between two rows of the canvas.
auto Gradient(eng::Color top, eng::Color bottom, float y0, float y1) {
    // The returned function outlives the arguments, so it copies them. The lower bound of 1 keeps
    // the division valid when both rows are the same.
    return [=](float, float y) { return Mix(top, bottom, (y - y0) / std::max(y1 - y0, 1.0f)); };
}

// The body of a button: round or a rounded square, filling the canvas less a shadow margin.
void ButtonBase(Canvas& c, unsigned top, unsigned bottom, unsigned rim, bool round) {
    const float s = static_cast<float>(c.w), m = s / 2;
    // inset shrinks the shape on all sides and lift moves it up, so that the layers can share one
    // formula and stay aligned.
    auto shape = [&](float x, float y, float inset, float lift) {
        const float half = m - s * 0.05f - inset;
        if (round) return Circle(x, y, m, m - s * 0.02f - lift, half);
        return RoundBox(x, y, m, m - s * 0.02f - lift, half, half, s * 0.22f - inset * 0.5f);
    };
    c.Fill([&](float x, float y) { return shape(x, y - s * 0.04f, 0, 0); }, Hex(0x140a1e, 0.45f), s * 0.05f);
    c.Fill([&](float x, float y) { return shape(x, y, 0, 0); }, Hex(rim));
    // Shrinking and raising the body makes the rim thicker at the bottom: at 128 pixels, inset is
    // 5.76 and lift 3.84, which leaves 1.92 pixels of rim above and 9.6 below.
    const float inset = s * 0.045f, lift = s * 0.03f;
    c.FillBy([&](float x, float y) { return shape(x, y, inset, lift); }, Gradient(Hex(top), Hex(bottom), s * 0.1f, s * 0.85f));
    // A glossy highlight over the upper part.
    c.Fill([&](float x, float y) { return std::max(shape(x, y, inset + s * 0.035f, lift), y - m * 0.78f); }, Grey(1, 0.22f));
}

using Painter = void (*)(Canvas&, float s);

// The base has to come first, because it would paint over the icon. The icon is a plain function
// pointer, so a lambda passed here must not capture anything.
std::vector<uint8_t> IconButton(int px, unsigned top, unsigned bottom, unsigned rim, bool round, Painter icon) {
    Canvas c(px, px);
    ButtonBase(c, top, bottom, rim, round);
    icon(c, static_cast<float>(px));
    return c.Bytes();
}

void PaintBolt(Canvas& c, float s) {
    // The bolt is not convex, so it is made of two convex pieces that overlap between 0.44 s and
    // 0.53 s. Joining them in one distance gives a single outline with no line across the middle.
    const Convex a{{0.55f * s, 0.14f * s}, {0.76f * s, 0.14f * s}, {0.58f * s, 0.47f * s}, {0.30f * s, 0.53f * s}};
    const Convex b{{0.44f * s, 0.44f * s}, {0.73f * s, 0.43f * s}, {0.38f * s, 0.88f * s}};
    auto sd = [&](float x, float y) { return std::min(Polygon(x, y, a), Polygon(x, y, b)); };
    IconPart(c, sd, Gradient(Hex(0xfff7a0), Hex(0xffb21e), 0.14f * s, 0.88f * s), s * 0.035f);
    c.Fill([&](float x, float y) { return std::max(Polygon(x, y, a), x - 0.56f * s); }, Grey(1, 0.35f));
}

void PaintWheel(Canvas& c, float s) {
    const float cx = 0.5f * s, cy = 0.53f * s, r = 0.31f * s;
    IconPart(c, [&](float x, float y) { return Circle(x, y, cx, cy, r); }, Hex(0xffc93c), s * 0.03f);
    static const unsigned seg[8] = {0xff5e5b, 0xfff4dc, 0x4fa3ff, 0xfff4dc, 0x7ee081, 0xfff4dc, 0xb57bff, 0xfff4dc};
    c.FillBy([&](float x, float y) { return Circle(x, y, cx, cy, r * 0.8f); },
             [&](float x, float y) {
                 // atan2 plus half a turn runs from 0 to a full turn, and dividing by an eighth of
                 // a turn gives the segment. A point straight below the centre gives 6. A full
                 // turn gives 8, which the mask brings back to 0 so the table is not read past its
                 // end.
                 float a = std::atan2(y - cy, x - cx) + 3.14159265f;
                 int k = static_cast<int>(a / (3.14159265f / 4)) & 7;
                 return Hex(seg[k]);
             });
    for (int k = 0; k < 8; ++k) {
        // The extra sixteenth of a turn puts each stud in the middle of its segment; at 0.9 r they
        // sit on the rim that the coloured disc of 0.8 r leaves free.
        float a = k * 3.14159265f / 4 + 3.14159265f / 8;
        float bx = cx + std::cos(a) * r * 0.9f, by = cy + std::sin(a) * r * 0.9f;
        c.Fill([&](float x, float y) { return Circle(x, y, bx, by, s * 0.018f); }, Hex(0xfffbe8));
    }
    IconPart(c, [&](float x, float y) { return Circle(x, y, cx, cy, s * 0.065f); }, Hex(0xffc93c), s * 0.025f);
    // The pointer comes last: its tip at 0.29 s reaches over the wheel, whose top is at 0.22 s.
    const Convex pin{{0.42f * s, 0.11f * s}, {0.58f * s, 0.11f * s}, {0.5f * s, 0.29f * s}};
    IconPart(c, [&](float x, float y) { return Polygon(x, y, pin); }, Hex(0xff4d4a), s * 0.03f);
}

void PaintExchange(Canvas& c, float s) {
    auto arrow = [&](float y0, bool right, eng::Color col) {
        const float dir = right ? 1.0f : -1.0f, m = 0.5f * s;
        // dir mirrors the arrow about the middle. At 128 pixels, the right arrow has its tail at
        // 28.2, its base at 74.2 and its tip at 102.4.
        const float tipX = m + dir * 0.30f * s, baseX = m + dir * 0.08f * s, tailX = m - dir * 0.28f * s;
        const Convex head{{baseX, y0 - 0.15f * s}, {tipX, y0}, {baseX, y0 + 0.15f * s}};
        auto sd = [&, head](float x, float y) {
            // For the left arrow the tail lies to the right of the base, so min and max put the
            // two in the order BoxSd needs. The final subtraction makes the shaft slightly
            // thicker.
            float shaft = BoxSd(x, y, std::min(tailX, baseX), y0 - 0.06f * s, std::max(tailX, baseX), y0 + 0.06f * s) - s * 0.01f;
            return std::min(shaft, Polygon(x, y, head));
        };
        IconPart(c, sd, col, s * 0.032f);
        c.Fill([&](float x, float y) { return std::max(sd(x, y), y - (y0 - 0.02f * s)); }, Grey(1, 0.3f));
    };
    arrow(0.36f * s, true, Hex(0xffd23f));
    arrow(0.66f * s, false, Hex(0x8ff0a0));
}

void PaintMayor(Canvas& c, float s) {
    const float m = 0.5f * s;
    // The coat box would reach down to 1.04 s; the cut at 0.86 s gives it a flat lower edge inside
    // the button.
    IconPart(c, [&](float x, float y) { return std::max(RoundBox(x, y, m, 0.84f * s, 0.26f * s, 0.2f * s, 0.14f * s), y - 0.86f * s); },
             Hex(0x3a5fcf), s * 0.03f);
    const Convex shirt{{0.42f * s, 0.64f * s}, {0.58f * s, 0.64f * s}, {m, 0.8f * s}};
    c.Fill([&](float x, float y) { return Polygon(x, y, shirt); }, Hex(0xfff4dc));
    const Convex tie{{0.47f * s, 0.66f * s}, {0.53f * s, 0.66f * s}, {m, 0.79f * s}};
    c.Fill([&](float x, float y) { return Polygon(x, y, tie); }, Hex(0xff4d4a));
    IconPart(c, [&](float x, float y) { return Circle(x, y, m, 0.48f * s, 0.15f * s); }, Hex(0xffd7a8), s * 0.03f);
    c.Fill([&](float x, float y) { return Circle(x, y, m - 0.055f * s, 0.48f * s, 0.018f * s); }, kInk);
    c.Fill([&](float x, float y) { return Circle(x, y, m + 0.055f * s, 0.48f * s, 0.018f * s); }, kInk);
    // The lower part of a thin ring, kept only below 0.53 s, makes the smile.
    c.Fill([&](float x, float y) { return std::max(std::abs(Circle(x, y, m, 0.5f * s, 0.07f * s)) - 0.012f * s, 0.53f * s - y); }, kInk);
    // Top hat.
    auto hat = [&](float x, float y) {
        // Brim and crown are joined before painting, so one outline runs round the whole hat and
        // none between them.
        return std::min(BoxSd(x, y, 0.3f * s, 0.33f * s, 0.7f * s, 0.37f * s), BoxSd(x, y, 0.38f * s, 0.12f * s, 0.62f * s, 0.35f * s));
    };
    IconPart(c, hat, Hex(0x3b3050), s * 0.028f);
    c.Fill([&](float x, float y) { return BoxSd(x, y, 0.38f * s, 0.27f * s, 0.62f * s, 0.32f * s); }, Hex(0xff4d4a));
}

void PaintShop(Canvas& c, float s) {
    auto body = [&](float x, float y) { return BoxSd(x, y, 0.24f * s, 0.4f * s, 0.76f * s, 0.82f * s); };
    IconPart(c, body, Hex(0xfff4dc), s * 0.03f);
    c.Fill([&](float x, float y) { return BoxSd(x, y, 0.42f * s, 0.58f * s, 0.58f * s, 0.82f * s); }, Hex(0xb86b3a));
    c.Fill([&](float x, float y) { return Circle(x, y, 0.545f * s, 0.71f * s, 0.012f * s); }, Hex(0xffd23f));
    // Six stripes across 0.66 s, each 0.11 s wide; the colour and the scallops below both count in
    // this unit.
    const float x0 = 0.17f * s, x1 = 0.83f * s, stripe = (x1 - x0) / 6;
    // Even stripes, counted from the left, are red and odd ones cream.
    auto stripeColor = [&](float x, float) { return (static_cast<int>((x - x0) / stripe) & 1) ? Hex(0xfff4dc) : Hex(0xff4d4a); };
    auto awning = [&](float x, float y) {
        float d = BoxSd(x, y, x0, 0.2f * s, x1, 0.42f * s);
        // A circle as wide as a stripe sits at the lower edge of each one, so its lower half hangs
        // down as a scallop in that stripe's colour.
        for (int k = 0; k < 6; ++k) d = std::min(d, Circle(x, y, x0 + stripe * (k + 0.5f), 0.42f * s, stripe * 0.5f));
        return d;
    };
    IconPart(c, awning, stripeColor, s * 0.03f);
    c.Fill([&](float x, float y) { return std::max(awning(x, y), y - 0.27f * s); }, Grey(1, 0.3f));
}

void PaintQuests(Canvas& c, float s) {
    const float m = 0.5f * s;
    IconPart(c, [&](float x, float y) { return RoundBox(x, y, m, 0.55f * s, 0.25f * s, 0.31f * s, 0.05f * s); }, Hex(0xc9853d), s * 0.03f);
    c.Fill([&](float x, float y) { return RoundBox(x, y, m, 0.57f * s, 0.2f * s, 0.25f * s, 0.03f * s); }, Hex(0xfffaf0));
    IconPart(c, [&](float x, float y) { return RoundBox(x, y, m, 0.25f * s, 0.11f * s, 0.05f * s, 0.03f * s); }, Hex(0xb9c2d3), s * 0.025f);
    // Three rows at 0.43, 0.56 and 0.69 of the height: the first two get a tick, the last an empty
    // box.
    for (int k = 0; k < 3; ++k) {
        const float y0 = (0.43f + 0.13f * k) * s;
        c.Fill([&](float x, float y) { return RoundBox(x, y, 0.57f * s, y0, 0.1f * s, 0.017f * s, 0.017f * s); }, Hex(0xb9a88f));
        if (k < 2) {
            eng::Vec2 a{0.33f * s, y0}, b{0.37f * s, y0 + 0.04f * s}, e{0.44f * s, y0 - 0.05f * s};
            // The two strokes share the point b, where their round ends join without a notch.
            c.Fill([&](float x, float y) { return std::min(Segment(x, y, a, b, 0.022f * s), Segment(x, y, b, e, 0.022f * s)); }, Hex(0x36b04a));
        } else {
            c.Fill([&](float x, float y) { return std::abs(RoundBox(x, y, 0.38f * s, y0, 0.035f * s, 0.035f * s, 0.01f * s)) - 0.01f * s; },
                   Hex(0x9a8a72));
        }
    }
}

void PaintSkills(Canvas& c, float s) {
    // The star is set left of the middle to leave room for the arrow, which is painted after it
    // and overlaps its right side.
    IconPart(c, [star = StarShape(0.44f * s, 0.5f * s, 0.3f * s, 0.14f * s)](float x, float y) { return star.Sd(x, y); },
             Gradient(Hex(0xfff7a0), Hex(0xffae1e), 0.2f * s, 0.8f * s), s * 0.032f);
    const Convex head{{0.55f * s, 0.6f * s}, {0.71f * s, 0.43f * s}, {0.87f * s, 0.6f * s}};
    // The shaft starts at 0.58 s, just above the base of the head at 0.6 s, so no gap shows
    // between them.
    auto arrow = [&](float x, float y) { return std::min(Polygon(x, y, head), BoxSd(x, y, 0.655f * s, 0.58f * s, 0.765f * s, 0.84f * s)); };
    IconPart(c, arrow, Hex(0x5ee07a), s * 0.032f);
}

void PaintGiftBox(Canvas& c, float s, unsigned box, unsigned lid, unsigned ribbon) {
    const float m = 0.5f * s;
    IconPart(c, [&](float x, float y) { return BoxSd(x, y, 0.25f * s, 0.46f * s, 0.75f * s, 0.84f * s); },
             Gradient(Hex(box), Mix(Hex(box), kInk, 0.25f), 0.46f * s, 0.84f * s), s * 0.03f);
    // Steps by 2 to visit only -1 and 1, the left and right loops of the bow. They are painted
    // before the lid, which then covers their lower ends.
    for (int k = -1; k <= 1; k += 2) {
        const float lx = m + k * 0.11f * s;
        IconPart(c, [&](float x, float y) { return std::abs(Circle(x, y, lx, 0.27f * s, 0.075f * s)) - 0.03f * s; }, Hex(ribbon), s * 0.022f);
    }
    IconPart(c, [&](float x, float y) { return BoxSd(x, y, 0.2f * s, 0.33f * s, 0.8f * s, 0.48f * s); }, Hex(lid), s * 0.03f);
    c.Fill([&](float x, float y) { return BoxSd(x, y, m - 0.06f * s, 0.33f * s, m + 0.06f * s, 0.84f * s); }, Hex(ribbon));
    c.Fill([&](float x, float y) { return Circle(x, y, m, 0.31f * s, 0.05f * s); }, Hex(ribbon));
    c.Fill([&](float x, float y) { return BoxSd(x, y, 0.2f * s, 0.33f * s, 0.8f * s, 0.37f * s); }, Grey(1, 0.3f));
}
void PaintGift(Canvas& c, float s) { PaintGiftBox(c, s, 0xff5e5b, 0xff7a6b, 0xffd23f); }
void PaintMergeBox(Canvas& c, float s) { PaintGiftBox(c, s, 0x9b6bff, 0xb48cff, 0x7ee0c0); }

void PaintX(Canvas& c, float s) {
    const float a = 0.33f * s, b = 0.67f * s, w = 0.065f * s;
    // Both strokes are in one distance, so no outline cuts through where they cross.
    auto cross = [&](float x, float y) { return std::min(Segment(x, y, {a, a}, {b, b}, w), Segment(x, y, {b, a}, {a, b}, w)); };
    IconPart(c, cross, Hex(0xfffaf0), s * 0.03f);
}

// Three dots in a row: more to find inside.
void PaintMore(Canvas& c, float s) {
    const float r = 0.075f * s, y = 0.5f * s;
    auto dots = [&](float x, float yy) {
        return std::min(
            {Circle(x, yy, 0.28f * s, y, r), Circle(x, yy, 0.5f * s, y, r), Circle(x, yy, 0.72f * s, y, r)});
    };
    IconPart(c, dots, Hex(0xfffaf0), s * 0.03f);
}

void PaintRateStar(Canvas& c, float s) {
    // A star reaches up by its full radius but down by only about 0.81 of it. From a centre at
    // 0.52 s it spans 0.22 s to 0.76 s, which looks centred on the button.
    IconPart(c, [star = StarShape(0.5f * s, 0.52f * s, 0.3f * s, 0.14f * s)](float x, float y) { return star.Sd(x, y); },
             Gradient(Hex(0xfff7a0), Hex(0xffae1e), 0.2f * s, 0.8f * s), s * 0.032f);
}

// The level badge: an orange disc in a cream ring.
std::vector<uint8_t> LevelBadge(int px) {
    Canvas c(px, px);
    const float s = static_cast<float>(px), m = s / 2;
    c.Fill([&](float x, float y) { return Circle(x, y - s * 0.03f, m, m, m - 2); }, Hex(0x140a1e, 0.45f), s * 0.05f);
    // Smaller discs on top of larger ones form the rings. At 64 pixels the radii are 28.8 for the
    // ink, 25.6 for the cream and about 21.1 for the orange.
    c.Fill([&](float x, float y) { return Circle(x, y, m, m, m - s * 0.05f); }, kInk);
    c.Fill([&](float x, float y) { return Circle(x, y, m, m, m - s * 0.1f); }, Hex(0xfff4dc));
    c.FillBy([&](float x, float y) { return Circle(x, y, m, m, m - s * 0.17f); }, Gradient(Hex(0xffb347), Hex(0xf0682a), s * 0.2f, s * 0.8f));
    c.Fill([&](float x, float y) { return std::max(Circle(x, y, m, m, m - s * 0.22f), y - m * 0.85f); }, Grey(1, 0.25f));
    return c.Bytes();
}

// A small round badge (light grey; the colour tints it) with a white rim and a highlight.
std::vector<uint8_t> Dot(int px) {
    Canvas c(px, px);
    const float s = static_cast<float>(px), m = s / 2;
    c.Fill([&](float x, float y) { return Circle(x, y, m, m, m - 1); }, Hex(0xffffff));
    // The smaller disc leaves the white one showing as a rim: at 48 pixels, from a radius of about
    // 17.3 out to 23.
    c.FillBy([&](float x, float y) { return Circle(x, y, m, m, m - s * 0.14f); }, Gradient(Grey(1), Grey(0.78f), s * 0.2f, s * 0.85f));
    c.Fill([&](float x, float y) { return std::max(Circle(x, y, m, m, m - s * 0.22f), y - m * 0.8f); }, Grey(1, 0.4f));
    return c.Bytes();
}

// A glossy strip for stretched bars, bands and tabs (the renderer rounds their corners): a
// light top with a highlight, fading to a darker lip at the bottom. Light grey, tinted.
std::vector<uint8_t> Gloss(int px) {
    Canvas c(px, px);
    // The shade depends on the row alone, so the strip can be stretched sideways without a visible
    // change.
    for (int y = 0; y < px; ++y) {
        const float t = (y + 0.5f) / static_cast<float>(px);
        float v = 1.0f - 0.16f * t;
        // At 64 pixels the darker lip covers rows 52 to 63.
        if (t > 0.82f) v = 0.7f;
        float hi = t > 0.06f && t < 0.42f ? 0.16f : 0.0f;
        for (int x = 0; x < px; ++x) {
            float* p = &c.px[static_cast<size_t>((y * px + x) * 4)];
            // The highlight is larger than the fade so far, so the clamp makes rows 4 to 26 of a
            // 64-pixel strip fully white.
            p[0] = p[1] = p[2] = std::min(1.0f, v + hi);
            p[3] = 1;
        }
    }
    return c.Bytes();
}

// The ring that fills around the quick-buy button.
std::vector<uint8_t> Ring(int px) {
    Canvas c(px, px);
    const float m = px / 2.0f;
    // The band reaches from 0.815 m to 0.985 m, so its outer edge stays just inside the canvas.
    c.Fill([&](float x, float y) { return std::abs(Circle(x, y, m, m, m * 0.9f)) - m * 0.085f; }, Grey(1));
    return c.Bytes();
}

// The disc behind the offered building: light with a soft inner shade at the top.
std::vector<uint8_t> BuyDisc(int px) {
    Canvas c(px, px);
    const float s = static_cast<float>(px), m = s / 2;
    c.Fill([&](float x, float y) { return Circle(x, y, m, m, m - 2); }, Grey(0.8f));
    // The lighter disc is smaller and sits lower, so the darker one shows mainly at the top: at
    // 128 pixels, about 9.5 pixels above and 1.8 below.
    c.FillBy([&](float x, float y) { return Circle(x, y, m, m + s * 0.03f, m - s * 0.06f); }, Gradient(Grey(0.94f), Grey(1), s * 0.1f, s * 0.6f));
    return c.Bytes();
}

// The drop zone for selling: a light tile with a dashed inner border (light grey, tinted).
std::vector<uint8_t> TrashTile(int px) {
    Canvas c(px, px);
    const float s = static_cast<float>(px), m = s / 2;
    c.Fill([&](float x, float y) { return RoundBox(x, y, m, m, m - 1, m - 1, s * 0.16f); }, Grey(0.5f));
    c.FillBy([&](float x, float y) { return RoundBox(x, y, m, m - 2, m - 5, m - 6, s * 0.14f); }, Gradient(Grey(0.8f), Grey(0.7f), 0, s));
    c.Fill([&](float x, float y) {
        const float ring = std::abs(RoundBox(x, y, m, m - 2, m - 12, m - 13, s * 0.1f)) - 1.5f;
        // The angle becomes -16 to 16, and adding 64 keeps it positive so that fmod never returns
        // a negative remainder. Each period of 2 is one dash and one gap, 16 of each round the
        // tile. Both ends of the range give a remainder of 0, so the seam on the left falls inside
        // a gap.
        const float dash = std::abs(std::fmod(std::atan2(y - m, x - m) * 16.0f / 3.14159265f + 64.0f, 2.0f) - 1.0f) - 0.5f;
        // The dash value is in angle units, not pixels; the factor 6 steepens it so that the dash
        // ends do not blur. The larger value keeps only what lies in both ring and dash.
        return std::max(ring, dash * 6.0f);
    }, Grey(1.0f, 0.9f));
    return c.Bytes();
}

// A switch: a pill with its knob right (on, green) or left (off, grey).
std::vector<uint8_t> SwitchImage(int w, int h, bool on) {
    Canvas c(w, h);
    // r is both half the height and the corner radius of the pill, which makes its ends full half
    // circles.
    const float fw = static_cast<float>(w), fh = static_cast<float>(h), r = fh * 0.42f;
    c.Fill([&](float x, float y) { return RoundBox(x, y, fw / 2, fh / 2 + 2, fw / 2 - 3, r, r); }, Hex(0x140a1e, 0.4f), 4);
    c.Fill([&](float x, float y) { return RoundBox(x, y, fw / 2, fh / 2, fw / 2 - 3, r, r); }, kInk);
    c.Fill([&](float x, float y) { return RoundBox(x, y, fw / 2, fh / 2, fw / 2 - 7, r - 4, r - 4); }, on ? Hex(0x4fc95e) : Hex(0x8a7d99));
    // The knob is centred on the end circle of the pill: at 120 by 48, r is 20.16 and the centre
    // lies at 96.84 when on and 23.16 when off. That leaves an even 2 pixels of track round the
    // end.
    const float kx = on ? fw - 3 - r : 3 + r;
    c.Fill([&](float x, float y) { return Circle(x, y, kx, fh / 2, r - 6); }, Hex(0xfffaf0));
    return c.Bytes();
}

}  // namespace

void AddInterfaceArt(eng::PictureBook& book) {
    // Registers one picture under one or more names. w and h must match the size the painter uses
    // for its own canvas, because they are given separately.
    const auto add = [&book](std::vector<std::string> names, int w, int h, std::function<std::vector<uint8_t>()> paint) {
        book.AddAtStart({std::move(names), w, h, std::move(paint)});
    };
    // Being constexpr, s can be used in the painters below without being captured.
    constexpr int s = 96;
    add({"Sprites/UI/Coin", "Sprites/UI/coin", "Sprites/UI/PathCoin", "Sprites/FX/GoldRain"}, s, s, [] { return Coin(s); });
    add({"Sprites/UI/CoinStack"}, s, s, [] { return CoinStack(s); });
    add({"Sprites/UI/Diamond"}, s, s, [] { return Diamond(s); });
    add({"Sprites/UI/Star", "Sprites/UI/BadgeStar"}, s, s, [] { return StarImage(s); });
    add({"Sprites/FX/Sparkle"}, s, s, [] { return Sparkle(s); });
    add({"Sprites/UI/Circle"}, s, s, [] { return Disc(s); });
    add({"Sprites/UI/Flash", "Sprites/UI/Glow"}, s, s, [] { return Glow(s, 1.6f); });
    add({"Sprites/FX/Smoke"}, s, s, [] { return Glow(s, 0.8f); });
    add({"Sprites/UI/RewardIcon", "Sprites/UI/Gift"}, 160, 160, [] { return Gift(160); });
    add({"Sprites/UI/Trophy"}, s, s, [] { return Trophy(s); });
    add({"Sprites/UI/PlayerHead"}, s, s, [] { return Person(s, true); });
    add({"Sprites/UI/Citizen"}, s, s, [] { return Person(s, false); });
    add({"Sprites/UI/Recycle"}, s, s, [] { return Recycle(s); });
    add({"Sprites/UI/Lock"}, s, s, [] { return Lock(s); });
    add({"Sprites/medal1"}, s, s, [] { return Medal(s, 0xffd23f, 0xd99a14); });
    add({"Sprites/medal2"}, s, s, [] { return Medal(s, 0xe3e8ee, 0xa3adb8); });
    add({"Sprites/medal3"}, s, s, [] { return Medal(s, 0xf0a56b, 0xb8652c); });
    // Buttons in their own colours (top, bottom, rim) with their icons.
    constexpr int b = 128;
    const auto button = [&add](const char* name, unsigned top, unsigned bottom, unsigned rim, bool round, Painter icon) {
        // The colours, shape and icon are copied into the painter, since the book keeps it after
        // this helper has returned.
        add({name}, b, b, [=] { return IconButton(b, top, bottom, rim, round, icon); });
    };
    button("Sprites/UI/BtnSpeed", 0x7cc4ff, 0x3a84f0, 0x2358b8, false, PaintBolt);
    button("Sprites/UI/BtnWheel", 0xc29bff, 0x8a55f0, 0x5e32b0, false, PaintWheel);
    button("Sprites/UI/BtnExchange", 0x6fe3c8, 0x26a88e, 0x17755f, false, PaintExchange);
    button("Sprites/UI/BtnPlayer", 0x9be07a, 0x4fae4a, 0x2f7a34, false, PaintMayor);
    button("Sprites/UI/BtnShop", 0xffc46b, 0xff8a2d, 0xc45a17, false, PaintShop);
    button("Sprites/UI/BtnQuests", 0x7cd8ff, 0x2f9be0, 0x1e6aa8, false, PaintQuests);
    button("Sprites/UI/BtnSkills", 0xd0a0ff, 0x9b5cf0, 0x6a35b8, false, PaintSkills);
    button("Sprites/UI/BtnMergeBox", 0xffd27a, 0xe8962e, 0xa8621a, false, PaintMergeBox);
    button("Sprites/UI/BtnGift", 0xff9a8a, 0xf0504a, 0xb02e34, false, PaintGift);
    button("Sprites/UI/Close", 0xff8a7a, 0xe8413f, 0xa82a30, true, PaintX);
    button("Sprites/UI/BtnMore", 0xffb0d8, 0xf06aa8, 0xb03a78, false, PaintMore);
    button("Sprites/UI/BtnStar", 0xffc46b, 0xff8a2d, 0xc45a17, true, PaintRateStar);
    // The empty painter leaves the button without an icon.
    add({"Sprites/UI/BtnBuy"}, 160, 160, [] { return IconButton(160, 0xfff08a, 0xffae2e, 0xd9761a, false, [](Canvas&, float) {}); });
    add({"Sprites/UI/LevelBadge"}, 64, 64, [] { return LevelBadge(64); });
    add({"Sprites/UI/Badge"}, 48, 48, [] { return Dot(48); });
    add({"Sprites/UI/BuyRing"}, 160, 160, [] { return Ring(160); });
    add({"Sprites/UI/BuyDisc"}, 128, 128, [] { return BuyDisc(128); });
    add({"Sprites/UI/TrashZone"}, 112, 112, [] { return TrashTile(112); });
    add({"Sprites/UI/SwitchOn"}, 120, 48, [] { return SwitchImage(120, 48, true); });
    add({"Sprites/UI/SwitchOff"}, 120, 48, [] { return SwitchImage(120, 48, false); });
    // Ten names share this one strip, so a change to Gloss shows in all of them.
    add({"Sprites/UI/Gloss", "Sprites/UI/TitleBand", "Sprites/UI/Tab", "Sprites/UI/BtnRate", "Sprites/UI/Ribbon",
         "Sprites/UI/ExpBar", "Sprites/UI/BuffIncome", "Sprites/UI/BuffSpeed", "Sprites/UI/BadgeFree", "Sprites/UI/Banner"},
        64, 64, [] { return Gloss(64); });
}

}  // namespace borough::art
