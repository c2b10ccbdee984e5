#include "scenes/models/CityModel.h"

#include <cmath>
#include <cstdint>

#include "scenes/models/CritterModel.h"
#include "scenes/models/Palette.h"
#include "scenes/models/PropShapes.h"

namespace borough::models {

using namespace palette;

namespace {

constexpr float kPi = 3.14159265358979323846f;
// The road loop: its inner edge keeps a margin around the plots' square.
constexpr float kMargin = 4.0f, kRoadWidth = 6.0f;
constexpr float kInnerMinX = kGridArea.minX - kMargin, kInnerMaxX = kGridArea.maxX + kMargin;
constexpr float kInnerMinZ = kGridArea.minZ - kMargin, kInnerMaxZ = kGridArea.maxZ + kMargin;
constexpr float kOuterMinX = kInnerMinX - kRoadWidth, kOuterMaxX = kInnerMaxX + kRoadWidth;
constexpr float kOuterMinZ = kInnerMinZ - kRoadWidth, kOuterMaxZ = kInnerMaxZ + kRoadWidth;
// Extent of the grass.
constexpr float kWorldMinX = -110, kWorldMaxX = 140, kWorldMinZ = -150, kWorldMaxZ = 120;
constexpr Vec3 kPond{-52, 0, -8};
constexpr float kPondRadius = 11;

// Small deterministic generator so the city is the same on every start.
struct Lcg {
    uint32_t s;
    float Next() {
        s = s * 1664525u + 1013904223u;
        return static_cast<float>(s >> 8) / static_cast<float>(1u << 24);
    }
    float Range(float a, float b) { return a + (b - a) * Next(); }
};

bool NearRoadOrSquare(float x, float z, float pad) {
    return x > kOuterMinX - pad && x < kOuterMaxX + pad && z > kOuterMinZ - pad && z < kOuterMaxZ + pad;
}

bool NearHouse(float x, float z, float pad) {
    for (auto& h : CityHouses())
        if (std::fabs(x - h.position.x) < pad && std::fabs(z - h.position.z) < pad) return true;
    return false;
}

bool NearPond(float x, float z, float pad) {
    float dx = x - kPond.x, dz = z - kPond.z;
    return dx * dx + dz * dz < (kPondRadius + pad) * (kPondRadius + pad);
}

void RoadStrip(MeshBuilder& b, float x0, float x1, float z0, float z1, bool alongX) {
    b.Box({(x0 + x1) * 0.5f, 0.04f, (z0 + z1) * 0.5f}, {x1 - x0, 0.08f, z1 - z0}, BoxColors::TopSides(kRoad, Darken(kRoad, 0.2f)));
    // Dashed centre line.
    float len = alongX ? x1 - x0 : z1 - z0;
    int dashes = static_cast<int>(len / 5.0f);
    for (int k = 0; k < dashes; ++k) {
        float t = (static_cast<float>(k) + 0.5f) / static_cast<float>(dashes);
        if (alongX) b.Box({x0 + len * t, 0.085f, (z0 + z1) * 0.5f}, {2.2f, 0.01f, 0.3f}, kWhite);
        else b.Box({(x0 + x1) * 0.5f, 0.085f, z0 + len * t}, {0.3f, 0.01f, 2.2f}, kWhite);
    }
}

}  // namespace

const std::vector<CityHouse>& CityHouses() {
    // Their fronts face the road; the rows behind and in front of the square face the camera.
    static const std::vector<CityHouse> houses = {
        {6, {-42, 0, 22}, 90},   {16, {-42, 0, -36}, 90}, {9, {-40, 0, -70}, 90},
        {12, {62, 0, 16}, -90},  {19, {62, 0, -24}, -90}, {22, {64, 0, -62}, -90},
        {17, {-2, 0, -72}, 0},   {7, {22, 0, -74}, 0},    {13, {42, 0, -72}, 0},
        {5, {2, 0, 51}, 0},      {18, {28, 0, 52}, 0},
    };
    return houses;
}

void AddCityGround(MeshBuilder& b) {
    // Grass in large patches of two greens.
    const int nx = 10, nz = 10;
    float sx = (kWorldMaxX - kWorldMinX) / nx, sz = (kWorldMaxZ - kWorldMinZ) / nz;
    for (int i = 0; i < nx; ++i)
        for (int j = 0; j < nz; ++j) {
            float x0 = kWorldMinX + sx * static_cast<float>(i), z0 = kWorldMinZ + sz * static_cast<float>(j);
            Color c = (i + j) % 2 == 0 ? kGrass : Mix(kGrass, kGrassDark, 0.5f);
            b.Quad({x0, 0, z0}, {x0, 0, z0 + sz}, {x0 + sx, 0, z0 + sz}, {x0 + sx, 0, z0}, c);
        }
    // The paved square inside the loop (the plots stand on it), with a border.
    b.Box({(kInnerMinX + kInnerMaxX) * 0.5f, 0.03f, (kInnerMinZ + kInnerMaxZ) * 0.5f},
          {kInnerMaxX - kInnerMinX, 0.06f, kInnerMaxZ - kInnerMinZ}, BoxColors::TopSides(kPavement, kKerb));
    b.Box({(kGridArea.minX + kGridArea.maxX) * 0.5f, 0.065f, (kGridArea.minZ + kGridArea.maxZ) * 0.5f},
          {kGridArea.maxX - kGridArea.minX + 2, 0.01f, kGridArea.maxZ - kGridArea.minZ + 2}, Mix(kPavement, kSand, 0.35f));
    // Road loop: four strips, then the outer pavement.
    RoadStrip(b, kOuterMinX, kOuterMaxX, kOuterMinZ, kInnerMinZ, true);
    RoadStrip(b, kOuterMinX, kOuterMaxX, kInnerMaxZ, kOuterMaxZ, true);
    RoadStrip(b, kOuterMinX, kInnerMinX, kInnerMinZ, kInnerMaxZ, false);
    RoadStrip(b, kInnerMaxX, kOuterMaxX, kInnerMinZ, kInnerMaxZ, false);
    float p = 1.6f;
    b.Box({(kOuterMinX + kOuterMaxX) * 0.5f, 0.06f, kOuterMinZ - p * 0.5f}, {kOuterMaxX - kOuterMinX + 2 * p, 0.12f, p}, kKerb);
    b.Box({(kOuterMinX + kOuterMaxX) * 0.5f, 0.06f, kOuterMaxZ + p * 0.5f}, {kOuterMaxX - kOuterMinX + 2 * p, 0.12f, p}, kKerb);
    b.Box({kOuterMinX - p * 0.5f, 0.06f, (kOuterMinZ + kOuterMaxZ) * 0.5f}, {p, 0.12f, kOuterMaxZ - kOuterMinZ}, kKerb);
    b.Box({kOuterMaxX + p * 0.5f, 0.06f, (kOuterMinZ + kOuterMaxZ) * 0.5f}, {p, 0.12f, kOuterMaxZ - kOuterMinZ}, kKerb);
    // Zebra crossings near the corners.
    for (int k = 0; k < 5; ++k) {
        float x = kInnerMinX + 8 + 1.2f * static_cast<float>(k);
        b.Box({x, 0.085f, (kOuterMinZ + kInnerMinZ) * 0.5f}, {0.6f, 0.01f, kRoadWidth * 0.8f}, kWhite);
        b.Box({x, 0.085f, (kOuterMaxZ + kInnerMaxZ) * 0.5f}, {0.6f, 0.01f, kRoadWidth * 0.8f}, kWhite);
    }
    // Paths from the road to the pond and the houses.
    b.Box({(kPond.x + kPondRadius + kOuterMinX) * 0.5f, 0.02f, kPond.z}, {kOuterMinX - kPond.x - kPondRadius, 0.04f, 2.4f}, kSand);
}

void AddCityWater(MeshBuilder& b) {
    b.Cylinder({kPond.x, 0, kPond.z}, kPondRadius + 1.2f, 0.15f, 18, kSand, Lighten(kSand, 0.1f));
    b.Cylinder({kPond.x, 0.1f, kPond.z}, kPondRadius, 0.1f, 18, kWater, kWater);
    b.Cylinder({kPond.x + 1, 0.15f, kPond.z - 1}, kPondRadius * 0.55f, 0.08f, 14, kWaterDeep, kWaterDeep);
    Lcg r{7};
    for (int k = 0; k < 7; ++k) {
        float a = r.Range(0, 2 * kPi), d = r.Range(3, kPondRadius - 2);
        b.Cylinder({kPond.x + d * std::cos(a), 0.22f, kPond.z + d * std::sin(a)}, r.Range(0.7f, 1.1f), 0.05f, 7, kLeaf, kLeaf);
    }
    for (int k = 0; k < 9; ++k) {
        float a = 2 * kPi * static_cast<float>(k) / 9.0f;
        b.Sphere({kPond.x + (kPondRadius + 0.6f) * std::cos(a), 0.2f, kPond.z + (kPondRadius + 0.6f) * std::sin(a)}, 0.7f, 2, 5, kStone);
    }
    // Two ducks.
    for (int k = 0; k < 2; ++k) {
        b.Push();
        b.Translate({kPond.x - 3 + 6 * static_cast<float>(k), 0.2f, kPond.z + 2 - 4 * static_cast<float>(k)});
        b.RotateY(200 + 60 * static_cast<float>(k));
        b.Scale({1.6f, 1.6f, 1.6f});
        AddCritter(b, {Species::Chick, kButter, 0});
        b.Pop();
    }
}

void AddCityGreenery(MeshBuilder& b) {
    Lcg r{2024};
    int placed = 0;
    for (int tries = 0; tries < 400 && placed < 46; ++tries) {
        float x = r.Range(kWorldMinX + 5, kWorldMaxX - 5), z = r.Range(kWorldMinZ + 5, kWorldMaxZ - 5);
        if (NearRoadOrSquare(x, z, 4) || NearHouse(x, z, 8) || NearPond(x, z, 3)) continue;
        float h = r.Range(4.5f, 7.5f);
        bool conifer = r.Next() < 0.35f;
        Color leaves = r.Next() < 0.5f ? kLeaf : kLeafDark;
        AddTree(b, {x, 0, z}, h, conifer, leaves);
        ++placed;
    }
    // Rows of trees along the road, outside the pavement.
    for (float z = kOuterMinZ + 6; z < kOuterMaxZ - 4; z += 11) {
        if (!NearHouse(kOuterMinX - 4, z, 7) && !NearPond(kOuterMinX - 4, z, 2)) AddTree(b, {kOuterMinX - 4, 0, z}, 5.5f, false, kLeaf);
        if (!NearHouse(kOuterMaxX + 4, z, 7)) AddTree(b, {kOuterMaxX + 4, 0, z}, 5.5f, false, kLeafDark);
    }
    // Rows in the strips the camera sees beyond the near and the far road.
    for (float x = kGridArea.minX + 2; x <= kGridArea.maxX - 2; x += 7) {
        if (!NearHouse(x, kOuterMaxZ + 4.5f, 7)) AddTree(b, {x, 0, kOuterMaxZ + 4.5f}, 4.5f, static_cast<int>(x) % 2 == 0, kLeaf);
        if (!NearHouse(x, kOuterMinZ - 4.5f, 7)) AddTree(b, {x, 0, kOuterMinZ - 4.5f}, 6.0f, false, kLeafDark);
    }
    // Bushes and flower beds by the houses.
    const Color flowers[4] = {kRose, kHoney, kPlum, kWhite};
    int k = 0;
    for (auto& h : CityHouses()) {
        for (int f = 0; f < 4; ++f) {
            // In front of the house: its front (+z before the turn) turned by its yaw.
            float a = h.yaw * kPi / 180.0f;
            float ox = -5.0f + 3.3f * static_cast<float>(f);
            Vec3 front{std::sin(a), 0, std::cos(a)}, side{std::cos(a), 0, -std::sin(a)};
            Vec3 p = h.position + front * 5.5f + side * ox;
            if (NearRoadOrSquare(p.x, p.z, 0.5f)) continue;
            AddBush(b, p, 0.9f, kLeafDark);
            b.Sphere({p.x, 1.5f, p.z}, 0.35f, 2, 5, flowers[(k + f) % 4]);
        }
        ++k;
    }
}

void AddCityProps(MeshBuilder& b) {
    // Lamp posts on the square's edge, just inside the road.
    for (float x = kInnerMinX + 1; x <= kInnerMaxX - 1; x += 14.5f) {
        AddLamp(b, {x, 0.06f, kInnerMinZ + 1}, 5.5f);
        AddLamp(b, {x, 0.06f, kInnerMaxZ - 1}, 5.5f);
    }
    for (float z = kInnerMinZ + 15; z <= kInnerMaxZ - 10; z += 15) {
        AddLamp(b, {kInnerMinX + 1, 0.06f, z}, 5.5f);
        AddLamp(b, {kInnerMaxX - 1, 0.06f, z}, 5.5f);
    }
    // Fences along the far side of the pavements, with gaps for the paths.
    AddFence(b, {kOuterMinX - 2.2f, 0, kOuterMinZ}, {kOuterMinX - 2.2f, 0, kPond.z - 3}, 1.2f, kWhite);
    AddFence(b, {kOuterMinX - 2.2f, 0, kPond.z + 3}, {kOuterMinX - 2.2f, 0, kOuterMaxZ}, 1.2f, kWhite);
    AddFence(b, {kOuterMaxX + 2.2f, 0, kOuterMinZ}, {kOuterMaxX + 2.2f, 0, kOuterMaxZ}, 1.2f, kWhite);
    AddFence(b, {kOuterMinX, 0, kOuterMaxZ + 2.2f}, {kOuterMaxX, 0, kOuterMaxZ + 2.2f}, 1.2f, kWoodDark);
    // Benches by the pond.
    for (int k = 0; k < 3; ++k) {
        float a = kPi * (0.2f + 0.3f * static_cast<float>(k));
        Vec3 p{kPond.x + (kPondRadius + 3) * std::cos(a), 0, kPond.z + (kPondRadius + 3) * std::sin(a)};
        b.Push();
        b.Translate(p);
        b.RotateY(-a * 180.0f / kPi - 90);
        b.Box({0, 0.6f, 0}, {2.4f, 0.15f, 0.8f}, kWood);
        b.Box({0, 1.1f, 0.35f}, {2.4f, 0.6f, 0.12f}, kWood);
        for (float s : {-1.0f, 1.0f}) b.Box({s * 1.0f, 0.3f, 0}, {0.15f, 0.6f, 0.7f}, kTealDark);
        b.Pop();
    }
}

}  // namespace borough::models
