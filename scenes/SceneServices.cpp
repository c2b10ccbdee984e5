#include "scenes/SceneServices.h"

#include "engine/Scene.h"
#include "services/MyCanvasScaler.h"
#include "services/PushManager.h"
#include "services/Typewriter.h"
#include "ui/CanvasManager.h"

namespace borough {

void AddSceneServices(eng::Scene& scene, CanvasManager& cm) {
    // Reminders; one that came due while no desktop service could show it is shown here.
    auto* push = scene.CreateObject("PushManager")->AddComponent<PushManager>();
    push->reminderShownInGame.AddListener([&cm](const std::string& text) { cm.ShowNotice(text); });

    // The interface follows the screen's shape: the canvas keeps the width on tall screens
    // and the height on wide ones; the window layer becomes a centred column on very tall ones.
    cm.gameObject()->AddComponent<MyCanvasScaler>(MyCanvasScaler::OutCanvas);
    if (auto* pop = scene.FindDeep("PopLayer")) pop->AddComponent<MyCanvasScaler>(MyCanvasScaler::InCanvas);
    // The congratulation's words are typed out.
    if (auto* des = scene.FindDeep("des")) des->AddComponent<Typewriter>()->fSpeed = 0.04f;
}

}  // namespace borough
