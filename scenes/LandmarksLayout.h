#pragma once
// The landmarks window and the ways to it: its layout table, one row per landmark of the
// table, and the buttons that open it (the exchange's "Landmarks", the path-coin chip and the
// road's citizens chip of the HUD).
#include <map>
#include <string>

namespace eng {
class GameObject;
}
class CanvasManager;

namespace borough {

/// The window root's field name.
inline constexpr const char* kLandmarksWindow = "LandmarksWindow";

/// Builds the window's widgets under its root (a row of the window table, already in `objs`),
/// adds its script, fills its rows and binds the buttons that open it. `objs` holds the HUD and
/// the other windows; the window's own objects are added to it. Called once by the main scene
/// after the shop windows.
void BuildLandmarksWindow(CanvasManager& cm, std::map<std::string, eng::GameObject*>& objs);

}  // namespace borough
