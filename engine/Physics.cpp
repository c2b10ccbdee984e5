#include "engine/Physics.h"

#include <cmath>
#include <limits>

#include "engine/Scene.h"

namespace eng {

std::pair<Vec3, Vec3> BoxCollider::WorldBounds() const {
    Mat4 world = gameObject()->LocalToWorld();
    Vec3 half = size * 0.5f;
    constexpr float inf = std::numeric_limits<float>::infinity();
    Vec3 lo{inf, inf, inf}, hi{-inf, -inf, -inf};
    for (int i = 0; i < 8; ++i) {
        Vec3 corner{center.x + ((i & 1) ? half.x : -half.x), center.y + ((i & 2) ? half.y : -half.y),
                    center.z + ((i & 4) ? half.z : -half.z)};
        Vec3 p = world.TransformPoint(corner);
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y), std::min(lo.z, p.z)};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y), std::max(hi.z, p.z)};
    }
    return {lo, hi};
}

bool Physics::BoundsOverlap(const std::pair<Vec3, Vec3>& a, const std::pair<Vec3, Vec3>& b) {
    return a.first.x < b.second.x && b.first.x < a.second.x &&  //
           a.first.y < b.second.y && b.first.y < a.second.y &&  //
           a.first.z < b.second.z && b.first.z < a.second.z;
}

namespace {

bool HasAwakeBody(const GameObject& obj) {
    const auto* body = obj.GetComponent<Rigidbody>();
    return body && body->IsActiveAndEnabled() && !body->IsSleeping();
}

std::pair<ObjectId, ObjectId> PairKey(ObjectId a, ObjectId b) { return a < b ? std::pair{a, b} : std::pair{b, a}; }

bool Alive(Scene& scene, ObjectId id) {
    GameObject* o = scene.FindById(id);
    return o && o->activeInHierarchy();
}

// OnTriggerEnter(other) to every component of `self`, over a snapshot (a callback may add
// components); both objects are looked up again before each call.
void Notify(Scene& scene, GameObject* self, GameObject* other) {
    ObjectId selfId = self->Id(), otherId = other->Id();
    std::vector<Component*> targets;
    for (auto& c : self->components()) targets.push_back(c.get());
    for (Component* c : targets) {
        if (!Alive(scene, selfId) || !Alive(scene, otherId)) return;
        if (c->IsActiveAndEnabled()) c->OnTriggerEnter(other);
    }
}

}  // namespace

void Physics::Step(Scene& scene) {
    struct Box {
        GameObject* obj;
        std::pair<Vec3, Vec3> bounds;
        bool awake;
    };
    std::vector<Box> boxes;
    for (BoxCollider* c : scene.FindObjectsOfType<BoxCollider>())
        if (c->IsActiveAndEnabled()) boxes.push_back({c->gameObject(), c->WorldBounds(), HasAwakeBody(*c->gameObject())});

    // Pairs are keyed (lower id, higher id); an object with several colliders forms one pair.
    std::set<std::pair<ObjectId, ObjectId>> now;
    std::vector<std::pair<ObjectId, ObjectId>> fresh;  // in tree order: (first, second)
    for (size_t i = 0; i < boxes.size(); ++i)
        for (size_t j = i + 1; j < boxes.size(); ++j) {
            const Box& a = boxes[i];
            const Box& b = boxes[j];
            if (a.obj == b.obj || !BoundsOverlap(a.bounds, b.bounds)) continue;
            auto key = PairKey(a.obj->Id(), b.obj->Id());
            if (now.count(key)) continue;
            if (touching_.count(key)) {
                now.insert(key);
            } else if (a.awake || b.awake) {
                now.insert(key);
                fresh.emplace_back(a.obj->Id(), b.obj->Id());
            }
        }
    touching_ = std::move(now);

    // Objects are looked up by id again: a callback may have destroyed one of a later pair.
    for (auto& [idA, idB] : fresh) {
        if (!Alive(scene, idA) || !Alive(scene, idB)) {
            // An earlier callback removed one side: forget the pair so it can begin again.
            touching_.erase(PairKey(idA, idB));
            continue;
        }
        Notify(scene, scene.FindById(idA), scene.FindById(idB));
        if (Alive(scene, idA) && Alive(scene, idB)) Notify(scene, scene.FindById(idB), scene.FindById(idA));
    }
}

float Physics::RayBoxDistance(const Ray& ray, const std::pair<Vec3, Vec3>& box) {
    const float o[3] = {ray.origin.x, ray.origin.y, ray.origin.z};
    const float d[3] = {ray.direction.x, ray.direction.y, ray.direction.z};
    const float lo[3] = {box.first.x, box.first.y, box.first.z};
    const float hi[3] = {box.second.x, box.second.y, box.second.z};
    float tNear = -std::numeric_limits<float>::infinity();
    float tFar = std::numeric_limits<float>::infinity();
    for (int axis = 0; axis < 3; ++axis) {
        if (std::fabs(d[axis]) < 1e-12f) {
            // Parallel to this slab: inside it or never.
            if (o[axis] < lo[axis] || o[axis] > hi[axis]) return -1;
            continue;
        }
        float t0 = (lo[axis] - o[axis]) / d[axis];
        float t1 = (hi[axis] - o[axis]) / d[axis];
        if (t0 > t1) std::swap(t0, t1);
        tNear = std::max(tNear, t0);
        tFar = std::min(tFar, t1);
        if (tNear > tFar) return -1;
    }
    if (tFar < 0) return -1;  // the box lies behind the origin
    return std::max(tNear, 0.0f);
}

bool Physics::Raycast(Scene& scene, const Ray& ray, RaycastHit& hit, float maxDistance) const {
    Ray r{ray.origin, ray.direction.Normalized()};
    if (r.direction == Vec3{}) return false;
    bool found = false;
    float best = maxDistance;
    for (BoxCollider* c : scene.FindObjectsOfType<BoxCollider>()) {
        if (!c->IsActiveAndEnabled()) continue;
        float t = RayBoxDistance(r, c->WorldBounds());
        if (t < 0 || t > best || (found && t == best)) continue;
        found = true;
        best = t;
        hit.object = c->gameObject();
        hit.distance = t;
        hit.point = r.origin + r.direction * t;
    }
    return found;
}

}  // namespace eng
