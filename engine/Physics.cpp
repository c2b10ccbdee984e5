#include "engine/Physics.h"

#include <algorithm>
#include <cmath>
#include <bit>
#include <cstdint>
#include <limits>

#include "engine/Scene.h"

namespace eng {

std::pair<Vec3, Vec3> BoxCollider::WorldBounds() const {
    const Mat4& world = gameObject()->WorldMatrix();
    const uint64_t stamp = gameObject()->WorldStamp();
    if (stamp == boundsStamp_ && center == boundsCenter_ && size == boundsSize_) return bounds_;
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
    boundsStamp_ = stamp;
    boundsCenter_ = center;
    boundsSize_ = size;
    bounds_ = {lo, hi};
    return bounds_;
}

bool Physics::BoundsOverlap(const std::pair<Vec3, Vec3>& a, const std::pair<Vec3, Vec3>& b) {
    return a.first.x < b.second.x && b.first.x < a.second.x &&  //
           a.first.y < b.second.y && b.first.y < a.second.y &&  //
           a.first.z < b.second.z && b.first.z < a.second.z;
}

namespace {

bool SameBits(Vec3 a, Vec3 b) {
    return std::bit_cast<uint32_t>(a.x) == std::bit_cast<uint32_t>(b.x) &&
           std::bit_cast<uint32_t>(a.y) == std::bit_cast<uint32_t>(b.y) &&
           std::bit_cast<uint32_t>(a.z) == std::bit_cast<uint32_t>(b.z);
}

template <class Box>
bool SameBoxes(const std::vector<Box>& a, const std::vector<Box>& b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (a[i].obj != b[i].obj || a[i].id != b[i].id || a[i].awake != b[i].awake ||
            !SameBits(a[i].bounds.first, b[i].bounds.first) || !SameBits(a[i].bounds.second, b[i].bounds.second))
            return false;
    return true;
}

bool HasAwakeBody(const GameObject& obj) {
    const auto* body = static_cast<const Rigidbody*>(obj.GetComponentOfKind(EngineKind::Rigidbody));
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

bool Physics::AtRest(const Scene& scene) const {
    const auto& colliders = scene.CurrentLists().colliders;
    for (Component* found : colliders)
        if (found->IsActiveAndEnabled() && HasAwakeBody(*found->gameObject())) return false;
    // With nothing awake a step begins no pair; it can only forget a remembered pair whose
    // objects no longer overlap (through any of their colliders, as the step counts them).
    for (const auto& [a, b] : touching_) {
        bool overlapping = false;
        for (Component* ca : colliders) {
            if (ca->gameObject()->Id() != a || !ca->IsActiveAndEnabled()) continue;
            const auto boundsA = static_cast<const BoxCollider*>(ca)->WorldBounds();
            for (Component* cb : colliders)
                if (cb->gameObject()->Id() == b && cb->IsActiveAndEnabled() &&
                    BoundsOverlap(boundsA, static_cast<const BoxCollider*>(cb)->WorldBounds())) {
                    overlapping = true;
                    break;
                }
            if (overlapping) break;
        }
        if (!overlapping) return false;
    }
    return true;
}

void Physics::Step(Scene& scene) {
    // The colliders in tree order, as the scene keeps them (no search of the tree).
    boxes_.clear();
    bool anyAwake = false;
    {
        GameObject::ReadPass pass;  // calls nothing: each shared parent is checked once
        for (Component* found : scene.CurrentLists().colliders) {
            auto* c = static_cast<BoxCollider*>(found);
            if (!c->IsActiveAndEnabled()) continue;
            bool awake = HasAwakeBody(*c->gameObject());
            anyAwake = anyAwake || awake;
            boxes_.push_back({c->gameObject(), c->gameObject()->Id(), c->WorldBounds(), awake, false});
        }
    }
    if (!anyAwake && touching_.empty()) return;  // nothing can begin and nothing is remembered
    if (!anyAwake && lastValid_ && SameBoxes(boxes_, lastBoxes_)) return;  // the town at rest
    if (!touching_.empty()) {
        std::vector<ObjectId> ids;
        for (auto& [a, b] : touching_) {
            ids.push_back(a);
            ids.push_back(b);
        }
        std::sort(ids.begin(), ids.end());
        for (Box& b : boxes_) b.remembered = std::binary_search(ids.begin(), ids.end(), b.obj->Id());
    }

    // Broad phase: sweep along x. A pair counts only when one side is awake or the two may
    // form a remembered pair: static and sleeping colliders are never tested against each
    // other. Boxes with a NaN edge overlap nothing.
    order_.clear();
    for (uint32_t i = 0; i < boxes_.size(); ++i)
        if (!std::isnan(boxes_[i].bounds.first.x) && !std::isnan(boxes_[i].bounds.second.x)) order_.push_back(i);
    std::sort(order_.begin(), order_.end(),
              [this](uint32_t a, uint32_t b) { return boxes_[a].bounds.first.x < boxes_[b].bounds.first.x; });
    candidates_.clear();
    std::vector<uint32_t> open;
    for (uint32_t i : order_) {
        const Box& b = boxes_[i];
        for (size_t k = 0; k < open.size();) {
            const Box& a = boxes_[open[k]];
            if (a.bounds.second.x <= b.bounds.first.x) {  // ends before this one starts: done with it
                open[k] = open.back();
                open.pop_back();
                continue;
            }
            if ((a.awake || b.awake || (a.remembered && b.remembered)) && a.obj != b.obj &&
                BoundsOverlap(a.bounds, b.bounds))
                candidates_.emplace_back(std::min(open[k], i), std::max(open[k], i));
            ++k;
        }
        open.push_back(i);
    }
    // The pairs in the order a test of every pair in tree order meets them.
    std::sort(candidates_.begin(), candidates_.end());

    // Pairs are keyed (lower id, higher id); an object with several colliders forms one pair.
    std::set<std::pair<ObjectId, ObjectId>> now;
    std::vector<std::pair<ObjectId, ObjectId>> fresh;  // in tree order: (first, second)
    for (auto [i, j] : candidates_) {
        const Box& a = boxes_[i];
        const Box& b = boxes_[j];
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
    lastBoxes_ = boxes_;
    lastValid_ = true;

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
    GameObject::ReadPass pass;
    for (Component* collider : scene.CurrentLists().colliders) {
        auto* c = static_cast<BoxCollider*>(collider);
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
