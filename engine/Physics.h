#pragma once
// Physics: box colliders, bodies that sleep or wake, overlap-enter events in each fixed
// step, and ray picking against colliders.
//
// Rules of the overlap report, fixed here so game code can rely on them:
// - Two objects overlap when the world boxes of any of their active, enabled colliders
//   overlap by more than zero on every axis: boxes that only touch do not overlap.
// - A pair is reported (OnTriggerEnter to every active, enabled component of both objects,
//   the lower object in tree order first) in the fixed step where it begins to overlap,
//   provided at least one of the two carries an awake Rigidbody of its own.
// - A reported pair is remembered while it keeps overlapping; once it separates, or one
//   side is destroyed, deactivated or loses its colliders, it is forgotten and a later
//   overlap is reported again.
// - A pair whose bodies all sleep is not tracked at all: waking one of them while they
//   still overlap reports the overlap at the next step (as the body starts to act).
// - Callbacks may destroy or deactivate objects: each call checks that both objects are
//   still alive and active; the pairs of a step are collected before any call.
#include <set>
#include <utility>
#include <vector>

#include "engine/GameObject.h"

namespace eng {

class Scene;

/// An axis-aligned box in the object's local space (center, size), used in world space.
class BoxCollider : public Component {
public:
    BoxCollider() : Component(EngineKind::BoxCollider) {}
    Vec3 center{};
    Vec3 size{1, 1, 1};
    bool isTrigger = true;
    /// World-space bounds (min, max) of the box's eight corners under the object's
    /// world matrix: a rotated box gets the axis-aligned box around it.
    std::pair<Vec3, Vec3> WorldBounds() const;

private:
    // The last bounds and what they were made from.
    mutable uint64_t boundsStamp_ = 0;
    mutable Vec3 boundsCenter_{}, boundsSize_{};
    mutable std::pair<Vec3, Vec3> bounds_{};
};

/// A body: only awake bodies report new overlaps. A sleeping body is still hit by awake ones.
/// A disabled body counts as asleep.
class Rigidbody : public Component {
public:
    Rigidbody() : Component(EngineKind::Rigidbody) {}
    bool isKinematic = true;
    bool IsSleeping() const { return sleeping_; }
    void Sleep() { sleeping_ = true; }
    void WakeUp() { sleeping_ = false; }

private:
    bool sleeping_ = false;
};

struct Ray {
    Vec3 origin;
    Vec3 direction;  // normalised
};

struct RaycastHit {
    GameObject* object = nullptr;  // the object carrying the collider
    float distance = 0;
    Vec3 point{};
};

class Physics {
public:
    /// One fixed step: every pair that overlaps now, did not overlap at the previous step,
    /// and has at least one awake body, reports OnTriggerEnter to both objects (once).
    void Step(Scene& scene);
    /// Nearest collider (active, enabled) hit by the ray within `maxDistance`, if any.
    /// A ray starting inside a box hits it at distance 0; boxes behind the origin are missed.
    bool Raycast(Scene& scene, const Ray& ray, RaycastHit& hit, float maxDistance = 1e9f) const;
    void Reset() {
        touching_.clear();
        lastValid_ = false;
    }

    /// True when two (min, max) boxes overlap by more than zero on every axis.
    static bool BoundsOverlap(const std::pair<Vec3, Vec3>& a, const std::pair<Vec3, Vec3>& b);
    /// Distance along `ray` to the box (min, max), or a negative value on a miss.
    static float RayBoxDistance(const Ray& ray, const std::pair<Vec3, Vec3>& box);
    /// No body awake, and every remembered pair still overlaps: a step now would begin no
    /// pair and forget none, so leaving it out changes nothing (it looks at the bodies and
    /// at the few remembered objects' boxes, not at every box).
    bool AtRest(const Scene& scene) const;
    /// Number of overlapping pairs currently remembered.
    size_t TouchingCount() const { return touching_.size(); }

private:
    struct Box {
        GameObject* obj;
        ObjectId id;
        std::pair<Vec3, Vec3> bounds;
        bool awake;
        bool remembered;  // the object is in a remembered pair
    };
    std::set<std::pair<ObjectId, ObjectId>> touching_;
    // The boxes of the last full step; with no body awake and every box as it was, a step
    // would find the remembered pairs again and nothing new.
    std::vector<Box> lastBoxes_;
    bool lastValid_ = false;
    // Scratch space of a step, kept to save allocations.
    std::vector<Box> boxes_;
    std::vector<uint32_t> order_;
    std::vector<std::pair<uint32_t, uint32_t>> candidates_;
};

}  // namespace eng
