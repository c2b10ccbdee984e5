#pragma once
// The game's 2D art: the pictures drawn by code that the interface shows by name ("Sprites/UI/Coin",
// "chatu/baker", ...), beside the 3D models in scenes/models. The host hands the book to the
// window, which only paints and uploads what it is given.
#include "engine/art/Pictures.h"

namespace borough {

/// Every picture of the game: the interface's icons, buttons and badges (painted at start-up)
/// and the feature characters (each painted when first shown).
eng::PictureBook GameArt();

namespace art {

/// The interface images. Icons are light grey so the Image colour tints them: "Sprites/UI/Coin"
/// (also "coin", "PathCoin", "Sprites/FX/GoldRain"), "CoinStack", "Diamond", "Star"
/// ("BadgeStar"), "Circle", "Flash" ("Glow"), "RewardIcon" ("Gift"), "Trophy", "PlayerHead",
/// "Citizen", "Recycle", "Lock", "Sprites/FX/Sparkle", "Sprites/FX/Smoke"; the medals
/// "Sprites/medal1".."3", the buttons ("Sprites/UI/Btn...", "Close") and badges are in colour.
void AddInterfaceArt(eng::PictureBook& book);
/// The planner, the hand and the prize characters ("chatu/..."), each painted when first shown.
void AddFeatureArt(eng::PictureBook& book);

}  // namespace art
}  // namespace borough
