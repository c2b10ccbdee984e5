#include "engine/Scene.h"

#include <algorithm>

#include "engine/Log.h"
#include "engine/Lookup.h"
#include "engine/Time.h"

namespace eng {

namespace {
// Frames by size in steps of 64 bytes up to 2 KB; each class keeps at most kKept free blocks.
constexpr std::size_t kFrameStep = 64;
constexpr std::size_t kFrameClasses = 32;
constexpr std::size_t kKept = 16;
struct FramePool {
    void* free[kFrameClasses][kKept];
    std::size_t count[kFrameClasses] = {};
    ~FramePool() {
        for (std::size_t c = 0; c < kFrameClasses; ++c)
            for (std::size_t i = 0; i < count[c]; ++i) ::operator delete(free[c][i]);
    }
};
FramePool& Frames() {
    thread_local FramePool pool;
    return pool;
}
}  // namespace

void* Coroutine::promise_type::operator new(std::size_t size) {
    const std::size_t c = (size + kFrameStep - 1) / kFrameStep;
    if (c == 0 || c > kFrameClasses) return ::operator new(size);
    FramePool& pool = Frames();
    if (pool.count[c - 1] > 0) return pool.free[c - 1][--pool.count[c - 1]];
    return ::operator new(c * kFrameStep);
}

void Coroutine::promise_type::operator delete(void* p, std::size_t size) noexcept {
    if (!p) return;
    const std::size_t c = (size + kFrameStep - 1) / kFrameStep;
    if (c == 0 || c > kFrameClasses) return ::operator delete(p);
    FramePool& pool = Frames();
    if (pool.count[c - 1] < kKept) {
        pool.free[c - 1][pool.count[c - 1]++] = p;
        return;
    }
    ::operator delete(p);
}

void Coroutine::promise_type::unhandled_exception() {
    try {
        std::rethrow_exception(std::current_exception());
    } catch (const std::exception& e) {
        Log::Error(std::string("sequence ended by an exception: ") + e.what());
    } catch (...) {
        Log::Error("sequence ended by an unknown exception");
    }
}

Scene::Scene(std::string name) : name_(std::move(name)) { spareEntries_.reserve(kSpareEntries); }

Scene::~Scene() {
    unloading_ = true;
    for (auto& e : coroutines_)
        if (e->root) e->root.destroy();
    coroutines_.clear();
    std::vector<std::pair<ObjectId, Component*>> all;
    ForEachObject([&](GameObject& o) {
        for (auto& c : o.components_) all.emplace_back(o.id_, c.get());
    });
    for (auto& [id, c] : all)
        if (c->enabledCalled_) {
            c->enabledCalled_ = false;
            c->OnDisable();
        }
    for (auto& [id, c] : all)
        if (c->awoken_ && !c->destroyed_) {
            c->destroyed_ = true;
            c->OnDestroy();
        }
    roots_.clear();
    objects_.clear();
}

GameObject* Scene::CreateObject(std::string name, GameObject* parent) {
    ObjectId id = nextId_++;
    auto obj = std::make_unique<GameObject>(*this, id, std::move(name));
    GameObject* raw = obj.get();
    objects_.emplace(id, std::move(obj));
    if (parent && !parent->IsDestroyed()) {
        raw->parent_ = parent;
        parent->children_.push_back(raw);
    } else {
        roots_.push_back(raw);
    }
    raw->RefreshActive();
    StructureChanged();
    return raw;
}

void Scene::RemoveRoot(GameObject* obj) { roots_.erase(std::remove(roots_.begin(), roots_.end(), obj), roots_.end()); }

void Scene::Destroy(GameObject* obj, double delay) {
    if (!obj || obj->IsDestroyed() || unloading_) return;
    if (delay > 0) {
        delayed_.push_back({obj->Id(), Time::time() + delay});
        return;
    }
    StopCoroutinesOfSubtree(obj);
    obj->MarkDestroyed();
    StructureChanged();
    if (obj->parent_) {
        auto& v = obj->parent_->children_;
        v.erase(std::remove(v.begin(), v.end(), obj), v.end());
    } else {
        RemoveRoot(obj);
    }
    destroyQueue_.push_back(obj->Id());
}

void Scene::Destroy(Component* c) {
    if (!c || c->destroyed_ || unloading_) return;
    StopCoroutinesOf(c);
    c->destroyed_ = true;
    StructureChanged();
    componentDestroyQueue_.push_back(c);
}

GameObject* Scene::FindById(ObjectId id) const {
    auto it = objects_.find(id);
    if (it == objects_.end() || it->second->IsDestroyed()) return nullptr;
    return it->second.get();
}

GameObject* Scene::Find(std::string_view path, AskedAt where) const {
    size_t slash = path.find('/');
    std::string_view first = path.substr(0, slash);
    for (auto* r : roots_)
        if (r->name() == first) {
            if (slash == std::string_view::npos) return r;
            ProbeLookups rootsMayShareTheName;  // the miss, if any, is the whole path's below
            if (auto* f = r->Find(path.substr(slash + 1))) return f;
        }
    if (LookupMissWatched()) ReportLookupMiss(path, "scene '" + name_ + "'", where);
    return nullptr;
}

GameObject* Scene::FindDeep(std::string_view name, AskedAt where) const {
    {
        ProbeLookups eachRootInTurn;
        for (auto* r : roots_) {
            if (r->name() == name) return r;
            if (auto* f = r->FindDeep(name)) return f;
        }
    }
    if (LookupMissWatched()) ReportLookupMiss(name, "scene '" + name_ + "'", where);
    return nullptr;
}

namespace {

// The first active object with the tag, depth first in child order. An inactive object's
// subtree holds nothing active, so the walk skips it, and it stops at the first match: a
// dragged building asks for the trash zone every step, and the whole scene is thousands of
// objects.
GameObject* FirstWithTag(GameObject* o, std::string_view tag) {
    if (o->IsDestroyed() || !o->activeSelf()) return nullptr;
    if (o->tag == tag && o->activeInHierarchy()) return o;
    const auto& kids = o->children();
    for (size_t i = 0; i < kids.size(); ++i)
        if (GameObject* f = FirstWithTag(kids[i], tag)) return f;
    return nullptr;
}

}  // namespace

GameObject* Scene::FindWithTag(std::string_view tag, AskedAt where) const {
    GameObject* found = nullptr;
    for (size_t i = 0; i < roots_.size() && !found; ++i) found = FirstWithTag(roots_[i], tag);
    if (!found && LookupMissWatched()) ReportLookupMiss(tag, "tags of scene '" + name_ + "'", where);
    return found;
}

namespace {

// Depth first in child order; the index loop tolerates children added by `fn`.
template <class Fn>
void Visit(GameObject* o, bool includeInactive, Fn& fn) {
    if (o->IsDestroyed() || (!includeInactive && !o->activeSelf())) return;
    fn(*o);
    const auto& kids = o->children();
    for (size_t i = 0; i < kids.size(); ++i) Visit(kids[i], includeInactive, fn);
}

}  // namespace

void Scene::StopCoroutinesOfSubtree(const GameObject* obj) {
    StopCoroutinesOfObject(obj);
    for (auto* ch : obj->children_) StopCoroutinesOfSubtree(ch);
}

void Scene::CollectSubtree(GameObject* obj, std::vector<GameObject*>& out) {
    out.push_back(obj);
    for (auto* ch : obj->children_) CollectSubtree(ch, out);
}

void Scene::ForEachObject(const std::function<void(GameObject&)>& fn, bool includeInactive) const {
    for (size_t i = 0; i < roots_.size(); ++i) Visit(roots_[i], includeInactive, fn);
}

void Scene::CollectTreeComponents(std::vector<std::pair<ObjectId, Component*>>& out) const {
    auto collect = [&](GameObject& o) {
        for (auto& c : o.components_)
            if (c->enabled_ && !c->destroyed_) out.emplace_back(o.id_, c.get());
    };
    for (size_t i = 0; i < roots_.size(); ++i) Visit(roots_[i], false, collect);
}

void Scene::RebuildLists() const {
    if (!lists_) {
        lists_ = std::make_shared<ComponentLists>();
    } else if (lists_.use_count() > 1) {
        // Someone still walks the old lists (a frame loop): leave them be and fill the spare,
        // which the loop of an earlier change has let go of, so that a change during a frame
        // allocates nothing once both exist.
        if (spareLists_ && spareLists_.use_count() == 1) {
            std::swap(lists_, spareLists_);
        } else {
            spareLists_ = lists_;
            lists_ = std::make_shared<ComponentLists>();
        }
    }
    ComponentLists& l = *lists_;
    l.update.clear();
    l.fixedUpdate.clear();
    l.lateUpdate.clear();
    l.colliders.clear();
    l.cameras.clear();
    auto collect = [&l](GameObject& o) {
        for (auto& owned : o.components_) {
            Component* c = owned.get();
            if (!c->enabled_ || c->destroyed_) continue;
            if (c->callbacks_) l.update.push_back({o.id_, c});
            if (c->callbacks_ & Component::kFixedUpdate) l.fixedUpdate.push_back({o.id_, c});
            if (c->callbacks_ & Component::kLateUpdate) l.lateUpdate.push_back({o.id_, c});
            if (c->kind_ == EngineKind::BoxCollider) l.colliders.push_back(c);
            if (c->kind_ == EngineKind::Camera) l.cameras.push_back(c);
        }
    };
    for (size_t i = 0; i < roots_.size(); ++i) Visit(roots_[i], false, collect);
    listsVersion_ = structureVersion_;
}

const Scene::ComponentLists& Scene::CurrentLists() const {
    if (!lists_ || listsVersion_ != structureVersion_) RebuildLists();
    return *lists_;
}

std::shared_ptr<const Scene::ComponentLists> Scene::Lists() const {
    CurrentLists();
    return lists_;
}

// Every loop works on a snapshot: components added meanwhile wait for the next frame, and
// each one is checked again before its call, since an earlier call may have destroyed or
// deactivated it. Only an object freed meanwhile (an explicit flush from a callback) needs
// the look-up by id before its component is touched.
void Scene::RunFixedUpdate() {
    auto lists = Lists();
    const uint64_t freed = freedCount_;
    for (auto [id, c] : lists->fixedUpdate)
        if ((freed == freedCount_ || FindById(id)) && c->IsActiveAndEnabled() && c->started_) c->FixedUpdate();
}

void Scene::RunUpdate() {
    auto lists = Lists();
    const uint64_t freed = freedCount_;
    auto live = [&](ObjectId id, Component* c) { return (freed == freedCount_ || FindById(id)) && c->IsActiveAndEnabled(); };
    for (auto [id, c] : lists->update) {
        if (!live(id, c)) continue;
        if (!c->started_) {
            c->started_ = true;
            if (c->callbacks_ & Component::kStart) c->Start();
            if (!live(id, c)) continue;
        }
        if (c->callbacks_ & Component::kUpdate) c->Update();
    }
}

void Scene::RunLateUpdate() {
    auto lists = Lists();
    const uint64_t freed = freedCount_;
    for (auto [id, c] : lists->lateUpdate)
        if ((freed == freedCount_ || FindById(id)) && c->IsActiveAndEnabled() && c->started_) c->LateUpdate();
}

void Scene::BroadcastPause(bool paused) {
    std::vector<std::pair<ObjectId, Component*>> list;
    CollectTreeComponents(list);
    for (auto& [id, c] : list)
        if (FindById(id) && c->IsActiveAndEnabled()) c->OnApplicationPause(paused);
}

void Scene::BroadcastQuit() {
    std::vector<std::pair<ObjectId, Component*>> list;
    CollectTreeComponents(list);
    for (auto& [id, c] : list)
        if (FindById(id) && c->IsActiveAndEnabled()) c->OnApplicationQuit();
}

void Scene::FreeObject(GameObject* obj) {
    // Callbacks first (parents before children), then the memory. The list of the subtree
    // reuses the last one's storage (a callback that flushes again gets a new one).
    std::vector<GameObject*> subtree = std::move(spareSubtree_);
    subtree.clear();
    CollectSubtree(obj, subtree);
    for (auto* o : subtree)
        for (size_t i = 0; i < o->components_.size(); ++i) {
            Component* c = o->components_[i].get();
            if (c->enabledCalled_) {
                c->enabledCalled_ = false;
                c->OnDisable();
            }
        }
    for (auto* o : subtree)
        for (size_t i = 0; i < o->components_.size(); ++i) {
            Component* c = o->components_[i].get();
            bool wasDestroyed = c->destroyed_;
            c->destroyed_ = true;
            if (c->awoken_ && !wasDestroyed) c->OnDestroy();
        }
    for (auto* o : subtree) objects_.erase(o->id_);
    freedCount_ += subtree.size();
    StructureChanged();
    spareSubtree_ = std::move(subtree);
}

void Scene::FlushDestroyed() {
    if (!delayed_.empty()) {
        double now = Time::time();
        std::vector<DelayedDestroy> due;
        for (auto it = delayed_.begin(); it != delayed_.end();) {
            if (it->at <= now + 1e-9) {
                due.push_back(*it);
                it = delayed_.erase(it);
            } else {
                ++it;
            }
        }
        for (auto& d : due)
            if (auto* o = FindById(d.id)) Destroy(o);
    }
    // Looked up by id again: a second Destroy, or one from inside OnDestroy, is harmless.
    while (!destroyQueue_.empty() || !componentDestroyQueue_.empty()) {
        auto comps = std::move(componentDestroyQueue_);
        componentDestroyQueue_.clear();
        for (Component* c : comps) {
            GameObject* owner = c->owner_;
            if (!owner || objects_.find(owner->id_) == objects_.end()) continue;
            if (c->enabledCalled_) {
                c->enabledCalled_ = false;
                c->OnDisable();
            }
            if (c->awoken_) c->OnDestroy();
            auto& v = owner->components_;
            v.erase(std::remove_if(v.begin(), v.end(), [c](const auto& p) { return p.get() == c; }), v.end());
            ++freedCount_;
            StructureChanged();
        }
        auto ids = std::move(destroyQueue_);
        destroyQueue_.clear();
        for (ObjectId id : ids) {
            auto it = objects_.find(id);
            if (it != objects_.end()) FreeObject(it->second.get());
        }
    }
}

// [SECTION] Sequences

CoroutineId Scene::StartCoroutine(Component* owner, Coroutine c) {
    if (!c.Valid()) return {};
    if (!owner || !owner->IsActiveAndEnabled()) {
        Log::Warning("a sequence cannot start on an inactive object" +
                     std::string(owner && owner->gameObject() ? ": " + owner->gameObject()->PathName() : ""));
        return {};
    }
    std::unique_ptr<Entry> e;
    if (!spareEntries_.empty()) {
        e = std::move(spareEntries_.back());
        spareEntries_.pop_back();
        *e = Entry{};
    } else {
        e = std::make_unique<Entry>();
    }
    e->id = CoroutineId{nextCoroutine_++};
    e->owner = owner;
    e->root = c.Release();
    Entry* raw = e.get();
    coroutines_.push_back(std::move(e));
    CoroutineId id = raw->id;
    Step(*raw, false);
    return id;
}

namespace {
bool WaitOver(const Coroutine::promise_type& p, bool afterFixedStep) {
    switch (p.wait) {
        case WaitKind::None: return true;
        case WaitKind::Frame: return !afterFixedStep && Time::frameCount() > p.frame;
        case WaitKind::FixedStep: return afterFixedStep && Time::fixedStepCount() > p.frame;
        case WaitKind::GameTime: return !afterFixedStep && Time::time() >= p.until - 1e-9;
        case WaitKind::RealTime: return !afterFixedStep && Time::unscaledTime() >= p.until - 1e-9;
    }
    return false;
}
}  // namespace

void Scene::Step(Entry& e, bool afterFixedStep) {
    if (e.stopped || e.running) return;
    e.running = true;
    while (!e.stopped) {
        Coroutine::Handle h = e.root;
        while (h.promise().child) h = h.promise().child;
        if (h.done()) {
            if (h == e.root) {
                e.stopped = true;
                break;
            }
            Coroutine::Handle parent = h.promise().parent;
            parent.promise().child = {};
            parent.promise().wait = WaitKind::None;
            continue;  // the caller goes on at once
        }
        if (!WaitOver(h.promise(), afterFixedStep)) break;
        h.promise().wait = WaitKind::None;
        h.resume();
        if (!h.done() && h.promise().wait == WaitKind::None && !h.promise().child) {
            // resumed and suspended without a wait: cannot happen with our awaiters
            break;
        }
    }
    e.running = false;
}

void Scene::ResumeCoroutines(bool afterFixedStep) {
    size_t n = coroutines_.size();
    for (size_t i = 0; i < n && i < coroutines_.size(); ++i) {
        Entry* e = coroutines_[i].get();
        if (e->stopped) continue;
        if (!e->owner->IsActiveAndEnabled()) {
            e->stopped = true;
            continue;
        }
        Step(*e, afterFixedStep);
    }
    for (auto it = coroutines_.begin(); it != coroutines_.end();) {
        if ((*it)->stopped && !(*it)->running) {
            if ((*it)->root) (*it)->root.destroy();
            // Kept for the next sequence (the list of spares stays as long as the most ever
            // ended at once).
            if (spareEntries_.size() < kSpareEntries) spareEntries_.push_back(std::move(*it));
            it = coroutines_.erase(it);
        } else {
            ++it;
        }
    }
}

void Scene::StopCoroutine(CoroutineId id) {
    for (auto& e : coroutines_)
        if (e->id == id) e->stopped = true;
}

void Scene::StopCoroutinesOf(const Component* owner) {
    for (auto& e : coroutines_)
        if (!e->stopped && e->owner == owner) e->stopped = true;
}

void Scene::StopCoroutinesOfObject(const GameObject* obj) {
    for (auto& e : coroutines_)  // stopped entries may name a freed owner: never touch it
        if (!e->stopped && e->owner->gameObject() == obj) e->stopped = true;
}

size_t Scene::RunningCoroutineCount() const {
    size_t n = 0;
    for (auto& e : coroutines_)
        if (!e->stopped) ++n;
    return n;
}

// [SECTION] Tree operations of GameObject and Component
// The object operations that change the scene's lists (roots, coroutines, the structure
// count) are defined here, with the lists they change, so that the object's own file needs
// nothing of the scene.

void Component::SetEnabled(bool on) {
    if (enabled_ == on) return;
    enabled_ = on;
    // A component that no list holds (a picture, a text) changes no list.
    if (owner_ && Listable()) owner_->scene_.StructureChanged();
    if (!owner_ || owner_->IsDestroyed() || !owner_->activeInHierarchy()) return;
    if (on && !enabledCalled_) {
        enabledCalled_ = true;
        OnEnable();
    } else if (!on && enabledCalled_) {
        enabledCalled_ = false;
        OnDisable();
    }
}

CoroutineId Component::StartCoroutine(Coroutine c) { return owner_->scene().StartCoroutine(this, std::move(c)); }

void Component::StopCoroutine(CoroutineId id) { owner_->scene().StopCoroutine(id); }

void Component::StopAllCoroutines() { owner_->scene().StopCoroutinesOf(this); }

void GameObject::AttachComponent(std::unique_ptr<Component> c) {
    Component* raw = c.get();
    raw->owner_ = this;
    components_.push_back(std::move(c));
    scene_.StructureChanged();
    if (destroyed_ || !activeInHierarchy()) return;
    raw->awoken_ = true;
    raw->Awake();
    if (raw->enabled_ && !raw->destroyed_ && activeInHierarchy() && !raw->enabledCalled_) {
        raw->enabledCalled_ = true;
        raw->OnEnable();
    }
}

// Runs the enable or disable callbacks on this object and every descendant whose own flag
// is on (a descendant switched off stays inactive either way). Parents come first.
void GameObject::PropagateActive(bool nowActive) {
    if (!nowActive) scene_.StopCoroutinesOfObject(this);
    for (size_t i = 0; i < components_.size(); ++i) {
        Component* c = components_[i].get();
        if (c->destroyed_) continue;
        if (nowActive) {
            if (!c->awoken_) {
                c->awoken_ = true;
                c->Awake();
            }
            if (c->enabled_ && !c->enabledCalled_ && activeInHierarchy()) {
                c->enabledCalled_ = true;
                c->OnEnable();
            }
        } else if (c->enabledCalled_) {
            c->enabledCalled_ = false;
            c->OnDisable();
        }
    }
    // Over a snapshot: callbacks may reparent or destroy children. Only a child freed meanwhile
    // (an explicit flush from a callback) needs the look-up by id. A few children are kept on
    // the stack: a pop-up shown or hidden allocates nothing.
    using Kid = std::pair<GameObject*, ObjectId>;
    constexpr size_t kOnStack = 8;
    Kid onStack[kOnStack];
    std::vector<Kid> onHeap;
    const size_t count = children_.size();
    Kid* kids = onStack;
    if (count > kOnStack) {
        onHeap.resize(count);
        kids = onHeap.data();
    }
    for (size_t i = 0; i < count; ++i) kids[i] = {children_[i], children_[i]->id_};
    const uint64_t freed = scene_.freedCount_;
    for (size_t i = 0; i < count; ++i) {
        auto [ch, id] = kids[i];
        if (freed != scene_.freedCount_) ch = scene_.FindById(id);
        if (ch && !ch->destroyed_ && ch->parent_ == this && ch->activeSelf_) ch->PropagateActive(nowActive);
    }
}

void GameObject::SetActive(bool on) {
    if (destroyed_ || activeSelf_ == on) return;
    bool parentActive = parent_ ? parent_->activeInHierarchy() : true;
    bool was = parentActive && activeSelf_;
    activeSelf_ = on;
    RefreshActive();
    bool now = parentActive && on;
    // The lists hold what is active: they change only when this subtree holds something
    // listed and its state in the hierarchy changes (a pooled pop-up without updaters of its
    // own is shown and hidden without a rebuild).
    if (was != now && HoldsListed()) scene_.StructureChanged();
    if (was != now) PropagateActive(now);
}

void GameObject::SetParent(GameObject* p, bool keepWorld) {
    if (p == this || destroyed_) return;
    for (GameObject* a = p; a; a = a->parent_)
        if (a == this) {
            Log::Error("SetParent: " + PathName() + " cannot become a child of its own descendant");
            return;
        }
    Mat4 world = LocalToWorld();
    Vec3 worldScale = LossyScale();
    bool was = activeInHierarchy();
    if (parent_) {
        auto& v = parent_->children_;
        v.erase(std::remove(v.begin(), v.end(), this), v.end());
    } else {
        scene_.RemoveRoot(this);
    }
    parent_ = p;
    if (p)
        p->children_.push_back(this);
    else
        scene_.roots_.push_back(this);
    RefreshActive();
    scene_.StructureChanged();
    if (keepWorld) {
        Mat4 parentInv = p ? p->LocalToWorld().Inverse() : Mat4::Identity();
        transform.localPosition = parentInv.TransformPoint(world.TransformPoint({}));
        Vec3 ps = p ? p->LossyScale() : Vec3::One();
        transform.localScale = {ps.x != 0 ? worldScale.x / ps.x : 1, ps.y != 0 ? worldScale.y / ps.y : 1,
                                ps.z != 0 ? worldScale.z / ps.z : 1};
    }
    bool now = activeInHierarchy();
    if (was != now) PropagateActive(now);
}

int GameObject::GetSiblingIndex() const {
    const auto& v = parent_ ? parent_->children_ : scene_.roots_;
    auto it = std::find(v.begin(), v.end(), this);
    return it == v.end() ? -1 : static_cast<int>(it - v.begin());
}

void GameObject::SetSiblingIndex(int index) {
    auto& v = parent_ ? parent_->children_ : scene_.roots_;
    auto it = std::find(v.begin(), v.end(), this);
    if (it == v.end()) return;
    const auto from = it - v.begin();
    v.erase(it);
    index = std::clamp(index, 0, static_cast<int>(v.size()));
    v.insert(v.begin() + index, this);
    // The lists' order is that of what they hold: a move of nothing listed changes none.
    if (index != from && HoldsListed()) scene_.StructureChanged();
}

}  // namespace eng
