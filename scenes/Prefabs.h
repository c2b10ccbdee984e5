#pragma once
// The named scene resources ("Prefabs/...") built from our low-poly models. Meshes are
// built once per resource and shared by every instance.
//
// Child structure the game relies on:
// - "Prefabs/Block" (tag "Block", BoxCollider): 0 "Tile", 1 "Flash" (ParticleEffect, hidden,
//   plays when shown), 2 "lightFrame" (hidden).
// - "Prefabs/Cat/CatN" (tag "Build", BoxCollider, Rigidbody, Animator "Idle"/"Jump",
//   placed at kSlotPosition): 0 "Role", 1 "image" with child "No". Set-up appends the
//   animal as the third child, whose first child carries the animal's Animator.
// - "Prefabs/Animal/AnimalN": 0 "Body" (Animator with "animation", mesh).
// - "Prefabs/box_normal", "Prefabs/box_high" (BoxCollider, Animator flag "isOpen"):
//   0 "Body", 1 "Lid" (the high box adds 2 "Sparkle").
// - "Prefabs/Balloon" (BoxCollider): 0 "plane", 1 "plane2" (the burner's two frames).
// - "Prefabs/Trash" (tag "Trash", BoxCollider reaching up to the drag height): 0 "Lid".
// - "Prefabs/UI/NewCoin": 0 "Coin" (Image) -> 0 "Text" (Text); rises, fades, destroys itself.
// - "Prefabs/BICON" (Animator flags "left", "right", "center"): 0 "Picture" (Image).
#include <string>
#include <vector>

#include "engine/Math.h"

namespace eng {
class Engine;
}

namespace borough {

/// Registers every resource below with `engine` (safe to call again: names are replaced).
void RegisterPrefabs(eng::Engine& engine);

namespace prefabs {

// [SECTION] Placement the game applies (plot-local units; the plot has scale 8)
/// Where a building or gift box stands on its plot (its prefab position).
inline constexpr eng::Vec3 kSlotPosition{0, 0.3f, -0.33f};
/// Transform of the animal under its building, as the building's set-up applies it.
inline constexpr eng::Vec3 kAnimalPosition{0, -0.7f, 0};
inline constexpr float kAnimalScale = 8.0f;
inline constexpr eng::Vec3 kAnimalRotation{20, 200, 3};
/// Position of the building's "image" badge, as the building's set-up applies it.
inline constexpr eng::Vec3 kImagePosition{0.8f, -0.9f, -2};
/// Plot-local point where the animal's feet touch the paving: the plot's front right corner
/// as the scene camera (at -z, looking toward +z) sees it, in front of the building.
inline constexpr eng::Vec3 kRoleSpot{0.36f, 0.012f, -0.38f};
/// World height the trash zone's box reaches (a dragged building is lifted to 26.65).
inline constexpr float kTrashReach = 30.0f;

// [SECTION] Names
inline constexpr int kLevels = 50;
std::string BuildingResource(int level);  // "Prefabs/Cat/Cat" + level
std::string AnimalResource(int level);    // "Prefabs/Animal/Animal" + level
/// Every name RegisterPrefabs registers.
std::vector<std::string> AllResourceNames();

}  // namespace prefabs
}  // namespace borough
