/*
 * Keeps a world object beneath an interface button by casting the button's screen centre onto a
 * level plane, at the start and again every frame. Covers tests the button's rectangle directly
 * and does not depend on the object's position.
 */
#include "world/TrashPos.h"

#include <cmath>

#include "engine/Camera.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/ui/RectTransform.h"

eng::Vec3 TrashPos::GroundPointUnder(const eng::Camera& camera, eng::Vec2 screen, float height) {
    const eng::Ray ray = camera.ScreenPointToRay(screen);
    // A ray almost parallel to the plane would divide by nearly zero, so the point above or below
    // its origin is used.
    if (std::fabs(ray.direction.y) < 1e-6f) {
        eng::Vec3 p = ray.origin;
        p.y = height;
        return p;
    }
    // From y 11 down to height 1 with direction y -0.5, t is 20.
    const float t = (height - ray.origin.y) / ray.direction.y;
    eng::Vec3 p = ray.origin + ray.direction * t;
    p.y = height;
    return p;
}

bool TrashPos::Place() {
    if (!m_mainCamera) m_mainCamera = eng::Camera::main();
    auto* rt = m_ui ? m_ui->GetComponent<eng::RectTransform>() : nullptr;
    if (!rt || !m_mainCamera) return false;
    const eng::Rect r = rt->ScreenRect();
    const eng::Vec2 centre{r.x + r.width * 0.5f, r.y + r.height * 0.5f};
    gameObject()->SetWorldPosition(GroundPointUnder(*m_mainCamera, centre, kHeight));
    return true;
}

void TrashPos::Start() { Place(); }
void TrashPos::LateUpdate() { Place(); }

bool TrashPos::HasButton() const { return m_ui && m_ui->GetComponent<eng::RectTransform>(); }

bool TrashPos::Covers(eng::Vec2 screen) const {
    auto* rt = m_ui ? m_ui->GetComponent<eng::RectTransform>() : nullptr;
    return rt && m_ui->activeInHierarchy() && rt->ScreenRect().Contains(screen);
}
