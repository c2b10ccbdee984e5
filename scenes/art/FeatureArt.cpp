// The pictures of the engagement features, drawn by code when first shown: the town planner who
// guides a new player, the pointing hand, and the characters of the random prize events
// ("chatu/..."). Each character is one friendly figure with its own hat and colours.
#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

#include "engine/Math.h"
#include "engine/art/SdfCanvas.h"
#include "scenes/art/GameArt.h"

namespace borough::art {
namespace {

using Paint = eng::SdfCanvas;
using eng::sdf::Circle;
using eng::sdf::Length;

eng::Color Hex(unsigned rgb, float a = 1) { return eng::Color::Rgb(rgb, a); }
// The point is scaled so that the ellipse becomes a unit circle, and the result is scaled back by
// the smaller radius. Only the zero line is exact: with radii 30 and 5, a point 10 beyond the long
// end gives (40/30 - 1) * 5, about 1.7. Both radii must be above zero.
float Ellipse(float x, float y, float cx, float cy, float rx, float ry) {
    return (Length((x - cx) / rx, (y - cy) / ry) - 1) * std::min(rx, ry);
}
// Measures from the rectangle shrunk by r, then takes r off again, which rounds the corners. With
// hw = hh = 10 and r = 2, a point 12 to the right of the centre has qx = 4 and qy = -8, giving 4 +
// 0 - 2 = 2 pixels outside.
float Box(float x, float y, float cx, float cy, float hw, float hh, float r) {
    const float qx = std::abs(x - cx) - hw + r, qy = std::abs(y - cy) - hh + r;
    return Length(std::max(qx, 0.0f), std::max(qy, 0.0f)) + std::min(std::max(qx, qy), 0.0f) - r;
}

enum class Hat { None, TopHat, Chef, Helmet, SunHat, Tiara, Cap, CurlyHair, Beret };

// Filled by position in AddFeatureArt, so the field order must not change without the entries
// there. kind follows skin, so an entry that picks a hat has to spell out the skin too; accent and
// wings may be left off.
struct Figure {
    unsigned backdrop, shirt, hat, skin = 0xffd7b0;
    Hat kind;
    unsigned accent = 0xffffff;  // the hat's band, the lamp, the nose...
    bool wings = false;
};

constexpr unsigned kInk = 0x3b2a4d;

// Paints from back to front, later fills covering earlier ones. Places and sizes are fractions of
// S, so the figure scales with the picture; only the margins at the disc's edge are in whole
// pixels.
std::vector<uint8_t> Character(int s, const Figure& f) {
    Paint c(s, s);
    const float S = static_cast<float>(s), m = S / 2;
    c.Fill([&](float x, float y) { return Circle(x, y, m, m, m - 2); }, Hex(f.backdrop));
    c.Fill([&](float x, float y) { return Circle(x, y, m, m, m - 2); }, Hex(0xffffff, 0.12f));
    // Wings go in before the body and head, which then cover their inner edges.
    if (f.wings) {
        c.Fill([&](float x, float y) { return Ellipse(x, y, m - S * 0.24f, S * 0.56f, S * 0.16f, S * 0.22f); },
               Hex(0xe8f7ff, 0.9f));
        c.Fill([&](float x, float y) { return Ellipse(x, y, m + S * 0.24f, S * 0.56f, S * 0.16f, S * 0.22f); },
               Hex(0xe8f7ff, 0.9f));
    }
    // Body: shoulders cut by the backdrop circle.
    c.Fill(
        [&](float x, float y) {
            // The larger of two distances keeps only what lies in both shapes. The box runs down
            // to 1.14 S, past the canvas, so the circle is what shapes the lower edge.
            return std::max(Box(x, y, m, S * 0.9f, S * 0.3f, S * 0.24f, S * 0.14f), Circle(x, y, m, m, m - 3));
        },
        Hex(f.shirt));
    // The neck spans 0.65 S to 0.71 S and hides the seam at 0.66 S, where the round head only just
    // touches the shoulders.
    c.Fill([&](float x, float y) { return Box(x, y, m, S * 0.68f, S * 0.05f, S * 0.03f, S * 0.02f); }, Hex(f.skin));
    // Head, eyes, cheeks, smile.
    c.Fill([&](float x, float y) { return Circle(x, y, m, S * 0.46f, S * 0.2f); }, Hex(f.skin));
    for (float side : {-1.0f, 1.0f}) {
        c.Fill([&](float x, float y) { return Circle(x, y, m + side * S * 0.075f, S * 0.45f, S * 0.024f); }, Hex(kInk));
        c.Fill([&](float x, float y) { return Circle(x, y, m + side * S * 0.12f, S * 0.51f, S * 0.03f); },
               Hex(0xff8a8a, 0.55f));
    }
    c.Fill(
        [&](float x, float y) {
            // abs(distance) minus a half width turns the circle into a ring, and S * 0.5 - y drops
            // everything above the middle row, leaving a smile.
            return std::max(std::abs(Circle(x, y, m, S * 0.49f, S * 0.07f)) - S * 0.012f, S * 0.5f - y);
        },
        Hex(kInk));
    const eng::Color hat = Hex(f.hat), accent = Hex(f.accent);
    switch (f.kind) {
        case Hat::TopHat:
            c.Fill([&](float x, float y) { return Box(x, y, m, S * 0.28f, S * 0.22f, S * 0.025f, S * 0.02f); }, hat);
            c.Fill([&](float x, float y) { return Box(x, y, m, S * 0.18f, S * 0.12f, S * 0.1f, S * 0.02f); }, hat);
            c.Fill([&](float x, float y) { return Box(x, y, m, S * 0.245f, S * 0.12f, S * 0.02f, 0); }, accent);
            break;
        case Hat::Chef:
            c.Fill([&](float x, float y) { return Box(x, y, m, S * 0.28f, S * 0.14f, S * 0.045f, S * 0.02f); }, hat);
            for (float dx : {-0.09f, 0.0f, 0.09f})
                c.Fill([&](float x, float y) { return Circle(x, y, m + dx * S, S * 0.2f, S * 0.075f); }, hat);
            break;
        case Hat::Helmet:
            // The dome is a circle cut off below 0.33 S; the brim painted next lies across the
            // cut.
            c.Fill([&](float x, float y) { return std::max(Circle(x, y, m, S * 0.36f, S * 0.21f), y - S * 0.33f); },
                   hat);
            c.Fill([&](float x, float y) { return Box(x, y, m, S * 0.33f, S * 0.25f, S * 0.022f, S * 0.02f); }, hat);
            c.Fill([&](float x, float y) { return Circle(x, y, m, S * 0.22f, S * 0.04f); }, accent);
            break;
        case Hat::SunHat:
            c.Fill([&](float x, float y) { return Ellipse(x, y, m, S * 0.3f, S * 0.3f, S * 0.05f); }, hat);
            c.Fill([&](float x, float y) { return std::max(Circle(x, y, m, S * 0.29f, S * 0.14f), y - S * 0.29f); },
                   hat);
            c.Fill([&](float x, float y) { return Box(x, y, m, S * 0.27f, S * 0.14f, S * 0.018f, 0); }, accent);
            break;
        case Hat::Tiara:
            c.Fill([&](float x, float y) { return std::max(Circle(x, y, m, S * 0.42f, S * 0.215f), y - S * 0.36f); },
                   hat);
            // The list holds a literal 0.0f, so the exact comparison picks out the middle jewel
            // and sets it 0.03 S higher.
            for (float dx : {-0.08f, 0.0f, 0.08f})
                c.Fill([&](float x,
                           float y) { return Circle(x, y, m + dx * S, S * (dx == 0 ? 0.22f : 0.25f), S * 0.03f); },
                       accent);
            break;
        case Hat::Cap:
            c.Fill([&](float x, float y) { return std::max(Circle(x, y, m, S * 0.38f, S * 0.2f), y - S * 0.34f); },
                   hat);
            c.Fill([&](float x, float y) { return Ellipse(x, y, m + S * 0.12f, S * 0.34f, S * 0.16f, S * 0.03f); },
                   hat);
            c.Fill([&](float x, float y) { return Circle(x, y, m, S * 0.26f, S * 0.03f); }, accent);
            break;
        case Hat::CurlyHair:
            for (float dx : {-0.2f, -0.1f, 0.0f, 0.1f, 0.2f})
                c.Fill([&](float x,
                           float y) { return Circle(x, y, m + dx * S, S * (0.3f - std::abs(dx) * 0.3f), S * 0.08f); },
                       hat);
            c.Fill([&](float x, float y) { return Circle(x, y, m, S * 0.49f, S * 0.04f); }, accent);  // the nose
            break;
        case Hat::Beret:
            c.Fill([&](float x, float y) { return Ellipse(x, y, m - S * 0.03f, S * 0.29f, S * 0.2f, S * 0.08f); }, hat);
            c.Fill([&](float x, float y) { return Circle(x, y, m - S * 0.03f, S * 0.2f, S * 0.02f); }, hat);
            break;
        case Hat::None: break;
    }
    return c.Bytes();
}

// A hand pointing down and to the left, white with an ink outline.
std::vector<uint8_t> Hand(int s) {
    Paint c(s, s);
    const float S = static_cast<float>(s);
    // One outline joined from three boxes by the smallest distance; the fills below reuse it so
    // that shadow, ink and white stay in step.
    auto shape = [&](float x, float y) {
        const float palm = Box(x, y, S * 0.56f, S * 0.62f, S * 0.2f, S * 0.2f, S * 0.09f);
        const float finger = Box(x, y, S * 0.38f, S * 0.3f, S * 0.065f, S * 0.22f, S * 0.06f);
        const float thumb = Box(x, y, S * 0.3f, S * 0.6f, S * 0.1f, S * 0.06f, S * 0.05f);
        return std::min({palm, finger, thumb});
    };
    // Subtracting from a distance grows the shape, and y - S * 0.03 moves it down. Shadow, ink and
    // fill must be painted in this order, as each is covered by the next but for its edge.
    c.Fill([&](float x, float y) { return shape(x, y - S * 0.03f) - S * 0.05f; }, Hex(0x140a1e, 0.3f), 4);
    c.Fill([&](float x, float y) { return shape(x, y) - S * 0.04f; }, Hex(kInk));
    c.Fill(shape, Hex(0xfffaf0));
    return c.Bytes();
}

}  // namespace

void AddFeatureArt(eng::PictureBook& book) {
    const auto character = [&book](const char* name, const Figure& f, int size = 220) {
        // The painter runs later, when the picture is first asked for, so the figure and size are
        // copied into it; a reference to f would be dangling by then.
        book.AddOnFirstUse({{name}, size, size, [f, size] { return Character(size, f); }});
    };
    character("Sprites/UI/Planner", {0x7ee0a1, 0x4fa3ff, 0x2f9e55, 0xffd7b0, Hat::Cap, 0xffffff}, 132);
    book.AddOnFirstUse({{"Sprites/UI/Hand"}, 96, 96, [] { return Hand(96); }});
    character("chatu/mayor", {0xc9b6ff, 0x5b3f8c, 0x2a1d38, 0xffd7b0, Hat::TopHat, 0xff5e5b});
    character("chatu/baker", {0xffd9a8, 0xf0f0f0, 0xffffff, 0xffd7b0, Hat::Chef});
    character("chatu/worker", {0xa8d8ff, 0xff8a3d, 0xffc93c, 0xf2c29a, Hat::Helmet, 0xfff7c0});
    character("chatu/tourist", {0x9be8e0, 0xff6fa8, 0xf5deb3, 0xffd7b0, Hat::SunHat, 0xff5e5b});
    character("chatu/fairy", {0xffc8f0, 0xb88bff, 0xffe27a, 0xffe0c8, Hat::Tiara, 0x5ee6ff, true});
    character("chatu/miner", {0xc8c0b0, 0x6b5a7a, 0xe8a33d, 0xe8b48a, Hat::Helmet, 0xfff59d});
    character("chatu/postman", {0xb6e3ff, 0x2f6fd0, 0x1e4fa0, 0xffd7b0, Hat::Cap, 0xffc93c});
    character("chatu/clown", {0xfff0a0, 0x7ee081, 0xff5e5b, 0xfff4ec, Hat::CurlyHair, 0xff2a2a});
}

}  // namespace borough::art
