/*
 * Picks layout values by comparing r, the screen's height divided by its width, with the limits
 * 1.55 and 1.9. Awake works r out from the engine's screen size and hands it to Apply, which
 * changes one aspect of the object according to m_type. Apply needs no running engine state of its
 * own, so it can be called directly with any ratio.
 */
#include "services/MyCanvasScaler.h"

#include "engine/Camera.h"
#include "engine/Engine.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"

void MyCanvasScaler::Awake() {
    if (!eng::Engine::Exists()) return;
    const auto& e = eng::Engine::Get();
    // A width of zero would make the division below meaningless, so the object keeps its layout as
    // it was.
    if (e.screenWidth() <= 0) return;
    Apply(static_cast<float>(e.screenHeight()) / static_cast<float>(e.screenWidth()));
}

void MyCanvasScaler::Apply(float r) {
    eng::GameObject* go = gameObject();
    switch (m_type) {
        case OutCanvas:
            if (auto* s = go->GetComponent<eng::CanvasScaler>()) s->matchWidthOrHeight = r <= 1.55f ? 1.0f : 0.0f;
            break;
        case InCanvas: {
            auto* rt = go->GetComponent<eng::RectTransform>();
            auto* parent = go->parent() ? go->parent()->GetComponent<eng::RectTransform>() : nullptr;
            if (!rt || !parent) break;
            rt->Sync();  // the position so far, so that the one written below is taken as new
            rt->pivot = {0.5f, 0.5f};
            // At r = 2 the panel becomes 540 by 2 * 540 - 30 = 1050, anchored to the middle of the
            // parent's top edge. At 1.9 or below it fills the parent.
            if (r > 1.9f) {
                rt->anchorMin = rt->anchorMax = {0.5f, 1.0f};
                rt->sizeDelta = {540.0f, r * 540.0f - 30.0f};
                rt->SetLocalPosition({0.0f, -15.0f});
            } else {
                rt->anchorMin = {0.0f, 0.0f};
                rt->anchorMax = {1.0f, 1.0f};
                rt->sizeDelta = {0.0f, 0.0f};
                rt->SetLocalPosition({0.0f, 0.0f});
            }
            go->transform.localPosition.z = 0.0f;
            break;
        }
        case InBackGround:
            go->transform.localPosition = r > 1.9f ? eng::Vec3{0, 30, 0} : eng::Vec3{0, 0, 0};
            break;
        case MainCamera:
            // The limits are exclusive, so 1.9 itself still gets 150 and 1.55 gets 140.
            if (auto* c = go->GetComponent<eng::Camera>()) c->orthographicSize = r > 1.9f ? 160.0f : r > 1.55f ? 150.0f : 140.0f;
            break;
        case Unknown:
            break;
    }
}
