#pragma once
// TrashPos: the trash zone in the city, placed under the HUD's trash button so that a
// building dragged onto the button lands in it (tag "Trash").
namespace eng {
class GameObject;
class Camera;
}  // namespace eng
#include "core/OrvaneHelper.h"
#include "engine/Math.h"

class TrashPos : public OrvaneHelper {
public:
    /// Height of the zone above the ground.
    static constexpr float kHeight = 1.0f;

    /// The HUD trash button (the scene hands over the canvas's `trash` through the grid).
    eng::GameObject* m_ui = nullptr;
    /// The interface layer (the canvas's `UICamera`, handed over likewise); screen-space, so
    /// only its button's screen rectangle is used.
    eng::GameObject* m_uiCamera = nullptr;
    /// The scene camera (default: the main camera).
    eng::Camera* m_mainCamera = nullptr;

    /// Puts the zone under the trash button: the button's screen point turned into the point
    /// of the ground plane (height 1) seen there. False when a reference is missing.
    bool Place();
    /// The world point on the plane y = `height` seen at `screen` through `camera`.
    static eng::Vec3 GroundPointUnder(const eng::Camera& camera, eng::Vec2 screen, float height);

    /// True when `screen` (pixels) lies on the trash button; false without a button.
    bool Covers(eng::Vec2 screen) const;
    /// Whether the trash button has a rectangle on screen to test against.
    bool HasButton() const;

    void Start() override;
    /// The camera eases as the grid grows: the zone follows the button every frame.
    void LateUpdate() override;
};
