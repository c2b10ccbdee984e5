/*
 * Starts the effects of a finished merge and leaves them to the engine, which runs the squash and
 * shake as tweens while the burst destroys itself by age. Each part stands alone, so a null
 * building or plot, an absent burst resource or no main camera drops that part and the others
 * still play.
 */
#include "world/BuildFeedback.h"

#include "core/SaveStore.h"
#include "engine/Camera.h"
#include "engine/Engine.h"
#include "engine/Physics.h"
#include "engine/Tween.h"
#include "world/DestroyByTime.h"

namespace merge_feedback {

float NudgeStrength() { return SaveStore::GetInt("ReducedMotion") == 1 ? 0.0f : kNudge; }

void Play(eng::GameObject* building, eng::GameObject* plot, bool newTier) {
    if (!eng::Engine::Exists()) return;
    auto& engine = eng::Engine::Get();
    if (building) {
        // About the middle of the base, so that the building stays on its paving.
        eng::Vec3 pivot{};
        // Without a box collider the pivot stays at the local origin. A box centred at height 0.36
        // with height 1.3 puts it at 0.36 - 0.65 = -0.29.
        if (auto* box = building->GetComponent<eng::BoxCollider>())
            pivot = {box->center.x, box->center.y - box->size.y * 0.5f, box->center.z};
        engine.tweens().DoSquash(building, pivot, kSquash, kSquashSeconds);
    }
    if (plot && engine.HasResource(kBurstResource)) {
        if (eng::GameObject* burst = engine.Instantiate(kBurstResource, plot)) {
            burst->transform.localPosition = {0, 0.45f, 0};
            burst->AddComponent<DestroyByTime>()->m_destroyTime = kBurstSeconds;
        }
    }
    // For a tier reached before, or with "ReducedMotion" at 1, this is 0 and no shake is started.
    const float nudge = newTier ? NudgeStrength() : 0.0f;
    if (nudge > 0)
        if (eng::Camera* cam = eng::Camera::main())
            engine.tweens().DoShake(cam->gameObject(), cam->up() * nudge, kNudgeSeconds, 2);
}

void Settle(eng::GameObject* building) {
    if (building && eng::Engine::Exists()) eng::Engine::Get().tweens().KillAll(building, true);
}

}  // namespace merge_feedback
