#include "scenes/GameScenes.h"

#include "engine/Engine.h"
#include "scenes/MainScene.h"

#include "scenes/Prefabs.h"

namespace borough {

void RegisterGameScenes(eng::Engine& engine) {
    RegisterPrefabs(engine);
    engine.RegisterScene("Launcher", [](eng::Scene& scene) { BuildLauncherScene(scene); });
    engine.RegisterScene("mainScene", [](eng::Scene& scene) { BuildMainScene(scene); });
}

}  // namespace borough
