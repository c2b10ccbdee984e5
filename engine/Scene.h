#pragma once
// The loaded scene: owns every GameObject, runs the per-frame callbacks in tree order,
// steps the running sequences and frees destroyed objects at the end of the frame.
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/Coroutine.h"
#include "engine/GameObject.h"
#include "engine/Lookup.h"

namespace eng {

class Scene {
public:
    explicit Scene(std::string name);
    /// Unloading runs OnDisable and OnDestroy of every remaining component.
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& name() const { return name_; }

    // [SECTION] Objects
    /// New active object under `parent` (nullptr: a root), appended as the last child.
    GameObject* CreateObject(std::string name, GameObject* parent = nullptr);
    /// Marks the object and its subtree destroyed now (they leave the tree and every query)
    /// and frees them at the end of the frame; OnDisable/OnDestroy run then. A second
    /// Destroy is harmless. With `delay` > 0 the destroy happens that many seconds later.
    void Destroy(GameObject* obj, double delay = 0);
    /// Removes one component at the end of the frame (OnDisable/OnDestroy then).
    void Destroy(Component* c);
    /// The live object with this id, or nullptr once it is destroyed.
    GameObject* FindById(ObjectId id) const;
    const std::vector<GameObject*>& roots() const { return roots_; }
    /// Root object by name, or a "/"-path starting at a root. A miss of this and the two below
    /// is told to the lookup hook (engine/Lookup.h) with the asking line.
    GameObject* Find(std::string_view path, AskedAt where = {}) const;
    /// First live object (depth first, roots included) with this name.
    GameObject* FindDeep(std::string_view name, AskedAt where = {}) const;
    /// First live object (depth first) with this tag that is active in the hierarchy.
    GameObject* FindWithTag(std::string_view tag, AskedAt where = {}) const;

    template <class T>
    T* FindObjectOfType(bool includeInactive = false) const {
        for (auto* r : roots_) {
            if (!includeInactive && !r->activeSelf()) continue;
            if (auto* t = r->GetComponentInChildren<T>(includeInactive)) return t;
        }
        return nullptr;
    }
    template <class T>
    std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
        std::vector<T*> out;
        for (auto* r : roots_)
            if (includeInactive || r->activeSelf()) r->GetComponentsInChildren(out, includeInactive);
        return out;
    }
    /// Visits every live object depth first in child order.
    void ForEachObject(const std::function<void(GameObject&)>& fn, bool includeInactive = true) const;

    /// Every enabled, live component of an object active in the hierarchy, in tree order,
    /// sorted by what the engine does with it. Built again at the first use after the tree
    /// changes (a component added, enabled, disabled or destroyed; an object created,
    /// shown, hidden, moved in the tree or destroyed), not per frame. Showing, hiding,
    /// enabling or disabling what holds no listed component (pictures, texts) is no change.
    struct ComponentLists {
        struct Slot {
            ObjectId owner;
            Component* component;
        };
        std::vector<Slot> update;  // overrides Start, Update, FixedUpdate or LateUpdate
        std::vector<Slot> fixedUpdate;
        std::vector<Slot> lateUpdate;
        std::vector<Component*> colliders;  // BoxCollider
        std::vector<Component*> cameras;    // Camera
    };
    /// The lists as of now, to keep across callbacks: a change of the tree meanwhile builds
    /// new lists and leaves these as they were.
    std::shared_ptr<const ComponentLists> Lists() const;
    /// The lists as of now, valid until the tree next changes (for loops that call nothing).
    const ComponentLists& CurrentLists() const;

    // [SECTION] Frame loop (called by the Engine)
    void RunFixedUpdate();
    void RunUpdate();
    void RunLateUpdate();
    void ResumeCoroutines(bool afterFixedStep);
    void FlushDestroyed();
    void BroadcastPause(bool paused);
    void BroadcastQuit();

    // [SECTION] Sequences
    CoroutineId StartCoroutine(Component* owner, Coroutine c);
    void StopCoroutine(CoroutineId id);
    void StopCoroutinesOf(const Component* owner);
    void StopCoroutinesOfObject(const GameObject* obj);
    size_t RunningCoroutineCount() const;
    /// Changes with every change of the tree the component lists depend on (an object or
    /// component created, moved or destroyed; an updater, collider or camera shown, hidden,
    /// enabled or disabled): a frame that leaves it as it was changed nothing but values and
    /// what is shown of pictures and texts.
    uint64_t StructureVersion() const { return structureVersion_; }
    /// Objects created so far.
    uint64_t CreatedCount() const { return nextId_ - 1; }

private:
    friend class GameObject;
    friend class Component;
    struct Entry {
        CoroutineId id;
        Component* owner;
        Coroutine::Handle root;
        bool stopped = false;
        bool running = false;
    };
    struct DelayedDestroy {
        ObjectId id;
        double at;
    };
    void Step(Entry& e, bool afterFixedStep);
    void FreeObject(GameObject* obj);
    void CollectTreeComponents(std::vector<std::pair<ObjectId, Component*>>& out) const;
    void RemoveRoot(GameObject* obj);
    static void CollectSubtree(GameObject* obj, std::vector<GameObject*>& out);
    void StopCoroutinesOfSubtree(const GameObject* obj);
    void StructureChanged() { ++structureVersion_; }
    void RebuildLists() const;

    std::string name_;
    ObjectId nextId_ = 1;
    uint64_t nextCoroutine_ = 1;
    std::unordered_map<ObjectId, std::unique_ptr<GameObject>> objects_;
    std::vector<GameObject*> roots_;
    std::vector<ObjectId> destroyQueue_;
    std::vector<Component*> componentDestroyQueue_;
    std::vector<DelayedDestroy> delayed_;
    std::vector<std::unique_ptr<Entry>> coroutines_;
    static constexpr size_t kSpareEntries = 16;
    std::vector<std::unique_ptr<Entry>> spareEntries_;  // ended sequences' entries, reused
    bool unloading_ = false;
    uint64_t structureVersion_ = 1;  // bumped by every change the component lists depend on
    uint64_t freedCount_ = 0;        // objects and components freed so far
    mutable uint64_t listsVersion_ = 0;
    mutable std::shared_ptr<ComponentLists> lists_;
    mutable std::shared_ptr<ComponentLists> spareLists_;  // the other of two, see RebuildLists
    std::vector<GameObject*> spareSubtree_;               // FreeObject's list, kept
};

}  // namespace eng
