#include "scenes/GameScenes.h"

#include "engine/Engine.h"
#include "scenes/FeaturesLayout.h"
#include "scenes/MainScene.h"
#include "scenes/Prefabs.h"
#include "services/Services.h"

namespace borough {

void RegisterGameScenes(eng::Engine& engine) {
    RegisterPrefabs(engine);
    RegisterFeaturePrefabs(engine);
    // Each scene gets its services before any of its scripts wakes.
    engine.RegisterScene("Launcher", [](eng::Scene& scene) {
        Services::InstallForScene();
        BuildLauncherScene(scene);
    });
    engine.RegisterScene("mainScene", [](eng::Scene& scene) {
        Services::InstallForScene();
        BuildMainScene(scene);
    });
}

}  // namespace borough
