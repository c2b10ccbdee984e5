#pragma once
// Orthographic camera with world <-> screen conversions. Screen points are in pixels of the
// game's view, origin at the top-left corner, y down; z of a screen point is the distance
// along the view direction from the camera.
//
// The camera object's world transform places it: it looks along its local +Z with +Y up and
// +X to the right of the screen, so the world is seen left-handed (the view mirrors z): a
// renderer draws front faces clockwise. Scale on the object or its parents does not change
// the view.
#include "engine/GameObject.h"
#include "engine/Physics.h"

namespace eng {

class Camera : public Component {
public:
    Camera() : Component(EngineKind::Camera) {}
    /// Half the view height in world units (must be > 0).
    float orthographicSize = 30.0f;
    float nearClip = 0.3f;
    float farClip = 1000.0f;
    Color background = Color::Rgb(0x8fd3ff);

    /// The main camera of `scene`: the first active Camera on an object tagged "MainCamera",
    /// else the first active Camera in tree order; nullptr when there is none.
    static Camera* MainOf(const Scene& scene);
    /// The main camera of the engine's current scene (nullptr without an engine). Defined with
    /// the engine (Engine.cpp), which is what knows the current scene.
    static Camera* main();

    /// World to camera space: the inverse of the camera's world placement without scale.
    Mat4 ViewMatrix() const;
    /// Camera space to clip space; uses the engine's screen size for the aspect.
    Mat4 ProjectionMatrix() const;
    /// Width / height of the engine's screen (1 when it has no size).
    float aspect() const;
    /// Camera's world position and its unit view direction (local +Z), right and up axes.
    Vec3 position() const;
    Vec3 forward() const;
    Vec3 right() const;
    Vec3 up() const;

    /// World point to screen pixels; z is the distance in front of the camera.
    Vec3 WorldToScreenPoint(Vec3 world) const;
    /// Inverse of WorldToScreenPoint: screen pixels and a distance to a world point.
    Vec3 ScreenToWorldPoint(Vec3 screen) const;
    /// Ray from the near plane under the screen point, along the view direction.
    Ray ScreenPointToRay(Vec2 screen) const;
};

}  // namespace eng
