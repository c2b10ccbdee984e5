/*
 * Instantiates prefabs by resource name and checks the structure that game code counts on: child
 * order, names, tags, colliders, animator parameters and mesh geometry. The fixture registers the
 * prefabs with its own engine before each test, and checks of behaviour over time step that engine
 * by hand. Models are compared through reduced forms: LookOf keeps bounds and colours,
 * SilhouetteOf keeps the front outline and main colour, and ExpectWellFormed tests the raw
 * triangles. The two MeshBuilder tests at the end work on bare meshes and need no engine.
 */
#include "scenes/Prefabs.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <tuple>
#include <vector>

#include "engine/Animator.h"
#include "engine/Engine.h"
#include "engine/Mesh.h"
#include "engine/ParticleEffect.h"
#include "engine/Physics.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "scenes/models/CityModel.h"
#include "scenes/models/MeshBuilder.h"
#include "world/BlocksManager.h"
#include "world/Build.h"

namespace {

using borough::prefabs::kSlotPosition;
using eng::GameObject;
using eng::Mesh;
using eng::Vec3;

// GoogleTest makes a new fixture object for each test, so every test starts with a fresh engine
// and may leave what it created in the scene.
class PrefabsTest : public ::testing::Test {
protected:
    void SetUp() override { borough::RegisterPrefabs(engine); }
    // Records a failure when the prefab is missing but still returns null, because ASSERT cannot
    // be used in a function that returns a value. A caller that must not go on with null needs its
    // own ASSERT.
    GameObject* Make(const std::string& name, GameObject* parent = nullptr) {
        GameObject* obj = engine.Instantiate(name, parent);
        EXPECT_NE(obj, nullptr) << name;
        return obj;
    }
    static std::string Cat(int lv) { return "Prefabs/Cat/Cat" + std::to_string(lv); }
    static std::string Animal(int lv) { return "Prefabs/Animal/Animal" + std::to_string(lv); }

    eng::Engine engine;
};

// The engine call fills a vector of mutable pointers, so the result is copied into const pointers
// that callers can only read through.
std::vector<const eng::MeshRenderer*> Renderers(const GameObject* root) {
    std::vector<eng::MeshRenderer*> out;
    root->GetComponentsInChildren(out, true);
    return {out.begin(), out.end()};
}

// Checks one mesh: indices in range, unit normals that agree with each triangle's winding.
void ExpectWellFormed(const Mesh& m, const std::string& what) {
    // The index checks come first because the triangle loop below reads vertices without a bounds
    // check. A failed ASSERT leaves only this helper, so the calling test carries on with its next
    // mesh.
    ASSERT_FALSE(m.indices.empty()) << what;
    ASSERT_EQ(m.indices.size() % 3, 0u) << what;
    for (uint32_t i : m.indices) ASSERT_LT(i, m.vertices.size()) << what;
    for (auto& v : m.vertices) ASSERT_NEAR(v.normal.Length(), 1.0f, 1e-3f) << what;
    for (size_t t = 0; t < m.indices.size(); t += 3) {
        const auto& a = m.vertices[m.indices[t]];
        const auto& b = m.vertices[m.indices[t + 1]];
        const auto& c = m.vertices[m.indices[t + 2]];
        // The cross product of two edges gives the side the winding faces: (0,0,0), (1,0,0),
        // (0,1,0) gives (0,0,1). Its length is twice the triangle's area, so zero means there is
        // no direction to normalise.
        Vec3 wind = eng::Cross(b.position - a.position, c.position - a.position);
        ASSERT_GT(wind.Length(), 0.0f) << what << ": degenerate triangle " << t / 3;
        // 0.999 allows about 2.5 degrees between the face and each corner's normal. That demands
        // flat shading: normals averaged across neighbouring faces at an angle would fail.
        for (auto* v : {&a, &b, &c})
            ASSERT_GT(eng::Dot(wind.Normalized(), v->normal), 0.999f) << what << ": triangle " << t / 3;
    }
}

// Bounds and the set of colours: what makes two models look different.
using Look = std::tuple<std::pair<Vec3, Vec3>, std::vector<std::tuple<float, float, float>>>;
// Reduces a mesh to its bounds and its distinct colours, whatever the order or number of vertices.
// The sort has to come before unique, which removes only adjacent repeats: red, blue, red ends as
// two entries.
Look LookOf(const Mesh& m) {
    std::vector<std::tuple<float, float, float>> colours;
    for (auto& v : m.vertices) colours.emplace_back(v.color.r, v.color.g, v.color.b);
    std::sort(colours.begin(), colours.end());
    colours.erase(std::unique(colours.begin(), colours.end()), colours.end());
    return {m.Bounds(), colours};
}

// Bounds match within 1e-4 but colours must be exactly equal. Two shapes with the same bounds and
// the same colours count as the same look, so a new model has to differ in size or palette to
// pass.
bool SameLook(const Look& a, const Look& b) {
    auto near = [](Vec3 p, Vec3 q) { return (p - q).Length() < 1e-4f; };
    return near(std::get<0>(a).first, std::get<0>(b).first) && near(std::get<0>(a).second, std::get<0>(b).second) &&
           std::get<1>(a) == std::get<1>(b);
}

// [SECTION] Registry

TEST_F(PrefabsTest, EveryGameResourceIsRegisteredAndBuilds) {
    // The expected names are written out by hand instead of being taken from the registry. A new
    // prefab must be added here too.
    std::vector<std::string> names = {"Prefabs/Block",       "Prefabs/box_normal",   "Prefabs/box_high",
                                      "Prefabs/Balloon",     "Prefabs/Trash",        "Prefabs/Effects/Flash",
                                      "Prefabs/Effects/Exp", "Prefabs/Effects/Smoke", "Prefabs/Effects/GoldRain",
                                      "Prefabs/UI/NewCoin",  "Prefabs/BICON",        "Prefabs/City"};
    names.push_back("Prefabs/Effects/MergeBurst");
    for (int lv = 1; lv <= 50; ++lv) {
        names.push_back(Cat(lv));
        names.push_back(Animal(lv));
    }
    for (int id = 1; id <= 6; ++id) names.push_back("Prefabs/Landmark/" + std::to_string(id));
    auto listed = borough::prefabs::AllResourceNames();
    std::sort(listed.begin(), listed.end());
    auto expected = names;
    std::sort(expected.begin(), expected.end());
    // Both lists are sorted, so order does not matter, but a missing, extra or doubled name fails.
    // The expected total is 13 single names, 100 for the two sets of fifty levels and 6 landmarks:
    // 119.
    EXPECT_EQ(listed, expected);
    for (auto& n : names) {
        ASSERT_TRUE(engine.HasResource(n)) << n;
        GameObject* obj = engine.Instantiate(n);
        ASSERT_NE(obj, nullptr) << n;
        EXPECT_EQ(obj->parent(), nullptr) << n;
    }
    // The levels just outside 1 to 50 and an incomplete box name must give null, not some nearest
    // prefab.
    for (const char* missing : {"Prefabs/Cat/Cat0", "Prefabs/Cat/Cat51", "Prefabs/Animal/Animal51", "Prefabs/box"})
        EXPECT_EQ(engine.Instantiate(missing), nullptr) << missing;
}

TEST_F(PrefabsTest, InstancesAreBuiltUnderTheGivenParentAndShareTheirMeshes) {
    GameObject* plot = Make("Prefabs/Block");
    GameObject* a = Make(Cat(7), plot);
    GameObject* b = Make(Cat(7));
    ASSERT_TRUE(a && b);
    EXPECT_EQ(a->parent(), plot);
    EXPECT_EQ(plot->childCount(), 4);  // the building is the plot's fourth part
    // The mesh pointers are compared, not their contents, so this holds only if both buildings use
    // one mesh object. One has a parent and the other has none, so sharing must not depend on
    // placement.
    EXPECT_EQ(a->GetComponent<eng::MeshRenderer>()->mesh, b->GetComponent<eng::MeshRenderer>()->mesh);
    EXPECT_NE(a->GetComponent<eng::MeshRenderer>()->mesh, Make(Cat(8))->GetComponent<eng::MeshRenderer>()->mesh);
}

// A level's models (building, badge digits, animal) live only while something shows them:
// the window bakes every level's icon from them once, and fifty levels kept for good were
// megabytes. Made again, they are the same models; shared while any instance shows them.
TEST_F(PrefabsTest, ALevelsModelsGoWhenNothingShowsThemAndComeBackTheSame) {
    // Returns owning pointers, so whoever holds the result keeps the meshes alive.
    auto meshesOf = [](const GameObject* root) {
        std::vector<std::shared_ptr<const Mesh>> out;
        for (const eng::MeshRenderer* r : Renderers(root)) out.push_back(r->mesh);
        return out;
    };
    struct Case {
        std::string prefab;
        size_t ownMeshes;  // the level's own; the badge's band shape is shared by many levels
    };
    for (const Case& c : {Case{Cat(9), 2}, Case{Animal(9), 1}}) {
        GameObject* first = Make(c.prefab);
        ASSERT_TRUE(first);
        std::vector<std::shared_ptr<const Mesh>> meshes = meshesOf(first);
        std::vector<size_t> vertexCounts;
        // Weak pointers watch the meshes without keeping them alive. The vertex counts are stored
        // beside them because the meshes themselves are gone by the time the rebuilt ones are
        // compared.
        std::vector<std::weak_ptr<const Mesh>> watched;
        for (const auto& m : meshes) {
            vertexCounts.push_back(m->Ready().vertices.size());
            watched.emplace_back(m);
        }
        GameObject* second = Make(c.prefab);
        EXPECT_EQ(meshesOf(second), meshes) << c.prefab << ": two instances share the models";

        engine.scene().Destroy(first);
        engine.scene().Destroy(second);
        // The flush completes the destruction of both instances before the weak pointers are read.
        engine.scene().FlushDestroyed();
        // This vector is the test's own hold on the meshes. Without clearing it none of them could
        // expire, whatever the engine had released.
        meshes.clear();
        size_t gone = 0;
        for (const auto& w : watched) gone += w.expired() ? 1 : 0;
        // The count is exact in both directions: fewer means a level's model is still held
        // somewhere, more means a shape shared between levels was dropped with it.
        EXPECT_EQ(gone, c.ownMeshes) << c.prefab;

        const auto again = meshesOf(Make(c.prefab));
        ASSERT_EQ(again.size(), vertexCounts.size()) << c.prefab;
        for (size_t i = 0; i < again.size(); ++i)
            EXPECT_EQ(again[i]->Ready().vertices.size(), vertexCounts[i]) << c.prefab << " " << i;
    }
}

// [SECTION] Plot

TEST_F(PrefabsTest, PlotHasExactlyThreePartsWithTheFlashSecondAndTheFrameHidden) {
    GameObject* plot = Make("Prefabs/Block");
    ASSERT_EQ(plot->childCount(), 3);
    EXPECT_EQ(plot->tag, "Block");
    auto* box = plot->GetComponent<eng::BoxCollider>();
    ASSERT_NE(box, nullptr);
    EXPECT_NEAR(box->size.x, 1.0f, 0.05f);
    EXPECT_NEAR(box->size.z, 1.0f, 0.05f);

    // The parts are fetched by index, so their order is part of what the prefab promises: a part
    // inserted before the flash or the frame would break these lookups.
    GameObject* flash = plot->GetChild(1);
    auto* fx = flash->GetComponent<eng::ParticleEffect>();
    ASSERT_NE(fx, nullptr);
    EXPECT_FALSE(fx->isPlaying());
    EXPECT_FALSE(flash->activeSelf());
    GameObject* frame = plot->GetChild(2);
    EXPECT_EQ(frame->name(), "lightFrame");
    EXPECT_FALSE(frame->activeSelf());
    EXPECT_NE(frame->GetComponent<eng::MeshRenderer>(), nullptr);

    // Showing the flash plays it; hiding it ends it.
    flash->SetActive(true);
    // Particles are expected only after a frame has run, so the step has to come between showing
    // the flash and counting them.
    engine.Step(1.0 / 30);
    EXPECT_TRUE(fx->isPlaying());
    EXPECT_GT(fx->AliveCount(), 0);
    flash->SetActive(false);
    // No step comes before this check, so hiding the object must stop the effect at once and not
    // on the next frame.
    EXPECT_FALSE(fx->isPlaying());
}

// [SECTION] Buildings

TEST_F(PrefabsTest, EveryBuildingLevelCarriesColliderBodyAnimatorRoleAndBadge) {
    for (int lv = 1; lv <= 50; ++lv) {
        SCOPED_TRACE("level " + std::to_string(lv));
        GameObject* b = Make(Cat(lv));
        ASSERT_NE(b, nullptr);
        EXPECT_EQ(b->name(), "Cat" + std::to_string(lv));
        EXPECT_EQ(b->tag, "Build");
        EXPECT_EQ(b->transform.localPosition, kSlotPosition);
        auto* box = b->GetComponent<eng::BoxCollider>();
        ASSERT_NE(box, nullptr);
        // The smallest of the three sides is tested, so a collider that is flat in one direction
        // fails even if the other two are large.
        EXPECT_GT(std::min({box->size.x, box->size.y, box->size.z}), 0.1f);
        auto* body = b->GetComponent<eng::Rigidbody>();
        ASSERT_NE(body, nullptr);
        EXPECT_FALSE(body->IsSleeping());
        auto* anim = b->GetComponent<eng::Animator>();
        ASSERT_NE(anim, nullptr);
        EXPECT_GT(anim->GetClipLength("Jump"), 0.0f);
        EXPECT_GT(anim->GetClipLength("Idle"), 0.0f);
        // Two parts of its own: the set-up appends the animal as the third.
        ASSERT_EQ(b->childCount(), 2);
        EXPECT_EQ(b->GetChild(0)->name(), "Role");
        EXPECT_EQ(b->GetChild(1)->name(), "image");
        EXPECT_NE(b->GetChild(1)->Find("No"), nullptr);

        const Mesh& m = *b->GetComponent<eng::MeshRenderer>()->mesh;
        // Three indices make a triangle, so this holds each building below 1,500 triangles, which
        // is 4,500 indices.
        EXPECT_LT(m.indices.size() / 3, 1500u);
        auto [lo, hi] = m.Bounds();
        // In plot units: on the tile, standing on the paving, 0.15 to 1.35 tall.
        Vec3 plo = lo + kSlotPosition, phi = hi + kSlotPosition;
        // Mesh bounds are relative to the building, and adding the slot position alone brings them
        // into plot space. That works only while the prefab's root has no rotation or scale of its
        // own. The tile runs from -0.5 to 0.5 on both ground axes.
        EXPECT_GE(plo.x, -0.5f);
        EXPECT_LE(phi.x, 0.5f);
        EXPECT_GE(plo.z, -0.5f);
        EXPECT_LE(phi.z, 0.5f);
        // The lowest point may lie between -0.008 and 0.032, so a building can neither float
        // visibly nor sink far into the paving.
        EXPECT_NEAR(plo.y, 0.012f, 0.02f);
        EXPECT_GT(phi.y - plo.y, 0.15f);
        EXPECT_LT(phi.y - plo.y, 1.35f);
    }
}

TEST_F(PrefabsTest, BuildingsGrowFromHutToSkyCity) {
    auto height = [&](int lv) {
        auto [lo, hi] = Make(Cat(lv))->GetComponent<eng::MeshRenderer>()->mesh->Bounds();
        return hi.y - lo.y;
    };
    // Only levels 1, 10, 40 and 50 are sampled, so a level may be lower than the one before it
    // without failing here.
    EXPECT_LT(height(1), 0.4f);
    EXPECT_GT(height(50), 0.9f);
    EXPECT_GT(height(40), height(10));
}

TEST_F(PrefabsTest, DistinctBuildingLevelsLookDifferent) {
    std::vector<Look> looks;
    for (int lv = 1; lv <= 50; ++lv) looks.push_back(LookOf(*Make(Cat(lv))->GetComponent<eng::MeshRenderer>()->mesh));
    // Each pair is compared once, 50 * 49 / 2 = 1,225 in all. Index 0 is level 1, hence the + 1 in
    // the message.
    for (size_t i = 0; i < looks.size(); ++i)
        for (size_t j = i + 1; j < looks.size(); ++j)
            EXPECT_FALSE(SameLook(looks[i], looks[j])) << "levels " << i + 1 << " and " << j + 1;
}

// What the player sees of a model from the front: the cells of a grid over the plot (x across,
// y up, in plot units) that its faces cover, and the colour that covers the most surface.
struct Silhouette {
    // The cells come out almost square: 1 / 24 is about 0.042 across, and 1.35 / 32 is about 0.042
    // up. The 1.35 used in SilhouetteOf is also the height limit tested for every building, so the
    // grid covers the tallest one allowed.
    static constexpr int kCols = 24, kRows = 32;
    std::vector<bool> cells = std::vector<bool>(kCols * kRows, false);
    eng::Color main{};
    int Filled() const { return static_cast<int>(std::count(cells.begin(), cells.end(), true)); }
};

// Drops z from each triangle and marks the cells whose centres fall inside the flattened shape.
// Faces at the back or hidden by others count too, so the result is the outline and not a rendered
// view. The main colour is weighed by full surface area in three dimensions, including sides not
// seen from the front.
Silhouette SilhouetteOf(const Mesh& m) {
    Silhouette s;
    std::vector<std::pair<eng::Color, float>> areas;
    // Both functions give the centre of a cell: columns 0 and 23 lie at about -0.479 and 0.479,
    // rows 0 and 31 at about 0.021 and 1.329.
    auto cellX = [](int c) { return -0.5f + (static_cast<float>(c) + 0.5f) / Silhouette::kCols; };
    auto cellY = [](int r) { return (static_cast<float>(r) + 0.5f) * 1.35f / Silhouette::kRows; };
    for (size_t t = 0; t < m.indices.size(); t += 3) {
        const auto& a = m.vertices[m.indices[t]];
        Vec3 p[3] = {a.position + kSlotPosition, m.vertices[m.indices[t + 1]].position + kSlotPosition,
                     m.vertices[m.indices[t + 2]].position + kSlotPosition};
        float area = eng::Cross(p[1] - p[0], p[2] - p[0]).Length() * 0.5f;
        // A triangle's whole area goes to the colour of its first vertex. Colours are matched
        // exactly, so two close shades are summed separately.
        auto same = [&](const auto& e) { return e.first == a.color; };
        auto it = std::find_if(areas.begin(), areas.end(), same);
        if (it == areas.end())
            areas.emplace_back(a.color, area);
        else
            it->second += area;
        // Twice the signed area of the flattened triangle, negative when it faces away. Dividing u
        // and v by it cancels the sign, so both facings are handled alike. A value near zero is
        // skipped because the division would be meaningless.
        float d = (p[1].x - p[0].x) * (p[2].y - p[0].y) - (p[2].x - p[0].x) * (p[1].y - p[0].y);
        if (std::fabs(d) < 1e-9f) continue;  // edge-on from the front
        for (int r = 0; r < Silhouette::kRows; ++r)
            for (int c = 0; c < Silhouette::kCols; ++c) {
                float x = cellX(c), y = cellY(r);
                // u and v are the weights of the first and second corner at the cell's centre, and
                // the third has the rest. For corners (0,0), (1,0), (0,1) and the point (0.25,
                // 0.25), d is 1, u is 0.5 and v is 0.25. None is negative and the sum is at most
                // 1, so the point is inside.
                float u = ((p[1].x - x) * (p[2].y - y) - (p[2].x - x) * (p[1].y - y)) / d;
                float v = ((p[2].x - x) * (p[0].y - y) - (p[0].x - x) * (p[2].y - y)) / d;
                if (u >= 0 && v >= 0 && u + v <= 1) s.cells[static_cast<size_t>(r * Silhouette::kCols + c)] = true;
            }
    }
    auto most = std::max_element(areas.begin(), areas.end(), [](auto& l, auto& r) { return l.second < r.second; });
    // A mesh without triangles leaves the list of areas empty, and the main colour then keeps its
    // default value.
    if (most != areas.end()) s.main = most->first;
    return s;
}

// Each of the first twenty levels is a building of its own: a new tier never looks like the
// one before with another roof colour, and the town grows as it climbs.
TEST_F(PrefabsTest, EachTownLevelHasItsOwnSilhouetteAndColoursAndTheTownGrows) {
    std::vector<Silhouette> s;
    for (int lv = 1; lv <= 20; ++lv) s.push_back(SilhouetteOf(*Make(Cat(lv))->GetComponent<eng::MeshRenderer>()->mesh));
    // Starts at the second entry because each level is compared only with the one before it.
    // Levels further apart may resemble each other.
    for (size_t i = 1; i < s.size(); ++i) {
        SCOPED_TRACE("levels " + std::to_string(i) + " and " + std::to_string(i + 1));
        int differ = 0, either = 0;
        for (size_t c = 0; c < s[i].cells.size(); ++c) {
            // Counts the cells filled in just one of the two outlines, while the next line counts
            // those filled in at least one.
            differ += s[i].cells[c] != s[i - 1].cells[c];
            either += s[i].cells[c] || s[i - 1].cells[c];
        }
        // Multiplying by five avoids a fraction. With 200 cells in the combined outline, 41
        // differing cells pass because 205 > 200, while 40 give exactly 200 and fail. Two empty
        // outlines fail as well, since 0 is not above 0.
        EXPECT_GT(differ * 5, either) << "the outlines share more than four fifths";
        EXPECT_FALSE(s[i].main == s[i - 1].main)
            << "the same main colour " << s[i].main.r << "," << s[i].main.g << "," << s[i].main.b;
    }
    // Growth is measured in filled cells at levels 1, 10 and 20, so a taller but much thinner
    // building need not count as larger.
    EXPECT_LT(s[0].Filled(), s[9].Filled());
    EXPECT_LT(s[9].Filled(), s[19].Filled());
}

// The grid puts the building on its plot and the building's own set-up dresses it: the models
// are built for the placement constants, so the code that places them must land on them.
TEST_F(PrefabsTest, BuildingSetUpPutsTheAnimalOnTheRoleSpotAndTheBadgeOnItsSpot) {
    for (int lv : {1, 17, 50}) {
        SCOPED_TRACE("level " + std::to_string(lv));
        GameObject* plot = Make("Prefabs/Block");
        // The building is placed through the game's own code and not through Make, so the test
        // covers the placement and the set-up together with the prefab.
        Build* placed = BlocksManager::InstantiateBuilding(plot, lv);
        ASSERT_NE(placed, nullptr);
        placed->isInit = true;  // as rebuilt from a saved grid: no plot flash
        engine.Step(1.0 / 30);  // the set-up runs on the building's first frame
        GameObject* building = placed->gameObject();
        EXPECT_EQ(building->parent(), plot);
        EXPECT_EQ(building->transform.localPosition, kSlotPosition);
        EXPECT_LT((building->GetChild(1)->transform.localPosition - borough::prefabs::kImagePosition).Length(), 1e-5f)
            << "the badge meshes are built around this spot";
        // The animator the game drives is the first part of the building's third part.
        ASSERT_EQ(building->childCount(), 3);
        // The third part exists only after the set-up has run. The child count is asserted above
        // because this chain of lookups would otherwise follow a missing part.
        auto* anim = building->GetChild(2)->GetChild(0)->GetComponent<eng::Animator>();
        ASSERT_NE(anim, nullptr);
        EXPECT_TRUE(anim->HasParameter("animation"));
        EXPECT_GT(anim->GetClipLength("Jump"), 0.0f);

        GameObject* role = building->Find("Role");
        Vec3 feet = building->GetChild(2)->GetChild(0)->WorldPosition();
        EXPECT_LT((feet - role->WorldPosition()).Length(), 1e-3f);
        // The role spot is given in plot coordinates, so it goes through the plot's world
        // transform before being compared with a world position.
        EXPECT_LT((role->WorldPosition() - plot->LocalToWorld().TransformPoint(borough::prefabs::kRoleSpot)).Length(), 1e-4f);
        // About a fifth of the tile tall once scaled.
        auto [lo, hi] = building->GetChild(2)->GetChild(0)->GetComponent<eng::MeshRenderer>()->mesh->Bounds();
        // Mesh bounds ignore scaling, so the height is multiplied by the scale accumulated from
        // all parents. A model 1 unit tall at a total scale of 0.2 stands 0.2 tall, inside the
        // limits below.
        float tall = (hi.y - lo.y) * building->GetChild(2)->GetChild(0)->LossyScale().y;
        EXPECT_GT(tall, 0.12f);
        EXPECT_LT(tall, 0.3f);
    }
}

TEST_F(PrefabsTest, EveryAnimalLevelHasItsOwnLook) {
    std::vector<Look> looks;
    for (int lv = 1; lv <= 50; ++lv) {
        GameObject* a = Make(Animal(lv));
        ASSERT_EQ(a->name(), "Animal" + std::to_string(lv));
        ASSERT_GE(a->childCount(), 1);
        // The renderer is looked for on the animal's first part, the same part that carries the
        // animator in a finished building.
        auto* r = a->GetChild(0)->GetComponent<eng::MeshRenderer>();
        ASSERT_NE(r, nullptr);
        looks.push_back(LookOf(*r->mesh));
    }
    for (size_t i = 0; i < looks.size(); ++i)
        for (size_t j = i + 1; j < looks.size(); ++j)
            EXPECT_FALSE(SameLook(looks[i], looks[j])) << "animals " << i + 1 << " and " << j + 1;
}

// [SECTION] Boxes, balloon, trash, interface pieces

TEST_F(PrefabsTest, GiftBoxesHaveColliderOpenFlagAndDifferInLook) {
    GameObject* normal = Make("Prefabs/box_normal");
    GameObject* high = Make("Prefabs/box_high");
    for (GameObject* box : {normal, high}) {
        SCOPED_TRACE(box->name());
        EXPECT_NE(box->GetComponent<eng::BoxCollider>(), nullptr);
        auto* anim = box->GetComponent<eng::Animator>();
        ASSERT_NE(anim, nullptr);
        EXPECT_TRUE(anim->HasParameter("isOpen"));
        EXPECT_FALSE(anim->GetBool("isOpen"));
        EXPECT_EQ(box->GetChild(0)->name(), "Body");
        EXPECT_EQ(box->GetChild(1)->name(), "Lid");
        EXPECT_EQ(box->transform.localPosition, kSlotPosition);
    }
    // Only the lids are compared, so the two boxes may share the same body but must differ in the
    // bounds or colours of the lid.
    EXPECT_FALSE(SameLook(LookOf(*normal->GetChild(1)->GetComponent<eng::MeshRenderer>()->mesh),
                          LookOf(*high->GetChild(1)->GetComponent<eng::MeshRenderer>()->mesh)));
}

TEST_F(PrefabsTest, TrashZoneIsTaggedAndReachesALiftedBuilding) {
    GameObject* trash = Make("Prefabs/Trash");
    EXPECT_EQ(trash->tag, "Trash");
    trash->transform.localPosition = {0, 1, 0};  // the height the trash zone is put at
    auto* box = trash->GetComponent<eng::BoxCollider>();
    ASSERT_NE(box, nullptr);
    // The bounds are read after the zone has been moved, as they are in world space. From at most
    // 1 to at least 26.65, the collider has to be at least 25.65 tall.
    auto [lo, hi] = box->WorldBounds();
    EXPECT_LE(lo.y, 1.0f);
    EXPECT_GE(hi.y, 26.65f);  // a dragged building's height
}

TEST_F(PrefabsTest, BalloonAlternatesTwoBurnerFrames) {
    GameObject* balloon = Make("Prefabs/Balloon");
    EXPECT_NE(balloon->GetComponent<eng::BoxCollider>(), nullptr);
    ASSERT_NE(balloon->Find("plane"), nullptr);
    ASSERT_NE(balloon->Find("plane2"), nullptr);
    // Exactly one of the two frames is visible on creation, so the burner never starts with both
    // pictures over each other.
    EXPECT_TRUE(balloon->Find("plane")->activeSelf());
    EXPECT_FALSE(balloon->Find("plane2")->activeSelf());
}

TEST_F(PrefabsTest, NewCoinShowsItsTextInTheFirstPartsFirstPartAndGoesAway) {
    GameObject* coin = Make("Prefabs/UI/NewCoin");
    ASSERT_GE(coin->childCount(), 1);
    ASSERT_GE(coin->GetChild(0)->childCount(), 1);
    auto* text = coin->GetChild(0)->GetChild(0)->GetComponent<eng::Text>();
    ASSERT_NE(text, nullptr);
    text->text = "1,200";
    // The coin removes itself while the engine steps, so a kept pointer would dangle. The id can
    // still be looked up afterwards and gives null once the object is gone.
    auto id = coin->Id();
    float y0 = coin->transform.localPosition.y;
    engine.Step(0.5);
    ASSERT_NE(engine.scene().FindById(id), nullptr);
    EXPECT_GT(coin->transform.localPosition.y, y0);  // rising
    // The coin must still exist after 0.5 seconds. Forty more frames add about 1.33, so it has to
    // be gone by roughly 1.83 seconds.
    for (int i = 0; i < 40; ++i) engine.Step(1.0 / 30);
    EXPECT_EQ(engine.scene().FindById(id), nullptr);
}

TEST_F(PrefabsTest, BuildIconHasAPictureAndTheThreeFlags) {
    GameObject* icon = Make("Prefabs/BICON");
    auto* anim = icon->GetComponent<eng::Animator>();
    ASSERT_NE(anim, nullptr);
    for (const char* flag : {"left", "right", "center"}) EXPECT_TRUE(anim->HasParameter(flag)) << flag;
    ASSERT_GE(icon->childCount(), 1);
    EXPECT_NE(icon->GetChild(0)->GetComponent<eng::Image>(), nullptr);
}

TEST_F(PrefabsTest, EffectsPlayWhenCreated) {
    for (const char* name : {"Prefabs/Effects/Flash", "Prefabs/Effects/Exp", "Prefabs/Effects/Smoke",
                             "Prefabs/Effects/GoldRain", "Prefabs/Effects/MergeBurst"}) {
        GameObject* fx = Make(name);
        auto* p = fx->GetComponent<eng::ParticleEffect>();
        ASSERT_NE(p, nullptr) << name;
        // One frame is enough for a free-standing effect to start by itself and emit particles.
        // The flash inside a plot differs, as it stays hidden until it is shown.
        engine.Step(1.0 / 30);
        EXPECT_TRUE(p->isPlaying()) << name;
        EXPECT_GT(p->AliveCount(), 0) << name;
    }
}

// [SECTION] City

TEST_F(PrefabsTest, CityLeavesEveryLotOfEveryGridSizeClear) {
    GameObject* city = Make("Prefabs/City");
    // Every place a plot takes in some grid size, with its paved lot around it.
    std::vector<Vec3> spots;
    // Layouts for different block counts are all gathered into one list. A place used by several
    // of them appears more than once, which only repeats the check.
    for (int n = 1; n <= BlocksManager::kMaxBlocks; ++n)
        for (const auto& p : BlocksManager::LayoutPositions(n)) spots.push_back(p);
    const float half = borough::models::kLotHalf;
    size_t decorTriangles = 0;
    for (const auto* r : Renderers(city)) {
        // Vertices are stored relative to their own object, so each is moved into world space
        // before being compared with the plot positions.
        eng::Mat4 world = r->gameObject()->LocalToWorld();
        const bool ground = r->gameObject()->name() == "Ground";
        if (!ground) decorTriangles += r->mesh->indices.size() / 3;
        for (auto& v : r->mesh->vertices) {
            Vec3 p = world.TransformPoint(v.position);
            if (ground) {
                ASSERT_LT(p.y, 0.1f) << "the ground stays flat, at " << p.x << ", " << p.z;
                continue;
            }
            for (const auto& s : spots) {
                // The comparison is strict, so scenery may stand exactly on a lot's edge. Inside a
                // lot, anything up to 0.2 high is accepted.
                bool inside = std::fabs(p.x - s.x) < half && std::fabs(p.z - s.z) < half;
                ASSERT_FALSE(inside && p.y > 0.2f) << r->gameObject()->name() << " at " << p.x << ", " << p.z << " on the lot at "
                                                     << s.x << ", " << s.z;
            }
        }
    }
    // Without this, a city with no scenery at all would pass the loop above, since there would be
    // nothing to stand on a lot.
    EXPECT_GT(decorTriangles, 1000u);  // trees, pond, fountain, houses...
}

// [SECTION] Meshes

TEST_F(PrefabsTest, EveryMeshHasUnitNormalsAlongItsWindingAndIndicesInRange) {
    // The names come from the registry here, so a newly registered prefab has its meshes checked
    // without a change to this test.
    for (auto& name : borough::prefabs::AllResourceNames()) {
        GameObject* obj = Make(name);
        for (const auto* r : Renderers(obj)) {
            ASSERT_NE(r->mesh, nullptr) << name;
            ExpectWellFormed(*r->mesh, name + " / " + r->gameObject()->name());
        }
    }
}

TEST(MeshBuilder, ClosedShapesFaceOutwardEvenWhenMirrored) {
    using borough::models::MeshBuilder;
    eng::Color c{1, 0, 0};
    struct Case {
        const char* name;
        Vec3 centre;  // a point inside the shape
        std::function<void(MeshBuilder&)> add;
    };
    // All the shapes are convex, so a face points outward exactly when its normal leads away from
    // a point inside. The point need not be the true middle.
    const std::vector<Case> cases = {
        {"box", {0, 0, 0}, [&](MeshBuilder& b) { b.Box({0, 0, 0}, {1, 2, 3}, c); }},
        {"bevel box", {0, 0, 0}, [&](MeshBuilder& b) { b.BevelBox({0, 0, 0}, {1, 0.5f, 2}, 0.1f, c); }},
        {"cylinder", {0, 0.5f, 0}, [&](MeshBuilder& b) { b.Cylinder({0, 0, 0}, 1, 1, 7, c, c); }},
        {"frustum", {0, 0.5f, 0}, [&](MeshBuilder& b) { b.Frustum({0, 0, 0}, 1, 0.4f, 1, 9, c, c); }},
        {"cone", {0, 0.3f, 0}, [&](MeshBuilder& b) { b.Cone({0, 0, 0}, 1, 2, 6, c); }},
        {"striped cone", {0, 0.3f, 0}, [&](MeshBuilder& b) { b.StripedCone({0, 0, 0}, 1, 2, 8, c, c); }},
        {"pyramid", {0, 0.2f, 0}, [&](MeshBuilder& b) { b.Pyramid({0, 0, 0}, 2, 1, 1, c); }},
        {"hip roof", {0, 0.2f, 0}, [&](MeshBuilder& b) { b.Pyramid({0, 0, 0}, 2, 1, 1, c, 1); }},
        {"sphere", {0, 0, 0}, [&](MeshBuilder& b) { b.Sphere({0, 0, 0}, 1, 5, 8, c); }},
        {"dome", {0, 0.3f, 0}, [&](MeshBuilder& b) { b.Dome({0, 0, 0}, 1, 3, 10, c); }},
    };
    for (bool mirrored : {false, true}) {
        for (auto& cs : cases) {
            MeshBuilder b;
            // The scale has to be set before the shape is added, because it applies to shapes
            // added later. Mirroring one axis reverses the winding of every triangle, so the
            // builder must turn them back or the faces would point inward.
            if (mirrored) b.Scale({-1, 1, 1});
            cs.add(b);
            auto mesh = b.Build(cs.name);
            ExpectWellFormed(*mesh, cs.name);
            // The inner point is mirrored along with the shape. Every centre listed has x = 0, so
            // this matters only once a shape is placed off that axis.
            Vec3 inside = mirrored ? Vec3{-cs.centre.x, cs.centre.y, cs.centre.z} : cs.centre;
            for (size_t t = 0; t < mesh->indices.size(); t += 3) {
                const auto& a = mesh->vertices[mesh->indices[t]];
                Vec3 mid = (a.position + mesh->vertices[mesh->indices[t + 1]].position +
                            mesh->vertices[mesh->indices[t + 2]].position) / 3.0f;
                // For the right side of the 1 by 2 by 3 box, the face's middle has x = 0.5 and the
                // normal is (1,0,0), so the product is 0.5. A face turned inward would give -0.5.
                ASSERT_GT(eng::Dot(a.normal, mid - inside), 0.0f) << cs.name << (mirrored ? " mirrored" : "") << " face " << t / 3;
            }
        }
    }
}

TEST(MeshBuilder, PlacementStackMovesLaterShapesOnly) {
    borough::models::MeshBuilder b;
    b.Push();
    b.Translate({10, 0, 0});
    b.Box({0, 0, 0}, {1, 1, 1}, eng::Color{});
    // Pop brings back the placement saved by Push, so the second box lands at the origin. If the
    // shift stayed in force, the lowest x below would be 9.5 instead of -0.5.
    b.Pop();
    b.Box({0, 0, 0}, {1, 1, 1}, eng::Color{});
    auto m = b.Build("two boxes");
    auto [lo, hi] = m->Bounds();
    EXPECT_NEAR(lo.x, -0.5f, 1e-5f);
    EXPECT_NEAR(hi.x, 10.5f, 1e-5f);
    // Two boxes of six faces with two triangles each make 24. The builder still reports its count
    // after Build.
    EXPECT_EQ(b.TriangleCount(), 24);
}

}  // namespace
