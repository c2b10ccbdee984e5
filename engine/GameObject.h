#pragma once
// [SECTION] Scene objects: GameObject (tree, tag, active state, transform) and Component
// (life-cycle callbacks). Objects are owned by the Scene; Destroy is deferred to the end of
// the frame, but a destroyed object leaves its parent and all queries at once.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/Coroutine.h"
#include "engine/Lookup.h"
#include "engine/Math.h"

namespace eng {

class GameObject;
class Scene;

using ObjectId = uint32_t;

/// Position, rotation (Euler degrees) and scale relative to the parent.
struct Transform {
    Vec3 localPosition{};
    Vec3 localEulerAngles{};
    Vec3 localScale{1, 1, 1};
    Mat4 LocalMatrix() const { return Mat4::TRS(localPosition, localEulerAngles, localScale); }
};

/// What the engine looks components up by without RTTI; set by the engine's own types.
enum class EngineKind : uint8_t { Other, BoxCollider, Rigidbody, Camera };

namespace detail {
/// A number for each component type that is added to an object (1, 2, ...; 0: unknown).
uint32_t NextComponentType();
template <class T>
uint32_t ComponentType() {
    static const uint32_t id = NextComponentType();
    return id;
}
}  // namespace detail

class Component {
public:
    virtual ~Component() = default;

    /// The engine type this component is (or derives from); Other for game components.
    EngineKind engineKind() const { return kind_; }

    GameObject* gameObject() const { return owner_; }
    Transform& transform() const;

    /// A disabled component gets no Update and no pointer callbacks.
    bool enabled() const { return enabled_; }
    void SetEnabled(bool on);
    /// Enabled and its object active in the hierarchy (and not destroyed).
    bool IsActiveAndEnabled() const;
    /// Destroyed (it is removed at the end of the frame; component queries skip it already).
    bool destroyed() const { return destroyed_; }

    // Life-cycle callbacks, in this order: Awake (when the object is first active in the
    // hierarchy, normally at creation), OnEnable (each time it becomes active and enabled),
    // Start (before its first Update), Update each frame, FixedUpdate per 0.02 s step,
    // OnDisable, OnDestroy.
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void FixedUpdate() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    /// The application went to the background (true) or came back (false).
    virtual void OnApplicationPause(bool /*paused*/) {}
    /// The application is quitting (before the final flush).
    virtual void OnApplicationQuit() {}
    /// Pointer pressed on this object's collider; the release goes to the same object.
    virtual void OnMouseDown() {}
    virtual void OnMouseUp() {}
    /// A physics overlap with `other` began (reported to both objects).
    virtual void OnTriggerEnter(GameObject* /*other*/) {}

    /// Runs `c` at once until its first wait; it then continues from the scene's loop.
    CoroutineId StartCoroutine(Coroutine c);
    void StopCoroutine(CoroutineId id);
    void StopAllCoroutines();

protected:
    explicit Component(EngineKind kind = EngineKind::Other) : kind_(kind) {}

private:
    friend class GameObject;
    friend class Scene;
    // Which of the per-frame callbacks the concrete type overrides (set when it is added):
    // the frame loop calls only those.
    enum : uint8_t { kStart = 1, kUpdate = 2, kFixedUpdate = 4, kLateUpdate = 8, kAllCallbacks = 15 };
    template <class T>
    static constexpr uint8_t OverriddenCallbacks();

    /// In the scene's lists when enabled on an object active in the hierarchy.
    bool Listable() const { return callbacks_ != 0 || kind_ == EngineKind::BoxCollider || kind_ == EngineKind::Camera; }
    template <class T>
    friend T* As(Component* c);

    GameObject* owner_ = nullptr;
    uint32_t type_ = 0;  // the type it was added as (detail::ComponentType), 0 when unknown
    EngineKind kind_;
    uint8_t callbacks_ = kAllCallbacks;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool enabledCalled_ = false;  // OnEnable ran and OnDisable has not yet
    bool destroyed_ = false;
};

template <class T>
T* As(Component* c);

class GameObject {
public:
    GameObject(Scene& scene, ObjectId id, std::string name);
    ~GameObject();
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;

    ObjectId Id() const { return id_; }
    Scene& scene() const { return scene_; }
    const std::string& name() const { return name_; }
    void SetName(std::string n) { name_ = std::move(n); }
    std::string tag = "Untagged";
    int layer = 0;
    Transform transform;

    // [SECTION] Active state
    bool activeSelf() const { return activeSelf_; }
    /// This object and every ancestor active (kept up to date as flags and parents change).
    bool activeInHierarchy() const { return destroyed_ ? WalkActive() : activeInHierarchy_; }
    /// Runs OnEnable/OnDisable on every component whose active-in-hierarchy state changes.
    void SetActive(bool on);
    bool IsDestroyed() const { return destroyed_; }

    // [SECTION] Tree
    GameObject* parent() const { return parent_; }
    /// Moves this object under `p` (nullptr: scene root), appended as the last child.
    /// With `keepWorld` the world position is kept, else the local one.
    void SetParent(GameObject* p, bool keepWorld = false);
    const std::vector<GameObject*>& children() const { return children_; }
    int childCount() const { return static_cast<int>(children_.size()); }
    GameObject* GetChild(int index) const;
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsLastSibling();
    void SetAsFirstSibling();
    /// Finds a descendant by a "/"-separated path of child names ("Panel/Close"). A miss is
    /// told to the lookup hook (engine/Lookup.h) with the asking line.
    GameObject* Find(std::string_view path, AskedAt where = {}) const;
    /// First descendant (depth first, self excluded) with this name (a miss: as Find).
    GameObject* FindDeep(std::string_view name, AskedAt where = {}) const;
    /// "Root/Child/Leaf" path for messages.
    std::string PathName() const;

    // [SECTION] World transform
    /// The world matrix, cached: rebuilt only after this object's transform, an ancestor's
    /// transform or the parent changed since the last call.
    const Mat4& WorldMatrix() const;
    /// Changes each time WorldMatrix() rebuilds the matrix: a cache of something derived from
    /// it compares the stamp (read after calling WorldMatrix()).
    uint64_t WorldStamp() const { return worldStamp_; }
    /// While one is alive, each object's matrix is checked against its transform once: for a
    /// loop that reads many matrices of one tree and writes no transform meanwhile.
    class ReadPass {
    public:
        ReadPass();
        ~ReadPass();
        ReadPass(const ReadPass&) = delete;
        ReadPass& operator=(const ReadPass&) = delete;
    };
    Mat4 LocalToWorld() const { return WorldMatrix(); }
    Vec3 WorldPosition() const;
    void SetWorldPosition(Vec3 p);
    Vec3 LossyScale() const;

    // [SECTION] Components
    template <class T, class... Args>
    T* AddComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>);
        auto c = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = c.get();
        c->callbacks_ = Component::OverriddenCallbacks<T>();
        c->type_ = detail::ComponentType<T>();
        AttachComponent(std::move(c));
        return raw;
    }
    template <class T>
    T* GetComponent() const {
        for (auto& c : components_)
            if (!c->destroyed_)
                if (auto* t = As<T>(c.get())) return t;
        return nullptr;
    }
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (auto* t = GetComponent<T>()) return t;
        for (auto* ch : children_) {
            if (!includeInactive && !ch->activeSelf()) continue;
            if (auto* t = ch->GetComponentInChildren<T>(includeInactive)) return t;
        }
        return nullptr;
    }
    template <class T>
    void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
        for (auto& c : components_)
            if (!c->destroyed_)
                if (auto* t = As<T>(c.get())) out.push_back(t);
        for (auto* ch : children_)
            if (includeInactive || ch->activeSelf()) ch->GetComponentsInChildren(out, includeInactive);
    }
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
    /// First live component of this engine kind: what GetComponent finds for that type.
    Component* GetComponentOfKind(EngineKind kind) const;

private:
    friend class Scene;
    friend class Component;
    void AttachComponent(std::unique_ptr<Component> c);
    void PropagateActive(bool wasActive);
    /// An enabled listable component on this object or an active descendant: showing or
    /// hiding this object changes the scene's lists.
    bool HoldsListed() const;
    void MarkDestroyed();
    bool WalkActive() const;
    /// Recomputes the cached active-in-hierarchy flag after activeSelf_ or parent_ changed,
    /// and that of descendants while it differs.
    void RefreshActive();

    Scene& scene_;
    ObjectId id_;
    std::string name_;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    bool destroyed_ = false;
    GameObject* parent_ = nullptr;
    // World matrix cache: the transform it was built from and the parent's stamp at that time
    // (0 for none). Stamps are unique across the program, so a new parent always differs, and
    // a new stamp at each rebuild tells children to rebuild theirs.
    mutable Transform builtFrom_{};
    mutable Mat4 local_{};
    mutable Mat4 world_{};
    mutable uint64_t builtUnderStamp_ = 0;
    mutable uint64_t worldStamp_ = 0;  // 0: never built
    mutable uint64_t checkedInPass_ = 0;
    std::vector<GameObject*> children_;
    std::vector<std::unique_ptr<Component>> components_;
};

/// `c` as a T, or nullptr: what dynamic_cast answers, without its search of the type tree on
/// the hot path. The type a component was added as is T itself (one compare), or its answer
/// for T was worked out once and kept (a table per T by type number).
template <class T>
T* As(Component* c) {
    if constexpr (std::is_same_v<T, Component>) {
        return c;
    } else if constexpr (!std::is_base_of_v<Component, T>) {
        return dynamic_cast<T*>(c);  // an interface beside Component: a cross-cast
    } else {
        const uint32_t type = c->type_;
        if (type != 0 && type == detail::ComponentType<T>()) return static_cast<T*>(c);
        if constexpr (std::is_final_v<T>) {
            if (type != 0) return nullptr;
            return dynamic_cast<T*>(c);
        } else {
            enum : uint8_t { kUnknown, kIs, kIsNot };
            static std::vector<uint8_t> known;  // by type number
            if (type != 0 && type < known.size() && known[type] != kUnknown)
                return known[type] == kIs ? static_cast<T*>(c) : nullptr;
            T* t = dynamic_cast<T*>(c);
            if (type != 0) {
                if (type >= known.size()) known.resize(type + 1, kUnknown);
                known[type] = t ? kIs : kIsNot;
            }
            return t;
        }
    }
}

template <class T>
constexpr uint8_t Component::OverriddenCallbacks() {
    // A member the type does not declare names Component's own; one that cannot be named
    // from here (private, overloaded) counts as overridden.
    constexpr auto own = [](auto member) { return !std::is_same_v<decltype(member), void (Component::*)()>; };
    uint8_t bits = 0;
    if constexpr (requires { &T::Start; }) { if (own(&T::Start)) bits |= kStart; } else bits |= kStart;
    if constexpr (requires { &T::Update; }) { if (own(&T::Update)) bits |= kUpdate; } else bits |= kUpdate;
    if constexpr (requires { &T::FixedUpdate; }) { if (own(&T::FixedUpdate)) bits |= kFixedUpdate; } else bits |= kFixedUpdate;
    if constexpr (requires { &T::LateUpdate; }) { if (own(&T::LateUpdate)) bits |= kLateUpdate; } else bits |= kLateUpdate;
    return bits;
}

}  // namespace eng
