#include "scenes/Prefabs.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <memory>

#include "engine/Animator.h"
#include "engine/Engine.h"
#include "engine/Mesh.h"
#include "engine/ParticleEffect.h"
#include "engine/Physics.h"
#include "engine/Time.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "core/PlayerSettings.h"
#include "scenes/models/BuildingModel.h"
#include "scenes/models/CityModel.h"
#include "scenes/models/CritterModel.h"
#include "scenes/models/LandmarkModel.h"
#include "scenes/models/MeshBuilder.h"
#include "scenes/models/Palette.h"
#include "scenes/models/PropModels.h"
#include "scenes/models/PropShapes.h"
#include "ui/CoinPopups.h"
#include "world/BuildFeedback.h"
#include "world/TrashPos.h"

namespace borough {

using eng::Color;
using eng::GameObject;
using eng::Mesh;
using eng::Scene;
using eng::Vec3;
using models::MeshBuilder;
using MeshPtr = std::shared_ptr<const Mesh>;

namespace prefabs {

std::vector<std::string> AllResourceNames() {
    std::vector<std::string> names = {placement::kPlot,     "Prefabs/box_normal",    "Prefabs/box_high",
                                      placement::kBalloon,  placement::kTrash,       "Prefabs/Effects/Flash",
                                      "Prefabs/Effects/Exp", "Prefabs/Effects/Smoke", "Prefabs/Effects/GoldRain",
                                      placement::kNewCoin,  placement::kBuildIcon,   placement::kCity};
    names.push_back(merge_feedback::kBurstResource);
    for (int lv = 1; lv <= kLevels; ++lv) {
        names.push_back(BuildingResource(lv));
        names.push_back(AnimalResource(lv));
    }
    for (int id = 1; id <= models::kLandmarkDesigns; ++id) names.push_back(placement::LandmarkResource(id));
    return names;
}

}  // namespace prefabs

namespace {

using namespace prefabs;

// [SECTION] Mesh cache: each model is built the first time it is needed.

MeshPtr Make(const std::string& key, const std::function<void(MeshBuilder&)>& build) {
    if (eng::Mesh::Deferred()) {
        // Nothing draws: the data is built only if someone reads it (bounds for a collider).
        auto mesh = std::make_shared<Mesh>();
        mesh->name = key;
        mesh->pendingBuild = [build](Mesh& m) {
            MeshBuilder b;
            build(b);
            auto made = b.Build(m.name);
            m.vertices = made->vertices;
            m.indices = made->indices;
        };
        return mesh;
    }
    MeshBuilder b;
    build(b);
    return b.Build(key);
}

MeshPtr Cached(const std::string& key, const std::function<void(MeshBuilder&)>& build) {
    static std::map<std::string, MeshPtr> cache;
    auto it = cache.find(key);
    if (it != cache.end()) return it->second;
    return cache[key] = Make(key, build);
}

/// The models of one level (its building, animal and badge digits) are kept only while
/// something shows them: the window bakes an icon of every level from them, and fifty levels'
/// models kept for good would be megabytes that the town of a few levels never draws.
/// A run that draws nothing keeps them for good: it bakes no icons, its deferred models cost
/// nothing until read, and building them again at every merge would slow the bot.
MeshPtr CachedWhileUsed(const std::string& key, const std::function<void(MeshBuilder&)>& build) {
    if (eng::Mesh::Deferred()) return Cached(key, build);
    static std::map<std::string, std::weak_ptr<const Mesh>> cache;
    std::weak_ptr<const Mesh>& slot = cache[key];
    if (MeshPtr alive = slot.lock()) return alive;
    MeshPtr made = Make(key, build);
    slot = made;
    return made;
}

/// Plot-local centre of a building's footprint: a little behind the plot's middle, so that
/// the animal's spot in front stays free. The scene camera looks from -z (down toward +z), and
/// the models are designed facing -z, so they face it as built.
constexpr Vec3 kFootprintCentre{0, models::kTileTop, 0.08f};
constexpr float kFaceCamera = 0.0f;

/// How much of the plot a building's footprint spans: a level-1 tent about half, the top
/// levels about 82 %.
float FootprintShare(int level) {
    float t = static_cast<float>(std::clamp(level, 1, kLevels) - 1) / static_cast<float>(kLevels - 1);
    return 0.50f + 0.32f * std::pow(t, 0.6f);
}

MeshPtr BuildingMesh(int level) {
    return CachedWhileUsed("Cat" + std::to_string(level), [level](MeshBuilder& b) {
        MeshBuilder raw;
        models::AddBuilding(raw, models::DesignForLevel(level));
        auto mesh = raw.Build("raw");
        auto [lo, hi] = mesh->Bounds();
        // Scaled about the footprint's centre so that it spans its share of the plot, but
        // stays on the paving and below the plot's height limit.
        float span = std::max({hi.x - lo.x, hi.z - lo.z, 1e-3f});
        float s = FootprintShare(level) / span;
        const float edge = 0.49f;
        s = std::min(s, 0.48f / std::max({-lo.x, hi.x, 1e-3f}));
        s = std::min(s, (edge + kFootprintCentre.z) / std::max(-lo.z, 1e-3f));
        s = std::min(s, (edge - kFootprintCentre.z) / std::max(hi.z, 1e-3f));
        s = std::min(s, 1.3f / std::max(hi.y - lo.y, 1e-3f));
        b.Translate(kFootprintCentre - kSlotPosition);
        b.RotateY(kFaceCamera);
        b.Scale(Vec3::One() * s);
        b.Append(*mesh);
    });
}

// The badge meshes are built around the badge's spot at the plot's front left, measured
// from where the set-up puts the "image" object.
constexpr Vec3 kBadgeSpot{-0.31f, 0.13f, -0.40f};
Vec3 BadgeOffset() { return kBadgeSpot - kSlotPosition - kImagePosition; }
// The plate and digits are drawn this much larger than their unit size: the level reads on a
// full board of fifteen plots on a phone (digits of about 10 px at 390 px wide).
constexpr float kBadgeSize = 1.9f;

MeshPtr BadgeMesh() {
    return Cached("Badge", [](MeshBuilder& b) {
        b.Translate(BadgeOffset());
        b.RotateY(kFaceCamera);
        b.RotateX(25);  // leans back toward the camera
        b.Scale(Vec3::One() * kBadgeSize);
        models::AddBadgePlate(b);
    });
}

/// The badge's plate and its digits in one mesh (one draw per badge).
MeshPtr LevelDigitsMesh(int level) {
    return CachedWhileUsed("BadgeNo" + std::to_string(level), [level](MeshBuilder& b) {
        b.Append(*BadgeMesh());
        b.Translate(BadgeOffset());
        b.RotateY(kFaceCamera);
        b.RotateX(25);
        b.Scale(Vec3::One() * kBadgeSize);
        // The view mirrors z (+x stays to the right of the screen), so writing that reads
        // left to right when seen from behind reads correctly here: mirror the digits.
        b.Scale({-1, 1, 1});
        float h = level >= 10 ? 0.075f : 0.09f;
        models::AddNumber(b, level, {0, 0, -0.016f}, h, 0.012f, models::palette::kWhite);
    });
}

/// The colour-safe theme's shape behind the badge: one mesh per band of levels.
MeshPtr BadgeShapeMesh(int level) {
    const models::BadgeShape shape = models::BadgeShapeForLevel(level);
    return Cached("BadgeShape" + std::to_string(static_cast<int>(shape)), [shape](MeshBuilder& b) {
        b.Translate(BadgeOffset());
        b.RotateY(kFaceCamera);
        b.RotateX(25);
        models::AddBadgeShape(b, shape);
    });
}

// The critter's natural height is about 1.2; on its plot it stands about 0.2 tall.
constexpr float kCritterSize = 0.021f;

MeshPtr CritterMesh(int level) {
    // Built facing +z: the set-up's turn of 200 degrees then shows its face to the camera.
    return CachedWhileUsed("Animal" + std::to_string(level),
                           [level](MeshBuilder& b) { models::AddCritter(b, models::CritterForLevel(level)); });
}

/// Offset of the animal's body inside the animal object so that, placed as the building's
/// set-up places it, its feet land on kRoleSpot.
Vec3 AnimalBodyOffset() {
    eng::Mat4 r = eng::Mat4::RotationEuler(kAnimalRotation);
    Vec3 root = kSlotPosition + kAnimalPosition;
    return r.Inverse().TransformVector(kRoleSpot - root) / kAnimalScale;
}

// [SECTION] Object helpers

eng::MeshRenderer* AddMesh(GameObject* obj, MeshPtr mesh, bool castShadow = true) {
    auto* r = obj->AddComponent<eng::MeshRenderer>();
    r->mesh = std::move(mesh);
    r->castShadow = castShadow;
    return r;
}

GameObject* MeshChild(Scene& scene, GameObject* parent, const std::string& name, MeshPtr mesh, bool castShadow = true) {
    GameObject* obj = scene.CreateObject(name, parent);
    AddMesh(obj, std::move(mesh), castShadow);
    return obj;
}

/// A box collider around the mesh's bounds (in the object's own space).
eng::BoxCollider* FitCollider(GameObject* obj, const Mesh& mesh) {
    auto [lo, hi] = mesh.Bounds();
    auto* c = obj->AddComponent<eng::BoxCollider>();
    c->center = (lo + hi) * 0.5f;
    c->size = hi - lo;
    return c;
}

eng::Animator* AddAnimator(GameObject* obj) {
    auto* a = obj->AddComponent<eng::Animator>();
    a->SetInteger("animation", 0);
    a->AddClip("Idle", 1.2f, true);
    a->AddClip("Jump", 0.45f);
    a->Play("Idle");
    return a;
}

/// Creates the object inactive when asked, before any component, so that none wakes.
GameObject* NewObject(Scene& scene, const std::string& name, GameObject* parent, bool active) {
    GameObject* obj = scene.CreateObject(name, parent);
    if (!active) obj->SetActive(false);
    return obj;
}

// [SECTION] Effects (particle settings are in world units)

GameObject* MakeFlash(Scene& scene, GameObject* parent, bool active) {
    GameObject* obj = NewObject(scene, "Flash", parent, active);
    auto* fx = obj->AddComponent<eng::ParticleEffect>();
    fx->duration = 0.7f;
    fx->loop = false;
    fx->burst = 28;
    fx->rate = 20;
    fx->lifetime = 0.6f;
    fx->speed = 7.0f;
    fx->gravity = 6.0f;
    fx->startColor = Color::Rgb(0xfff4b8, 0.95f);
    fx->startSize = 0.9f;
    fx->shapeRadius = 2.5f;
    fx->maxParticles = 48;
    fx->seed = 11;
    auto* ring = AddMesh(obj, Cached("FlashRing", [](MeshBuilder& b) {
                             b.Scale({8, 8, 8});  // world units: the plot's tile is 8 across
                             models::AddFlashRing(b);
                         }),
                         false);
    ring->unlit = true;
    ring->emissive = 1.0f;
    ring->tint = Color{1, 1, 1, 0.85f};
    return obj;
}

GameObject* MakeExp(Scene& scene, GameObject* parent) {
    GameObject* obj = scene.CreateObject("Exp", parent);
    auto* fx = obj->AddComponent<eng::ParticleEffect>();
    fx->duration = 1.0f;
    fx->loop = true;
    fx->burst = 14;
    fx->rate = 36;
    fx->lifetime = 1.1f;
    fx->speed = 2.0f;
    fx->gravity = -9.0f;  // sparkles float up
    fx->startColor = Color::Rgb(0xb8fff0, 0.9f);
    fx->startSize = 0.8f;
    fx->shapeRadius = 4.0f;
    fx->maxParticles = 90;
    fx->seed = 23;
    auto* ring = AddMesh(obj, Cached("ExpRing", [](MeshBuilder& b) {
                             b.Ring({0, 0.2f, 0}, 3.2f, 3.8f, 0.1f, 20, Color::Rgb(0x9ff5e4));
                             models::AddStar(b, {0, 2.5f, 0}, 1.0f, 0.3f, models::palette::kGold);
                         }),
                         false);
    ring->unlit = true;
    ring->emissive = 0.9f;
    ring->tint = Color{1, 1, 1, 0.8f};
    return obj;
}

GameObject* MakeSmoke(Scene& scene, GameObject* parent) {
    GameObject* obj = scene.CreateObject("Smoke", parent);
    auto* fx = obj->AddComponent<eng::ParticleEffect>();
    fx->duration = 0.8f;
    fx->loop = false;
    fx->burst = 18;
    fx->rate = 12;
    fx->lifetime = 1.4f;
    fx->speed = 3.0f;
    fx->gravity = -2.5f;
    fx->startColor = Color{0.93f, 0.93f, 0.96f, 0.75f};
    fx->startSize = 2.6f;
    fx->shapeRadius = 2.0f;
    fx->maxParticles = 40;
    fx->seed = 5;
    return obj;
}

/// The merge's burst: confetti in the town's colours fountains up from the plot and falls.
GameObject* MakeMergeBurst(Scene& scene, GameObject* parent) {
    using namespace models::palette;
    GameObject* obj = scene.CreateObject("MergeBurst", parent);
    auto* fx = obj->AddComponent<eng::ParticleEffect>();
    fx->duration = 0.1f;
    fx->loop = false;
    fx->burst = 42;
    fx->rate = 0;
    fx->lifetime = 0.9f;
    fx->speed = 7.0f;
    fx->upward = 9.0f;
    fx->gravity = 24.0f;
    fx->startColor = kGold;
    fx->colors = {kGold, kCoral, kTeal, kLeaf, kWhite, kRose, kSky};
    fx->startSize = 1.0f;
    fx->shrink = true;
    fx->shapeRadius = 1.5f;
    fx->maxParticles = 48;
    fx->seed = 37;
    return obj;
}

GameObject* MakeGoldRain(Scene& scene, GameObject* parent) {
    GameObject* obj = scene.CreateObject("GoldRain", parent);
    auto* fx = obj->AddComponent<eng::ParticleEffect>();
    fx->duration = 1.0f;
    fx->loop = true;
    fx->rate = 45;
    fx->lifetime = 2.2f;
    fx->speed = 0.6f;
    fx->gravity = 14.0f;
    fx->startColor = Color::Rgb(0xf7c948, 0.95f);
    fx->startSize = 0.8f;
    fx->shapeRadius = 18.0f;
    fx->maxParticles = 120;
    fx->seed = 31;
    return obj;
}

// [SECTION] World models

GameObject* MakeBlock(Scene& scene, GameObject* parent) {
    GameObject* root = scene.CreateObject("Block", parent);
    root->tag = "Block";
    auto* box = root->AddComponent<eng::BoxCollider>();
    box->center = {0, (models::kTileBottom + models::kTileTop) * 0.5f, 0};
    box->size = {1.0f, models::kTileTop - models::kTileBottom, 1.0f};
    MeshChild(scene, root, "Tile", Cached("PlotTile", [](MeshBuilder& b) {
                  models::AddPlotTile(b);
                  models::AddPlotLot(b);
              }),
              false);
    GameObject* flash = MakeFlash(scene, root, false);
    flash->transform.localScale = Vec3::One() * (1.0f / 8.0f);  // the plot's scale brings it back
    GameObject* frame = NewObject(scene, "lightFrame", root, false);
    auto* glow = AddMesh(frame, Cached("LightFrame", models::AddHighlightFrame), false);
    glow->unlit = true;
    glow->emissive = 1.0f;
    // The colour-safe theme's dark outline around the frame (shown with the frame).
    GameObject* outline = NewObject(scene, kColourSafeOutline, frame, PlayerSettings::ColourSafe());
    AddMesh(outline, Cached("LightFrameOutline", models::AddHighlightOutline), false)->unlit = true;
    return root;
}

GameObject* MakeBuilding(Scene& scene, GameObject* parent, int level) {
    GameObject* root = scene.CreateObject("Cat" + std::to_string(level), parent);
    root->tag = "Build";
    root->transform.localPosition = kSlotPosition;
    MeshPtr mesh = BuildingMesh(level);
    AddMesh(root, mesh);
    FitCollider(root, *mesh);
    root->AddComponent<eng::Rigidbody>();
    AddAnimator(root);
    GameObject* role = scene.CreateObject("Role", root);
    role->transform.localPosition = kRoleSpot - kSlotPosition;
    GameObject* image = scene.CreateObject("image", root);  // its "No" shows plate and digits
    image->transform.localPosition = kImagePosition;
    MeshChild(scene, image, "No", LevelDigitsMesh(level), false);
    // The colour-safe theme's shape of the level's band, behind the plate.
    MeshChild(scene, image, kColourSafeShape, BadgeShapeMesh(level), false)->SetActive(PlayerSettings::ColourSafe());
    return root;
}

GameObject* MakeAnimal(Scene& scene, GameObject* parent, int level) {
    GameObject* root = scene.CreateObject("Animal" + std::to_string(level), parent);
    GameObject* body = scene.CreateObject("Body", root);
    body->transform.localPosition = AnimalBodyOffset();
    body->transform.localScale = Vec3::One() * kCritterSize;
    auto* anim = AddAnimator(body);
    anim->AddClip("Pay", 0.6f);
    AddMesh(body, CritterMesh(level));
    return root;
}

GameObject* MakeGiftBox(Scene& scene, GameObject* parent, bool golden) {
    GameObject* root = scene.CreateObject(golden ? "box_high" : "box_normal", parent);
    root->transform.localPosition = kSlotPosition;
    Vec3 onTile = Vec3{0, models::kTileTop, 0} - kSlotPosition;
    const char* key = golden ? "BoxHigh" : "BoxNormal";
    MeshPtr body = Cached(std::string(key) + "Body", [onTile, golden](MeshBuilder& b) {
        b.Translate(onTile);
        models::AddGiftBox(b, golden, false);
    });
    MeshPtr lid = Cached(std::string(key) + "Lid", [onTile, golden](MeshBuilder& b) {
        b.Translate(onTile);
        models::AddGiftBox(b, golden, true);
    });
    // The collider spans box and lid.
    MeshBuilder both;
    both.Append(*body);
    both.Append(*lid);
    FitCollider(root, *both.Build("bounds"));
    auto* anim = root->AddComponent<eng::Animator>();
    anim->SetBool("isOpen", false);
    anim->AddClip("Idle", 1.0f, true);
    anim->AddClip("Open", 1.0f);
    anim->Play("Idle");
    MeshChild(scene, root, "Body", body);
    MeshChild(scene, root, "Lid", lid);
    if (golden) {
        GameObject* sparkle = scene.CreateObject("Sparkle", root);
        sparkle->transform.localPosition = onTile + Vec3{0, 0.45f, 0};
        auto* fx = sparkle->AddComponent<eng::ParticleEffect>();
        fx->loop = true;
        fx->rate = 8;
        fx->lifetime = 0.9f;
        fx->speed = 1.5f;
        fx->gravity = -2.0f;
        fx->startColor = Color::Rgb(0xfff1a8, 0.9f);
        fx->startSize = 0.5f;
        fx->shapeRadius = 2.0f;
        fx->maxParticles = 16;
        fx->seed = 17;
    }
    return root;
}

GameObject* MakeBalloon(Scene& scene, GameObject* parent) {
    GameObject* root = scene.CreateObject("Balloon", parent);
    MeshPtr mesh = Cached("Balloon", models::AddBalloon);
    AddMesh(root, mesh);
    FitCollider(root, *mesh);
    auto flame = [&](const char* name, bool big) {
        GameObject* f = MeshChild(scene, root, name, Cached(big ? "FlameBig" : "FlameSmall", [big](MeshBuilder& b) {
                                      models::AddBurnerFlame(b, big);
                                  }),
                                  false);
        auto* r = f->GetComponent<eng::MeshRenderer>();
        r->unlit = true;
        r->emissive = 1.0f;
        return f;
    };
    flame("plane", false);
    flame("plane2", true)->SetActive(false);
    return root;
}

GameObject* MakeTrash(Scene& scene, GameObject* parent) {
    GameObject* root = scene.CreateObject("Trash", parent);
    root->tag = "Trash";
    // The zone's place is a little above the ground: the model reaches down to it.
    const Vec3 ground{0, -TrashPos::kHeight, 0};
    MeshPtr body = Cached("TrashBin", [ground](MeshBuilder& b) {
        b.Translate(ground);
        models::AddTrashBin(b, false);
    });
    MeshPtr lid = Cached("TrashLid", [ground](MeshBuilder& b) {
        b.Translate(ground);
        models::AddTrashBin(b, true);
    });
    AddMesh(root, body);
    // Footprint of the corner, but tall enough to meet a building lifted by a drag.
    auto* box = FitCollider(root, *body);
    box->center.y = kTrashReach * 0.5f;
    box->size.y = kTrashReach;
    MeshChild(scene, root, "Lid", lid);
    return root;
}

GameObject* MakeLandmark(Scene& scene, GameObject* parent, int id) {
    GameObject* root = scene.CreateObject("Landmark", parent);
    AddMesh(root, Cached("Landmark" + std::to_string(id), [id](MeshBuilder& b) { models::AddLandmark(b, id); }));
    return root;
}

GameObject* MakeCity(Scene& scene, GameObject* parent) {
    GameObject* root = scene.CreateObject("City", parent);
    // Two meshes: the flat ground (drawn after what stands on it) and every decoration.
    MeshChild(scene, root, "Ground", Cached("CityGround", models::AddCityGround), false);
    MeshChild(scene, root, "Decor", Cached("CityDecor", models::AddCityDecor), false);
    return root;
}

// [SECTION] Interface pieces

/// A root widget object that also works without a parent (RectTransform::Create needs one).
GameObject* NewWidget(Scene& scene, const std::string& name, GameObject* parent, eng::Vec2 size) {
    GameObject* obj = scene.CreateObject(name, parent);
    obj->AddComponent<eng::RectTransform>()->Set(eng::AnchorPreset::MiddleCenter, {}, size);
    return obj;
}

GameObject* MakeNewCoin(Scene& scene, GameObject* parent) {
    GameObject* root = NewWidget(scene, "NewCoin", parent, {200, 56});
    root->AddComponent<eng::CanvasGroup>()->blocksRaycasts = false;
    root->AddComponent<CoinRise>();
    auto* coinRt = eng::RectTransform::Create(root, "Coin", eng::AnchorPreset::MiddleLeft, {28, 0}, {48, 48});
    auto* coin = coinRt->gameObject()->AddComponent<eng::Image>();
    coin->sprite = "Sprites/UI/coin";
    coin->preserveAspect = true;
    coin->raycastTarget = false;
    auto* textRt = eng::RectTransform::Create(coinRt->gameObject(), "Text", eng::AnchorPreset::MiddleLeft, {52, 0}, {150, 50});
    textRt->pivot = {0, 0.5f};
    auto* text = textRt->gameObject()->AddComponent<eng::Text>();
    text->fontSize = 30;
    text->bold = true;
    text->alignment = eng::TextAnchor::MiddleLeft;
    text->wrap = false;
    text->color = Color::Rgb(0xfff3c4);
    text->outline = Color::Rgb(0x8a5a1b);
    text->outlineWidth = 2.0f;
    return root;
}

GameObject* MakeBuildIcon(Scene& scene, GameObject* parent) {
    GameObject* root = NewWidget(scene, "BICON", parent, {150, 150});
    auto* anim = root->AddComponent<eng::Animator>();
    for (const char* flag : {"left", "right", "center"}) {
        anim->SetBool(flag, false);
        anim->AddClip(flag, 0.6f);
    }
    anim->AddClip("Idle", 1.5f, true);
    anim->Play("Idle");
    auto* picRt = eng::RectTransform::Create(root, "Picture", eng::AnchorPreset::MiddleCenter, {}, {150, 150});
    auto* pic = picRt->gameObject()->AddComponent<eng::Image>();
    pic->preserveAspect = true;
    pic->raycastTarget = false;
    return root;
}

}  // namespace

void ShowColourSafeParts(eng::Scene& scene, bool on) {
    const std::string_view shape = kColourSafeShape, outline = kColourSafeOutline;
    scene.ForEachObject([&](GameObject& o) {
        if (o.name() == shape || o.name() == outline) o.SetActive(on);
    });
}

void RegisterPrefabs(eng::Engine& engine) {
    engine.RegisterResource(placement::kPlot, MakeBlock);
    for (int lv = 1; lv <= kLevels; ++lv) {
        engine.RegisterResource(BuildingResource(lv), [lv](Scene& s, GameObject* p) { return MakeBuilding(s, p, lv); });
        engine.RegisterResource(AnimalResource(lv), [lv](Scene& s, GameObject* p) { return MakeAnimal(s, p, lv); });
    }
    engine.RegisterResource("Prefabs/box_normal", [](Scene& s, GameObject* p) { return MakeGiftBox(s, p, false); });
    engine.RegisterResource("Prefabs/box_high", [](Scene& s, GameObject* p) { return MakeGiftBox(s, p, true); });
    engine.RegisterResource("Prefabs/Balloon", MakeBalloon);
    engine.RegisterResource("Prefabs/Trash", MakeTrash);
    engine.RegisterResource("Prefabs/Effects/Flash", [](Scene& s, GameObject* p) { return MakeFlash(s, p, true); });
    engine.RegisterResource("Prefabs/Effects/Exp", MakeExp);
    engine.RegisterResource("Prefabs/Effects/Smoke", MakeSmoke);
    engine.RegisterResource("Prefabs/Effects/GoldRain", MakeGoldRain);
    engine.RegisterResource(merge_feedback::kBurstResource, MakeMergeBurst);
    engine.RegisterResource(placement::kNewCoin, MakeNewCoin);
    engine.RegisterResource(placement::kBuildIcon, MakeBuildIcon);
    engine.RegisterResource("Prefabs/City", MakeCity);
    for (int id = 1; id <= models::kLandmarkDesigns; ++id)
        engine.RegisterResource(placement::LandmarkResource(id), [id](Scene& s, GameObject* p) { return MakeLandmark(s, p, id); });
}

}  // namespace borough
