#include "scenes/GameScenes.h"

#include "engine/Engine.h"

namespace borough {

void RegisterGameScenes(eng::Engine& engine) {
    engine.RegisterScene("Launcher", [](eng::Scene&) {});
    engine.RegisterScene("mainScene", [](eng::Scene&) {});
}

}  // namespace borough
