/*
 * Turns a building level into a low-poly creature: integer arithmetic reduces the level to a
 * species, a fur colour and a hat, and that look then steers which shapes go into the caller's
 * mesh. Parts sit at fixed coordinates under whatever matrix the builder holds on entry, and each
 * Push has its Pop, so the caller's placement survives. Species decides nose, ears, arm colour and
 * tail, while the hat number alone decides the headgear.
 */
#include "scenes/models/CritterModel.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "scenes/models/Palette.h"
#include "scenes/models/PropShapes.h"

namespace borough::models {

namespace {
using namespace palette;

constexpr std::array<Color, 10> kFur = {
    Color::Rgb(0xf7b267), Color::Rgb(0xf4f1ea), Color::Rgb(0xc9a27e), Color::Rgb(0xf2a7b8), Color::Rgb(0x9ed8c5),
    Color::Rgb(0xb7b2e8), Color::Rgb(0xfbe07c), Color::Rgb(0x8fbfe0), Color::Rgb(0xe9906f), Color::Rgb(0x9a9ea6)};
}  // namespace

// The clamp makes lv run from 0 to 49, which keeps the cast and the kFur index in range. Species
// repeats every 5 levels and the hat changes every 5, so no two levels share both. The extra lv /
// 5 shifts the fur: level 6 gives lv 5, a Cat with fur (5 + 1) % 10 = 6 and hat 1. Without the
// shift, cats would only get furs 0 and 5.
CritterLook CritterForLevel(int level) {
    int lv = std::clamp(level, 1, 50) - 1;
    return {static_cast<Species>(lv % 5), kFur[static_cast<size_t>((lv + lv / 5) % 10)], lv / 5};
}

void AddCritter(MeshBuilder& b, const CritterLook& look) {
    Color fur = look.fur, belly = Lighten(fur, 0.55f), dark = Darken(fur, 0.25f);
    // Body and head (the head is big: cute proportions).
    b.Push();
    // The call nearest the shape acts on it first, so the ball is squashed about its own centre
    // and then lifted. In the other order the 0.32 lift would be scaled too.
    b.Translate({0, 0.32f, 0});
    b.Scale({1.0f, 0.95f, 0.92f});
    b.Sphere({0, 0, 0}, 0.3f, 4, 8, fur);
    b.Pop();
    b.Push();
    b.Translate({0, 0.3f, 0.2f});
    b.Scale({1, 1.1f, 0.5f});
    b.Sphere({0, 0, 0}, 0.2f, 3, 8, belly);
    b.Pop();
    Vec3 head{0, 0.8f, 0.02f};
    b.Sphere(head, 0.3f, 5, 10, fur);
    // Face: eyes with highlights, cheeks, nose or beak.
    for (float s : {-1.0f, 1.0f}) {
        // The eye's centre is about 0.294 from the head's centre, just under the radius of 0.3, so
        // roughly half of the ball shows.
        b.Sphere({s * 0.11f, 0.84f, 0.29f}, 0.045f, 2, 6, kInk);
        // The 0.015 shift is not multiplied by s, so both glints sit on the same side of their
        // eyes, as if from one light.
        b.Sphere({s * 0.11f + 0.015f, 0.86f, 0.325f}, 0.014f, 2, 4, kWhite);
        b.Push();
        b.Translate({s * 0.19f, 0.74f, 0.25f});
        b.Scale({1, 0.6f, 0.4f});
        b.Sphere({0, 0, 0}, 0.05f, 2, 6, Color::Rgb(0xf59aa5));
        b.Pop();
    }
    if (look.species == Species::Chick) {
        b.Push();
        b.Translate({0, 0.76f, 0.3f});
        b.RotateX(90);
        b.Cone({0, 0, 0}, 0.05f, 0.1f, 5, kApricot);
        b.Pop();
    } else {
        b.Sphere({0, 0.77f, 0.315f}, 0.03f, 2, 5, look.species == Species::Bear ? kInk : Color::Rgb(0xe36f7e));
    }
    // Ears by species.
    for (float s : {-1.0f, 1.0f}) {
        // This Push covers one ear, and the cases leave its Pop to the line after the switch.
        // Multiplying offsets and angles by s mirrors the left and right ears.
        b.Push();
        switch (look.species) {
        case Species::Cat:
            b.Translate({s * 0.17f, 1.0f, 0.0f});
            b.RotateZ(-s * 18);
            b.Pyramid({0, 0, 0}, 0.13f, 0.08f, 0.16f, fur);
            break;
        case Species::Bear:
            b.Sphere({s * 0.2f, 1.02f, 0.0f}, 0.08f, 2, 6, dark);
            break;
        case Species::Bunny:
            b.Translate({s * 0.1f, 1.02f, 0.0f});
            b.RotateZ(-s * 10);
            b.Scale({0.55f, 1.8f, 0.4f});
            // The ball's centre is above the pivot, so after the 1.8 stretch the ear spans about
            // -0.02 to 0.34 and tilts from its root.
            b.Sphere({0, 0.09f, 0}, 0.1f, 3, 6, fur);
            break;
        case Species::Pup:
            b.Translate({s * 0.28f, 0.86f, 0.0f});
            b.RotateZ(s * 25);
            b.Scale({0.5f, 1.2f, 0.6f});
            b.Sphere({0, -0.05f, 0}, 0.1f, 3, 6, dark);
            break;
        case Species::Chick:
            b.Translate({s * 0.05f, 1.08f, 0.0f});
            b.RotateZ(-s * 25);
            b.Cone({0, 0, 0}, 0.03f, 0.09f, 4, dark);
            break;
        }
        b.Pop();
        // Feet and little arms.
        b.Push();
        b.Translate({s * 0.13f, 0.05f, 0.08f});
        b.Scale({1, 0.55f, 1.3f});
        b.Sphere({0, 0, 0}, 0.08f, 2, 6, dark);
        b.Pop();
        b.Sphere({s * 0.28f, 0.36f, 0.06f}, 0.07f, 2, 6, look.species == Species::Chick ? dark : fur);
    }
    // Tail.
    if (look.species == Species::Cat) b.Cylinder({0, 0.2f, -0.3f}, 0.035f, 0.3f, 5, fur, dark);
    else if (look.species == Species::Bunny) b.Sphere({0, 0.22f, -0.3f}, 0.08f, 2, 6, kWhite);
    else b.Sphere({0, 0.22f, -0.28f}, 0.06f, 2, 5, dark);

    // Hats: the higher the level, the grander.
    Vec3 top{0, head.y + 0.27f, 0.0f};
    // The anchor is 0.03 below the head's crown (1.07 against 1.10), so a hat based at or under it
    // sinks in without a gap. Hat 0 adds nothing.
    switch (look.hat) {
    case 1:  // leaf sprout
        b.Cylinder(top, 0.012f, 0.07f, 4, kLeafDark, kLeafDark);
        b.Push();
        b.Translate({0.04f, top.y + 0.07f, 0});
        b.Scale({1, 0.3f, 0.6f});
        b.Sphere({0, 0, 0}, 0.06f, 2, 5, kLeaf);
        b.Pop();
        break;
    case 2:  // bow
        for (float s : {-1.0f, 1.0f}) {
            b.Push();
            b.Translate({0.12f + s * 0.06f, top.y - 0.02f, 0.05f});
            b.Scale({1, 0.7f, 0.5f});
            b.Sphere({0, 0, 0}, 0.06f, 2, 5, kRed);
            b.Pop();
        }
        break;
    case 3:  // party hat
        b.StripedCone({0, top.y - 0.03f, 0}, 0.12f, 0.26f, 8, kTeal, kButter);
        b.Sphere({0, top.y + 0.24f, 0}, 0.03f, 2, 5, kRed);
        break;
    case 4:  // cap with a brim forward
        b.Dome({0, top.y - 0.08f, 0}, 0.2f, 2, 8, kTeal);
        b.Box({0, top.y - 0.075f, 0.2f}, {0.2f, 0.02f, 0.14f}, kTealDark);
        break;
    case 5:  // flower
        for (int k = 0; k < 5; ++k) {
            float a = static_cast<float>(k) * 72.0f * 3.14159265f / 180.0f;
            b.Sphere({0.14f + 0.05f * std::cos(a), top.y - 0.04f + 0.05f * std::sin(a), 0.1f}, 0.035f, 2, 5, kRose);
        }
        b.Sphere({0.14f, top.y - 0.04f, 0.11f}, 0.03f, 2, 5, kHoney);
        break;
    case 6:  // top hat
        b.Cylinder({0, top.y - 0.05f, 0}, 0.2f, 0.02f, 10, kInk, kInk);
        b.Cylinder({0, top.y - 0.03f, 0}, 0.13f, 0.2f, 10, kInk, Darken(kInk, 0.2f));
        // The band is 0.005 wider than the tube, which keeps the two surfaces from coinciding.
        b.Cylinder({0, top.y - 0.01f, 0}, 0.135f, 0.04f, 10, kRed, kRed);
        break;
    case 7:  // crown
        b.Cylinder({0, top.y - 0.05f, 0}, 0.13f, 0.07f, 10, kGold, kGoldDeep);
        for (int k = 0; k < 5; ++k) {
            float a = static_cast<float>(k) * 72.0f * 3.14159265f / 180.0f;
            b.Cone({0.11f * std::cos(a), top.y + 0.02f, 0.11f * std::sin(a)}, 0.035f, 0.07f, 4, kGold);
        }
        b.Sphere({0, top.y - 0.015f, 0.13f}, 0.025f, 2, 4, kRed);
        break;
    case 8:  // space helmet ring and antenna
        b.Ring({0, head.y - 0.02f, 0.02f}, 0.3f, 0.34f, 0.05f, 12, kSteel);
        b.Cylinder(top, 0.012f, 0.12f, 4, kSteel, kSteel);
        b.Sphere({0, top.y + 0.14f, 0}, 0.035f, 2, 5, kNeon);
        break;
    case 9:  // golden star over a halo
        b.Ring({0, top.y + 0.06f, 0}, 0.14f, 0.18f, 0.02f, 12, kGold);
        AddStar(b, {0, top.y + 0.16f, 0}, 0.08f, 0.03f, kGold);
        break;
    default:
        break;
    }
}

}  // namespace borough::models
