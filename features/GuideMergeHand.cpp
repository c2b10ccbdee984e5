/*
 * Keeps a picture of a hand on the canvas over a point of the world. Create builds it with the
 * picture off; LateUpdate then decides each frame whether it shows and where, and shown() reads
 * back that same Image flag. The picture is switched rather than the object, so LateUpdate goes on
 * running and can turn it on again.
 */
#include "features/GuideMergeHand.h"

#include "engine/Camera.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

GuideMergeHand* GuideMergeHand::Create(eng::GameObject* canvasRoot, eng::GameObject* pointer) {
    if (!canvasRoot) return nullptr;
    auto* rt = eng::RectTransform::Create(canvasRoot, "MergeHintHand", eng::AnchorPreset::MiddleCenter, {0, 0},
                                          {kSize, kSize});
    rt->pivot = kFingertip;
    eng::GameObject* obj = rt->gameObject();
    obj->SetAsFirstSibling();  // drawn first: under the HUD and every window
    auto* img = obj->AddComponent<eng::Image>();
    img->sprite = kSprite;
    img->raycastTarget = false;  // the building under the fingertip takes the drag
    img->SetEnabled(false);
    auto* hand = obj->AddComponent<GuideMergeHand>();
    hand->pointer = pointer;
    return hand;
}

bool GuideMergeHand::shown() const {
    auto* img = gameObject()->GetComponent<eng::Image>();
    return img && img->enabled();
}

void GuideMergeHand::LateUpdate() {
    auto* img = gameObject()->GetComponent<eng::Image>();
    auto* rt = gameObject()->GetComponent<eng::RectTransform>();
    if (!img || !rt) return;
    eng::Camera* cam = eng::Camera::main();
    eng::UiNode parent;
    // The determinant test protects the Inverse() below: a parent scaled to zero has no inverse.
    bool on = pointer && pointer->activeInHierarchy() && cam && gameObject()->parent() &&
              eng::UiSystem::ComputeNode(gameObject()->parent(), parent) && parent.ToScreen().Determinant() != 0;
    eng::Vec3 screen{};
    if (on) {
        screen = cam->WorldToScreenPoint(pointer->WorldPosition());
        // A point behind the camera can still project to screen coordinates, so depth decides.
        on = screen.z > 0;
    }
    img->SetEnabled(on);
    if (!on) return;
    // The point in the parent's own space (its pivot at the origin), from its middle.
    const eng::Vec2 local = parent.ToScreen().Inverse().Apply({screen.x, screen.y});
    rt->anchorMin = rt->anchorMax = {0.5f, 0.5f};
    // Anchors count from the parent's middle, but `local` counts from its pivot. With the middle
    // at x = 400 and the point at 500, the offset is 100.
    rt->anchoredPosition = local - parent.local.center();
}
