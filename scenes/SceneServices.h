#pragma once
// The main scene's service scripts: the reminder scheduler and the screen-shape and text
// widgets on the interface objects they suit.
namespace eng {
class Scene;
}
class CanvasManager;

namespace borough {

/// Adds them to the built interface of `scene` (before the session controller starts).
void AddSceneServices(eng::Scene& scene, CanvasManager& cm);

}  // namespace borough
