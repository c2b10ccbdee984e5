#include "scenes/models/CityModel.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "scenes/models/BuildingDesign.h"
#include "scenes/models/BuildingModel.h"
#include "scenes/models/CritterModel.h"
#include "scenes/models/Palette.h"
#include "scenes/models/PropShapes.h"
#include "world/BlocksManager.h"

namespace borough::models {

using namespace palette;

namespace {

constexpr float kPi = 3.14159265358979323846f;
// The promenade runs down the middle of the grid; the cross paths through the pockets.
constexpr float kMidX = BlocksManager::x0;
constexpr float kPromenadeHalf = 1.6f, kCrossHalf = 1.1f;
// The road loop just outside the fullest grid's lots.
constexpr float kRoadWidth = 6.0f;
constexpr float kRoadInnerMinX = BlocksManager::x0 - 2 * BlocksManager::dx - kLotHalf - 1.0f;
constexpr float kRoadInnerMaxX = BlocksManager::x0 + 2 * BlocksManager::dx + kLotHalf + 1.0f;
constexpr float kRoadInnerMinZ = BlocksManager::z0 - 4 * BlocksManager::dz - kLotHalf - 1.5f;
constexpr float kRoadInnerMaxZ = BlocksManager::z0 + 4 * BlocksManager::dz + kLotHalf + 2.5f;

/// Flat rectangle facing up at height y.
void Flat(MeshBuilder& b, float x0, float x1, float z0, float z1, float y, Color c) {
    x0 = std::max(x0, kViewArea.minX);
    x1 = std::min(x1, kViewArea.maxX);
    z0 = std::max(z0, kViewArea.minZ);
    z1 = std::min(z1, kViewArea.maxZ);
    if (x1 <= x0 || z1 <= z0) return;
    b.Quad({x0, y, z0}, {x0, y, z1}, {x1, y, z1}, {x1, y, z0}, c);
}

/// Flat disc facing up (a fan), `segments` sides.
void Disc(MeshBuilder& b, Vec3 c, float r, int segments, Color color) {
    for (int k = 0; k < segments; ++k) {
        float a0 = 2 * kPi * static_cast<float>(k) / static_cast<float>(segments);
        float a1 = 2 * kPi * static_cast<float>(k + 1) / static_cast<float>(segments);
        b.Triangle(c, {c.x + r * std::cos(a1), c.y, c.z + r * std::sin(a1)}, {c.x + r * std::cos(a0), c.y, c.z + r * std::sin(a0)},
                   color);
    }
}

void HorizontalRoad(MeshBuilder& b, float z0, float z1) {
    float x0 = kRoadInnerMinX - kRoadWidth, x1 = kRoadInnerMaxX + kRoadWidth, zc = (z0 + z1) * 0.5f;
    // Markings first: the road under them is then skipped by the depth test.
    for (float x = x0 + 1.5f; x < x1 - 2; x += 5.0f) Flat(b, x, x + 2.4f, zc - 0.16f, zc + 0.16f, 0.07f, kWhite);
    for (int k = 0; k < 5; ++k) {
        float x = kMidX - 3 + 1.3f * static_cast<float>(k);
        Flat(b, x, x + 0.7f, z0 + 0.5f, z1 - 0.5f, 0.07f, kWhite);
    }
    Flat(b, x0, x1, z0, z1, 0.05f, kRoad);
    Flat(b, x0, x1, z0 - 1.4f, z0, 0.06f, kPavement);
    Flat(b, x0, x1, z1, z1 + 1.4f, 0.06f, kPavement);
}

void FlowerBed(MeshBuilder& b, Vec3 c, float r, int flowers, uint32_t seed) {
    b.Cylinder(c, r + 0.25f, 0.35f, 10, kStone, kStone);
    b.Cylinder({c.x, c.y + 0.35f, c.z}, r, 0.05f, 10, Darken(kWood, 0.25f), Darken(kWood, 0.3f));
    const Color colours[5] = {kRose, kHoney, kPlum, kWhite, kCoral};
    for (int k = 0; k < flowers; ++k) {
        float a = 2 * kPi * static_cast<float>(k) / static_cast<float>(flowers) + 0.3f * static_cast<float>(seed);
        float d = r * (k % 2 == 0 ? 0.62f : 0.3f);
        Vec3 p{c.x + d * std::cos(a), c.y + 0.6f, c.z + d * std::sin(a)};
        b.Sphere({p.x, p.y - 0.15f, p.z}, 0.32f, 2, 5, kLeafDark);
        b.Sphere({p.x, p.y + 0.12f, p.z}, 0.24f, 2, 5, colours[(k + seed) % 5]);
    }
}

void Bench(MeshBuilder& b, Vec3 p, float yaw) {
    b.Push();
    b.Translate(p);
    b.RotateY(yaw);
    b.Box({0, 0.6f, 0}, {2.2f, 0.15f, 0.8f}, kWood);
    b.Box({0, 1.1f, 0.35f}, {2.2f, 0.55f, 0.12f}, kWood);
    for (float s : {-1.0f, 1.0f}) b.Box({s * 0.9f, 0.3f, 0}, {0.15f, 0.6f, 0.7f}, kTealDark);
    b.Pop();
}

void Fountain(MeshBuilder& b, Vec3 c) {
    b.Cylinder(c, 3.0f, 0.7f, 12, kStone, Lighten(kStone, 0.2f));
    b.Cylinder({c.x, c.y + 0.7f, c.z}, 2.6f, 0.04f, 12, kWater, kWater);
    b.Cylinder({c.x, c.y + 0.7f, c.z}, 0.45f, 1.5f, 8, kStone, kStone);
    b.Frustum({c.x, c.y + 2.2f, c.z}, 0.5f, 1.3f, 0.4f, 10, Lighten(kStone, 0.1f), kWater);
    b.Sphere({c.x, c.y + 2.9f, c.z}, 0.45f, 3, 6, Lighten(kWater, 0.35f));
    b.Dome({c.x, c.y + 0.72f, c.z}, 1.0f, 2, 8, Lighten(kWater, 0.25f));
}

void Pond(MeshBuilder& b, Vec3 c, float r) {
    b.Push();
    b.Translate(c);
    b.Scale({1.25f, 1, 0.9f});
    b.Cylinder({0, 0, 0}, r + 0.7f, 0.18f, 14, kSand, Lighten(kSand, 0.15f));
    b.Cylinder({0, 0.18f, 0}, r, 0.04f, 14, kWater, kWater);
    b.Cylinder({0.6f, 0.22f, -0.4f}, r * 0.55f, 0.03f, 12, kWaterDeep, kWaterDeep);
    for (int k = 0; k < 7; ++k) {
        float a = 2 * kPi * static_cast<float>(k) / 7.0f + 0.4f;
        b.Sphere({(r + 0.55f) * std::cos(a), 0.25f, (r + 0.55f) * std::sin(a)}, 0.45f, 2, 5, kStone);
    }
    b.Cylinder({-1.2f, 0.24f, 0.8f}, 0.55f, 0.03f, 6, kLeaf, kLeaf);
    b.Cylinder({1.4f, 0.24f, 1.0f}, 0.45f, 0.03f, 6, kLeaf, kLeaf);
    b.Pop();
    // A duck family.
    for (int k = 0; k < 2; ++k) {
        b.Push();
        b.Translate({c.x - 1.5f + 2.6f * static_cast<float>(k), 0.22f, c.z - 0.6f + 0.5f * static_cast<float>(k)});
        b.RotateY(200 + 50 * static_cast<float>(k));
        b.Scale(Vec3::One() * (k == 0 ? 1.4f : 1.0f));
        AddCritter(b, {Species::Chick, kButter, 0});
        b.Pop();
    }
}

void House(MeshBuilder& b, int level, Vec3 p, float yaw, float scale) {
    b.Push();
    b.Translate(p);
    b.RotateY(yaw);
    b.Scale(Vec3::One() * scale);
    AddBuilding(b, DesignForLevel(level));
    b.Pop();
}

}  // namespace

const std::vector<Vec3>& PlotSpots() {
    static const std::vector<Vec3> spots = [] {
        std::vector<Vec3> all;
        for (int n = 1; n <= BlocksManager::kMaxBlocks; ++n)
            for (const auto& p : BlocksManager::LayoutPositions(n)) {
                Vec3 g{p.x, 0, p.z};
                bool known = std::any_of(all.begin(), all.end(), [&](const Vec3& q) { return (q - g).Length() < 0.01f; });
                if (!known) all.push_back(g);
            }
        return all;
    }();
    return spots;
}

bool OnAnyLot(float x, float z, float pad) {
    for (const auto& p : PlotSpots())
        if (std::fabs(x - p.x) < kLotHalf + pad && std::fabs(z - p.z) < kLotHalf + pad) return true;
    return false;
}

const std::vector<Vec3>& DecorPockets() {
    // Between the rows of five: z0 + dz * (3, 1, -1, -3); in the outer and the middle column.
    static const std::vector<Vec3> pockets = [] {
        std::vector<Vec3> out;
        for (int r : {3, 1, -1, -3})
            for (int c : {-1, 0, 1})
                out.push_back({BlocksManager::x0 + 2 * BlocksManager::dx * static_cast<float>(c), 0,
                               BlocksManager::z0 + BlocksManager::dz * static_cast<float>(r)});
        return out;
    }();
    return pockets;
}

void AddCityGround(MeshBuilder& b) {
    const auto& pockets = DecorPockets();
    // Topmost first, the lawn last (the depth test then skips the lawn under the paths).
    // Round plazas where the cross paths meet the promenade, and flower dots on the lawn.
    for (const auto& p : pockets)
        if (std::fabs(p.x - kMidX) < 0.1f) {
            Disc(b, {p.x, 0.045f, p.z}, 3.3f, 14, kPaverA);
            Disc(b, {p.x, 0.04f, p.z}, 3.8f, 14, kKerb);
        }
    // Promenade with a kerb line on each side.
    float zTop = kRoadInnerMaxZ, zBottom = kRoadInnerMinZ;
    Flat(b, kMidX - kPromenadeHalf, kMidX + kPromenadeHalf, zBottom, zTop, 0.03f, kPaverB);
    Flat(b, kMidX - kPromenadeHalf - 0.3f, kMidX - kPromenadeHalf, zBottom, zTop, 0.03f, kKerb);
    Flat(b, kMidX + kPromenadeHalf, kMidX + kPromenadeHalf + 0.3f, zBottom, zTop, 0.03f, kKerb);
    // Cross paths through the pockets, out to the road.
    for (int r : {3, 1, -1, -3}) {
        float z = BlocksManager::z0 + BlocksManager::dz * static_cast<float>(r);
        Flat(b, kRoadInnerMinX, kMidX - kPromenadeHalf - 0.3f, z - kCrossHalf, z + kCrossHalf, 0.02f, kSand);
        Flat(b, kMidX + kPromenadeHalf + 0.3f, kRoadInnerMaxX, z - kCrossHalf, z + kCrossHalf, 0.02f, kSand);
    }
    // The road loop: the near and far legs are what the camera sees (under the interface's
    // bars); the side legs stay beyond the screen's edges.
    HorizontalRoad(b, kRoadInnerMaxZ, kRoadInnerMaxZ + kRoadWidth);
    HorizontalRoad(b, kRoadInnerMinZ - kRoadWidth, kRoadInnerMinZ);
    Flat(b, kRoadInnerMinX - kRoadWidth, kRoadInnerMinX, kRoadInnerMinZ, kRoadInnerMaxZ, 0.05f, kRoad);
    Flat(b, kRoadInnerMaxX, kRoadInnerMaxX + kRoadWidth, kRoadInnerMinZ, kRoadInnerMaxZ, 0.05f, kRoad);
    // The lawn is the camera's background colour (kLawn); only its darker mown stripes are
    // drawn, which spares software GL half the screen.
    const float stripe = BlocksManager::dz * 0.5f;
    for (float z = kViewArea.minZ; z < kViewArea.maxZ; z += 2 * stripe)
        Flat(b, kViewArea.minX, kViewArea.maxX, z, z + stripe, 0.0f, Mix(kGrass, kGrassDark, 0.6f));
}

void AddCityDecor(MeshBuilder& b) {
    const auto& pockets = DecorPockets();  // rows top to bottom, columns left, middle, right
    auto at = [&](int row, int col) { return pockets[static_cast<size_t>(row * 3 + col)]; };

    // Middle column: the promenade's plazas (the lowest only paving, see below).
    FlowerBed(b, at(0, 1), 2.0f, 8, 1);
    AddTree(b, at(0, 1) + Vec3{0, 0.4f, 0.3f}, 3.6f, false, kLeaf);
    Fountain(b, at(1, 1));
    FlowerBed(b, at(2, 1), 2.2f, 10, 3);
    // The lowest middle pocket is where a row of seven's odd plot stands: it stays a plain
    // plaza. Lamps and benches at the other plazas' edges.
    for (int r = 0; r < 3; ++r) {
        Vec3 c = at(r, 1);
        for (float s : {-1.0f, 1.0f}) AddLamp(b, {c.x + s * 3.9f, 0, c.z - 2.6f}, 4.0f);
        if (r % 2 == 1) {
            Bench(b, {c.x - 3.3f, 0, c.z + 2.4f}, 0);
            Bench(b, {c.x + 3.3f, 0, c.z + 2.4f}, 0);
        }
    }

    // Left column (the camera shows x from about -13 on).
    Pond(b, at(0, 0) + Vec3{-0.6f, 0, 0.4f}, 2.8f);
    AddTree(b, at(1, 0) + Vec3{-2.6f, 0, 1.8f}, 4.6f, false, kLeaf);
    AddTree(b, at(1, 0) + Vec3{1.6f, 0, 2.4f}, 4.0f, true, kLeafDark);
    AddBush(b, at(1, 0) + Vec3{2.6f, 0, -2.6f}, 0.9f, kLeafDark);
    AddBush(b, at(1, 0) + Vec3{-0.4f, 0, -2.8f}, 0.7f, kLeaf);
    House(b, 6, at(2, 0) + Vec3{-1.0f, 0, 1.2f}, 0, 7.0f);
    AddBush(b, at(2, 0) + Vec3{3.2f, 0, -2.4f}, 0.8f, kLeaf);
    AddTree(b, at(3, 0) + Vec3{-2.4f, 0, 1.6f}, 4.2f, true, kLeaf);
    AddTree(b, at(3, 0) + Vec3{1.4f, 0, 2.2f}, 4.6f, false, kLeafDark);
    FlowerBed(b, at(3, 0) + Vec3{1.8f, 0, -2.5f}, 0.9f, 4, 2);

    // Right column.
    {
        Vec3 c = at(0, 2);
        AddFence(b, c + Vec3{-3.2f, 0, -2.9f}, c + Vec3{3.2f, 0, -2.9f}, 1.0f, kWhite);
        for (int k = 0; k < 3; ++k) FlowerBed(b, c + Vec3{-2.4f + 2.4f * static_cast<float>(k), 0, 0.4f}, 0.85f, 4, static_cast<uint32_t>(k));
        AddTree(b, c + Vec3{2.6f, 0, 2.6f}, 3.4f, true, kLeafDark);
    }
    AddTree(b, at(1, 2) + Vec3{2.4f, 0, 1.8f}, 4.6f, false, kLeafDark);
    Bench(b, at(1, 2) + Vec3{-1.6f, 0, 2.3f}, 0);
    AddLamp(b, at(1, 2) + Vec3{-3.6f, 0, -2.6f}, 4.0f);
    AddTree(b, at(2, 2) + Vec3{-2.0f, 0, 1.8f}, 4.4f, true, kLeaf);
    AddTree(b, at(2, 2) + Vec3{1.8f, 0, 2.4f}, 3.8f, true, kLeafDark);
    AddBush(b, at(2, 2) + Vec3{0, 0, -2.6f}, 0.9f, kLeaf);
    House(b, 8, at(3, 2) + Vec3{1.0f, 0, 1.0f}, 0, 7.0f);
    AddBush(b, at(3, 2) + Vec3{-3.0f, 0, -2.4f}, 0.8f, kLeafDark);

    // Lamps along the near and far roads, trees and houses beyond them.
    for (float x = kRoadInnerMinX + 4; x < kRoadInnerMaxX; x += 12.0f) {
        AddLamp(b, {x, 0.06f, kRoadInnerMinZ - 0.7f}, 4.5f);
        AddLamp(b, {x, 0.06f, kRoadInnerMaxZ + 0.7f}, 4.5f);
    }
    for (float x = kRoadInnerMinX - 2; x < kRoadInnerMaxX + 4; x += 6.5f)
        AddTree(b, {x, 0, kRoadInnerMaxZ + kRoadWidth + 3.5f}, 5.0f, static_cast<int>(x) % 3 == 0, kLeafDark);
    House(b, 12, {kMidX - 12, 0, kRoadInnerMaxZ + kRoadWidth + 10}, 0, 8.0f);
    House(b, 17, {kMidX + 12, 0, kRoadInnerMaxZ + kRoadWidth + 10}, 0, 8.0f);
}

}  // namespace borough::models
