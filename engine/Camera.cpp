#include "engine/Camera.h"

#include "engine/Scene.h"
#include "engine/Screen.h"

namespace eng {

namespace {

struct Frame {
    Vec3 pos, right, up, back;  // orthonormal axes of the camera in world space
};

// The world matrix's columns carry rotation and scale; Gram-Schmidt keeps only the rotation
// (and removes the shear a rotated child of a non-uniformly scaled parent would carry).
Frame CameraFrame(const GameObject& obj) {
    Mat4 w = obj.LocalToWorld();
    Vec3 y{w.At(0, 1), w.At(1, 1), w.At(2, 1)};
    Vec3 z{w.At(0, 2), w.At(1, 2), w.At(2, 2)};
    Frame f;
    f.pos = {w.At(0, 3), w.At(1, 3), w.At(2, 3)};
    // The camera looks along its local +Z with +X to the right of the screen (a left-handed
    // view of the world, so that the grid's layout rules read as written: +x right, +z up
    // the screen). `back` points away from the view, as the eye space expects.
    f.back = -z.Normalized();
    f.up = (y + f.back * -Dot(y, f.back)).Normalized();
    f.right = Cross(f.back, f.up);
    if (f.back == Vec3{} || f.up == Vec3{}) f = {f.pos, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}};  // zero scale
    return f;
}

}  // namespace

Camera* Camera::MainOf(const Scene& scene) {
    Camera* first = nullptr;
    for (Component* found : scene.CurrentLists().cameras) {
        auto* c = static_cast<Camera*>(found);
        if (!c->IsActiveAndEnabled()) continue;
        if (c->gameObject()->tag == "MainCamera") return c;
        if (!first) first = c;
    }
    return first;
}

float Camera::aspect() const {
    const Vec2 s = Screen::Size();
    return s.x / s.y;
}

Vec3 Camera::position() const { return CameraFrame(*gameObject()).pos; }
Vec3 Camera::forward() const { return -CameraFrame(*gameObject()).back; }
Vec3 Camera::right() const { return CameraFrame(*gameObject()).right; }
Vec3 Camera::up() const { return CameraFrame(*gameObject()).up; }

Mat4 Camera::ViewMatrix() const {
    Frame f = CameraFrame(*gameObject());
    Mat4 m;
    const Vec3 rows[3] = {f.right, f.up, f.back};
    for (int r = 0; r < 3; ++r) {
        m.At(r, 0) = rows[r].x;
        m.At(r, 1) = rows[r].y;
        m.At(r, 2) = rows[r].z;
        m.At(r, 3) = -Dot(rows[r], f.pos);
    }
    return m;
}

Mat4 Camera::ProjectionMatrix() const {
    float halfH = orthographicSize, halfW = orthographicSize * aspect();
    return Mat4::Ortho(-halfW, halfW, -halfH, halfH, nearClip, farClip);
}

// Both conversions are the projection and view matrices written out, so that picking agrees
// with what the renderer draws with ProjectionMatrix() * ViewMatrix().
Vec3 Camera::WorldToScreenPoint(Vec3 world) const {
    Frame f = CameraFrame(*gameObject());
    Vec2 screen = Screen::Size();
    float halfH = orthographicSize, halfW = orthographicSize * screen.x / screen.y;
    Vec3 v = world - f.pos;
    float ndcX = Dot(v, f.right) / halfW;
    float ndcY = Dot(v, f.up) / halfH;
    return {(ndcX + 1) * 0.5f * screen.x, (1 - ndcY) * 0.5f * screen.y, -Dot(v, f.back)};
}

Vec3 Camera::ScreenToWorldPoint(Vec3 point) const {
    Frame f = CameraFrame(*gameObject());
    Vec2 screen = Screen::Size();
    float halfH = orthographicSize, halfW = orthographicSize * screen.x / screen.y;
    float vx = (2 * point.x / screen.x - 1) * halfW;
    float vy = (1 - 2 * point.y / screen.y) * halfH;
    return f.pos + f.right * vx + f.up * vy - f.back * point.z;
}

Ray Camera::ScreenPointToRay(Vec2 screen) const {
    return {ScreenToWorldPoint({screen.x, screen.y, nearClip}), forward()};
}

}  // namespace eng
