#pragma once
// The game's two scenes: the launcher (only the Launcher script) and "mainScene" (camera,
// the city, the grid's place, the HUD and every window root, then the session controller).
namespace eng {
class Scene;
}

namespace borough {

void BuildLauncherScene(eng::Scene& scene);
void BuildMainScene(eng::Scene& scene);

}  // namespace borough
