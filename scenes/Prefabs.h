#pragma once
// The named scene resources ("Prefabs/...") built from our low-poly models. Meshes are
// built once per resource and shared by every instance.
//
// Child structure the game relies on:
// - "Prefabs/Block" (tag "Block", BoxCollider): 0 "Tile", 1 "Flash" (ParticleEffect, hidden,
//   plays when shown), 2 "lightFrame" (hidden) with child "ColourSafeOutline" (shown with the
//   colour-safe theme).
// - "Prefabs/Cat/CatN" (tag "Build", BoxCollider, Rigidbody, Animator "Idle"/"Jump",
//   placed at kSlotPosition): 0 "Role", 1 "image" with children "No" and "ColourSafeShape"
//   (the colour-safe theme's band shape, shown with the theme). Set-up appends the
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

#include "core/Placement.h"
#include "engine/Math.h"

namespace eng {
class Engine;
class Scene;
}

namespace borough {

/// Registers every resource below with `engine` (safe to call again: names are replaced).
void RegisterPrefabs(eng::Engine& engine);

namespace prefabs {

// The names and placement constants live with the game (core/Placement.h); these are the
// same under the scene content's names.
using placement::AnimalResource;
using placement::BuildingResource;
using placement::kAnimalPosition;
using placement::kAnimalRotation;
using placement::kAnimalScale;
using placement::kImagePosition;
using placement::kLevels;
using placement::kRoleSpot;
using placement::kSlotPosition;
using placement::kTrashReach;

/// Every name RegisterPrefabs registers.
std::vector<std::string> AllResourceNames();

/// The colour-safe theme's parts: a badge's band shape and a lit plot's outline.
inline constexpr const char* kColourSafeShape = "ColourSafeShape";
inline constexpr const char* kColourSafeOutline = "ColourSafeOutline";

}  // namespace prefabs

/// Shows (`on`) or hides the colour-safe theme's parts of every badge and plot in `scene`.
void ShowColourSafeParts(eng::Scene& scene, bool on);
}  // namespace borough
