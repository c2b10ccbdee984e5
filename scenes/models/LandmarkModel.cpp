#include "scenes/models/LandmarkModel.h"

#include <cmath>

#include "scenes/models/Palette.h"
#include "scenes/models/PropShapes.h"

namespace borough::models {

using namespace palette;

namespace {

constexpr float kPi = 3.14159265358979323846f;
constexpr float kLandmarkScale = 1.25f;
constexpr Color kBronze = Color::Rgb(0xb0793f);
constexpr Color kBronzeDark = Color::Rgb(0x8a5a2b);

/// A low paved pad under every landmark: it reads as a made place beside the road.
void Pad(MeshBuilder& b, float halfX, float halfZ) {
    b.BevelBox({0, 0.06f, 0}, {2 * halfX, 0.12f, 2 * halfZ}, 0.04f, kKerb, kPaverA);
}

void IceCreamCart(MeshBuilder& b) {
    Pad(b, 1.2f, 1.0f);
    // Cart body on two wheels, a handle, the striped parasol and a cone on top.
    b.BevelBox({0, 0.95f, 0}, {1.9f, 0.9f, 1.0f}, 0.08f, kIvory, kMint);
    b.Box({0, 0.75f, -0.52f}, {1.5f, 0.18f, 0.04f}, kRose);
    for (float x : {-0.65f, 0.65f}) {
        b.Push();
        b.Translate({x, 0.42f, -0.52f});
        b.RotateX(90);
        b.Cylinder({0, 0, 0}, 0.3f, 0.12f, 10, kInk, kSteel);
        b.Pop();
    }
    b.Box({1.15f, 1.2f, 0}, {0.5f, 0.07f, 0.07f}, kWoodDark);
    b.Cylinder({0, 1.4f, 0}, 0.05f, 1.5f, 5, kSteel, kSteel);
    b.StripedCone({0, 2.75f, 0}, 1.25f, 0.6f, 10, kRose, kIvory);
    // The sign on the lid: a cone, tip down, with a scoop.
    b.Push();
    b.Translate({-0.5f, 1.85f, 0});
    b.RotateX(180);
    b.Cone({0, 0, 0}, 0.17f, 0.45f, 6, kHoney);
    b.Pop();
    b.Sphere({-0.5f, 1.95f, 0}, 0.2f, 3, 6, kBlush);
}

void FlowerArch(MeshBuilder& b) {
    Pad(b, 1.0f, 0.6f);
    const float half = 0.8f, top = 2.4f;
    for (float x : {-half, half}) b.BevelBox({x, top * 0.5f + 0.1f, 0}, {0.22f, top, 0.22f}, 0.04f, kWhite);
    // Half ring of blossoms over the posts, in turns of colour.
    const Color blossoms[] = {kRose, kButter, kWhite, kCoral, kLilac};
    const int n = 11;
    for (int k = 0; k < n; ++k) {
        const float a = kPi * static_cast<float>(k) / static_cast<float>(n - 1);
        const Vec3 c{half * std::cos(a), top + 0.1f + 0.85f * std::sin(a), 0};
        b.Sphere(c + Vec3{0, 0, -0.05f}, 0.24f, 3, 6, kLeafDark);
        b.Sphere(c + Vec3{0, 0, -0.2f}, 0.17f, 3, 6, blossoms[k % 5]);
    }
    AddBush(b, {-half - 0.1f, 0.12f, -0.35f}, 0.35f, kLeaf);
    AddBush(b, {half + 0.1f, 0.12f, -0.35f}, 0.35f, kLeaf);
}

void MusicKiosk(MeshBuilder& b) {
    // Octagonal stage, six slim posts, a striped roof with a pennant.
    b.Cylinder({0, 0, 0}, 1.3f, 0.45f, 8, kStone, kPaverA);
    b.Cylinder({0, 0.45f, 0}, 1.15f, 0.08f, 8, kWood, kWood);
    for (int k = 0; k < 6; ++k) {
        const float a = 2 * kPi * static_cast<float>(k) / 6.0f + kPi / 6;
        b.Cylinder({1.0f * std::cos(a), 0.5f, 1.0f * std::sin(a)}, 0.07f, 1.6f, 5, kWhite, kWhite);
    }
    b.Cylinder({0, 2.1f, 0}, 1.3f, 0.14f, 8, kTeal, kTeal);
    b.StripedCone({0, 2.24f, 0}, 1.35f, 1.1f, 8, kTeal, kIvory);
    AddFlag(b, {0, 3.3f, 0}, 0.8f, kRed);
    // A gold note stand in the middle.
    b.Cylinder({0, 0.53f, 0}, 0.04f, 0.7f, 4, kGoldDeep, kGoldDeep);
    b.Box({0, 1.25f, 0}, {0.4f, 0.28f, 0.04f}, kGold);
}

void FoundersStatue(MeshBuilder& b) {
    // Stepped plinth with a gold plaque, the founder in bronze holding up a key.
    b.BevelBox({0, 0.15f, 0}, {1.9f, 0.3f, 1.9f}, 0.05f, kStoneDark, kStone);
    b.BevelBox({0, 0.85f, 0}, {1.2f, 1.1f, 1.2f}, 0.06f, kStone, kIvory);
    b.Box({0, 0.85f, -0.62f}, {0.7f, 0.35f, 0.04f}, kGold);
    b.Frustum({0, 1.4f, 0}, 0.42f, 0.3f, 1.2f, 8, kBronze, kBronze);       // coat
    b.Cylinder({0, 2.6f, 0}, 0.16f, 0.12f, 6, kBronze, kBronze);           // neck
    b.Sphere({0, 2.95f, 0}, 0.3f, 4, 8, kBronze);                          // head
    b.Cylinder({0, 3.18f, 0}, 0.34f, 0.05f, 8, kBronzeDark, kBronzeDark);  // hat brim
    b.Cylinder({0, 3.22f, 0}, 0.22f, 0.3f, 8, kBronzeDark, kBronzeDark);
    b.Push();
    b.Translate({0.38f, 2.35f, -0.05f});
    b.RotateZ(-35);
    b.Box({0, 0.35f, 0}, {0.16f, 0.75f, 0.16f}, kBronze);  // raised arm
    b.Pop();
    b.Ring({0.78f, 2.98f, -0.05f}, 0.06f, 0.15f, 0.05f, 8, kGold);  // the key
    AddBush(b, {-0.8f, 0.3f, -0.8f}, 0.28f, kLeafDark);
    AddBush(b, {0.8f, 0.3f, -0.8f}, 0.28f, kLeafDark);
}

void ClockColumn(MeshBuilder& b) {
    Pad(b, 0.9f, 0.9f);
    b.Cylinder({0, 0.12f, 0}, 0.5f, 0.4f, 8, kStoneDark, kStone);
    b.Cylinder({0, 0.52f, 0}, 0.22f, 3.0f, 8, kTealDark, kTealDark);
    // The clock head: four faces with hands at ten past ten, a little dome and a gold ball.
    b.BevelBox({0, 3.9f, 0}, {1.1f, 1.0f, 1.1f}, 0.06f, kTeal, kTealDark);
    for (int f = 0; f < 4; ++f) {
        b.Push();
        b.Translate({0, 3.9f, 0});
        b.RotateY(90.0f * static_cast<float>(f));
        b.Push();
        b.Translate({0, 0, -0.56f});
        b.RotateX(-90);
        b.Cylinder({0, 0, 0}, 0.4f, 0.03f, 12, kIvory, kIvory);
        b.Pop();
        b.Push();
        b.Translate({0, 0, -0.6f});
        b.RotateZ(-60);
        b.Box({0, 0.14f, 0}, {0.05f, 0.3f, 0.02f}, kInk);
        b.Pop();
        b.Push();
        b.Translate({0, 0, -0.6f});
        b.RotateZ(60);
        b.Box({0, 0.1f, 0}, {0.05f, 0.22f, 0.02f}, kInk);
        b.Pop();
        b.Pop();
    }
    b.Dome({0, 4.4f, 0}, 0.55f, 3, 8, kTealDark);
    b.Sphere({0, 5.05f, 0}, 0.14f, 3, 6, kGold);
}

void GrandArch(MeshBuilder& b) {
    Pad(b, 1.0f, 0.7f);
    // Two pillars, a lintel with a gold band, a crown with a star.
    for (float x : {-0.7f, 0.7f}) {
        b.BevelBox({x, 0.3f, 0}, {0.55f, 0.4f, 0.8f}, 0.05f, kStoneDark, kStone);
        b.BevelBox({x, 1.85f, 0}, {0.4f, 2.7f, 0.6f}, 0.05f, kIvory, kIvory);
    }
    b.BevelBox({0, 3.5f, 0}, {2.0f, 0.6f, 0.8f}, 0.06f, kIvory, kCream);
    b.Box({0, 3.5f, -0.41f}, {1.8f, 0.2f, 0.03f}, kGold);
    b.Pyramid({0, 3.8f, 0}, 1.3f, 0.6f, 0.5f, kTerracotta, 0.5f);
    AddStar(b, {0, 4.75f, 0}, 0.36f, 0.1f, kGold);
    AddFlag(b, {-0.9f, 3.8f, 0}, 0.9f, kTeal);
    AddFlag(b, {0.9f, 3.8f, 0}, 0.9f, kCoral);
}

}  // namespace

void AddLandmark(MeshBuilder& b, int id) {
    // Built at a little under their size beside the road, where the camera looks from afar.
    b.Scale(Vec3::One() * kLandmarkScale);
    switch ((id - 1 + kLandmarkDesigns) % kLandmarkDesigns + 1) {
        case 1: IceCreamCart(b); break;
        case 2: FlowerArch(b); break;
        case 3: MusicKiosk(b); break;
        case 4: FoundersStatue(b); break;
        case 5: ClockColumn(b); break;
        default: GrandArch(b); break;
    }
}

}  // namespace borough::models
