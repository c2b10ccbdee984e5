#pragma once
// The named resources the game builds ("Prefabs/...") and where the game places them, in one
// place for the world that uses them, the scene content that makes them, the desktop backend
// that draws their icons, and the tests.
#include <string>

#include "engine/Math.h"

namespace placement {

// [SECTION] Names
/// Building levels that have a model.
inline constexpr int kLevels = 50;
inline constexpr const char* kPlot = "Prefabs/Block";
inline constexpr const char* kBuildingPrefix = "Prefabs/Cat/Cat";
inline constexpr const char* kAnimalPrefix = "Prefabs/Animal/Animal";
/// Gift boxes are "Prefabs/" + their model name ("box_normal", "box_high").
inline constexpr const char* kPrefabFolder = "Prefabs/";
inline constexpr const char* kBalloon = "Prefabs/Balloon";
inline constexpr const char* kTrash = "Prefabs/Trash";
inline constexpr const char* kCity = "Prefabs/City";
inline constexpr const char* kNewCoin = "Prefabs/UI/NewCoin";
inline constexpr const char* kBuildIcon = "Prefabs/BICON";
/// "Prefabs/Cat/Cat" + level.
inline std::string BuildingResource(int level) { return kBuildingPrefix + std::to_string(level); }
/// "Prefabs/Animal/Animal" + level.
inline std::string AnimalResource(int level) { return kAnimalPrefix + std::to_string(level); }
/// The model of the landmark `id` beside the promenade.
inline constexpr const char* kLandmarkPrefix = "Prefabs/Landmark/";
inline std::string LandmarkResource(int id) { return kLandmarkPrefix + std::to_string(id); }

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
/// Plot-local height span of what a plot shows: from the underside of its tile to the top of
/// the tallest building that can stand on it (the buildings are at most 1.3 tall).
inline constexpr float kPlotBottom = -0.225f;
inline constexpr float kOccupantTop = 1.35f;
/// Plot-local half side of a plot's tile.
inline constexpr float kPlotHalf = 0.5f;
/// Plot-local half side of the paved lot around the tile's foot, at the tile's bottom: the
/// widest thing a plot draws, so the camera frames it too.
inline constexpr float kLotHalf = 0.65f;
/// World height the trash zone's box reaches (a dragged building is lifted to 26.65).
inline constexpr float kTrashReach = 30.0f;

}  // namespace placement
