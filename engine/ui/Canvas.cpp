#include "engine/ui/Canvas.h"

#include "engine/Scene.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

namespace eng {

float Canvas::EffectiveScaleFactor() const {
    float s = scaleFactor;
    if (auto* scaler = gameObject()->GetComponent<CanvasScaler>(); scaler && scaler->enabled())
        s = scaler->ScaleFactorFor(UiSystem::ScreenSize());
    return s > 0 ? s : 1.0f;
}

Vec2 Canvas::Size() const {
    Vec2 screen = UiSystem::ScreenSize();
    float s = EffectiveScaleFactor();
    return {screen.x / s, screen.y / s};
}

Canvas* Canvas::Create(Scene& scene, std::string name, int order, float matchWidthOrHeight) {
    GameObject* obj = scene.CreateObject(std::move(name));
    obj->AddComponent<RectTransform>();
    auto* canvas = obj->AddComponent<Canvas>();
    canvas->sortingOrder = order;
    obj->AddComponent<CanvasScaler>()->matchWidthOrHeight = matchWidthOrHeight;
    return canvas;
}

}  // namespace eng
