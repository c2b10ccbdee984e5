/*
 * Answers path and name lookups in the object tree, keeps the active-in-hierarchy flag and builds
 * world matrices on demand. The flag is pushed down: RefreshActive stores a new value, then visits
 * the children. Matrices are pulled from above: WorldMatrix brings its parent up to date, then
 * compares stamps to see whether its own copy still holds. The stamp and read-pass counters are
 * plain variables shared by all objects, so matrix reads belong on one thread.
 */
#include "engine/GameObject.h"

#include <algorithm>
#include <cstring>

#include "engine/Log.h"
#include "engine/Lookup.h"

namespace eng {

// Declared with the other lookup reports (engine/Lookup.h); defined here, where a GameObject's
// path is known, so that the report keeps no include of the scene's types.
void ReportLookupMiss(std::string_view name, const GameObject& searched, AskedAt where) {
    if (LookupMissWatched()) ReportLookupMiss(name, searched.PathName(), where);
}

uint32_t detail::NextComponentType() {
    static uint32_t last = 0;
    return ++last;
}

// [SECTION] Component

Transform& Component::transform() const { return owner_->transform; }

bool Component::IsActiveAndEnabled() const {
    return enabled_ && !destroyed_ && owner_ && !owner_->IsDestroyed() && owner_->activeInHierarchy();
}

// [SECTION] GameObject

GameObject::GameObject(Scene& scene, ObjectId id, std::string name) : scene_(scene), id_(id), name_(std::move(name)) {}
GameObject::~GameObject() = default;

bool GameObject::WalkActive() const {
    for (const GameObject* o = this; o; o = o->parent_)
        if (!o->activeSelf_) return false;
    return true;
}

void GameObject::RefreshActive() {
    bool now = activeSelf_ && (!parent_ || parent_->activeInHierarchy());
    if (now == activeInHierarchy_) return;  // descendants follow this flag alone: unchanged too
    // Stored before the recursion, because each child reads it through
    // parent_->activeInHierarchy().
    activeInHierarchy_ = now;
    for (auto* ch : children_) ch->RefreshActive();
}

// This object's own activeSelf_ is left out, since the question is what switching it would change.
// A child that is itself off stays unlisted either way, so its subtree is skipped.
bool GameObject::HoldsListed() const {
    for (auto& c : components_)
        if (c->enabled_ && !c->destroyed_ && c->Listable()) return true;
    for (auto* ch : children_)
        if (ch->activeSelf_ && ch->HoldsListed()) return true;
    return false;
}

Component* GameObject::GetComponentOfKind(EngineKind kind) const {
    for (auto& c : components_)
        if (!c->destroyed_ && c->kind_ == kind) return c.get();
    return nullptr;
}

GameObject* GameObject::GetChild(int index) const {
    if (index < 0 || index >= childCount()) return nullptr;
    return children_[static_cast<size_t>(index)];
}

void GameObject::SetAsLastSibling() { SetSiblingIndex(1 << 30); }
void GameObject::SetAsFirstSibling() { SetSiblingIndex(0); }

// For "Panel/Close" the first round finds Panel and leaves "Close"; the second sees no slash and
// stops there. An empty path returns this object. The first child with a matching name is taken
// without backtracking: a second Panel is not tried when the first has no Close.
GameObject* GameObject::Find(std::string_view path, AskedAt where) const {
    const GameObject* cur = this;
    for (std::string_view rest = path; !rest.empty();) {
        size_t slash = rest.find('/');
        std::string_view part = rest.substr(0, slash);
        const GameObject* next = nullptr;
        for (auto* ch : cur->children_)
            if (ch->name_ == part) {
                next = ch;
                break;
            }
        if (!next) {
            ReportLookupMiss(path, *this, where);
            return nullptr;
        }
        cur = next;
        if (slash == std::string_view::npos) break;
        rest.remove_prefix(slash + 1);
    }
    return const_cast<GameObject*>(cur);
}

namespace {

GameObject* FirstNamed(const std::vector<GameObject*>& children, std::string_view name) {
    for (auto* ch : children) {
        if (ch->name() == name) return ch;
        if (auto* f = FirstNamed(ch->children(), name)) return f;
    }
    return nullptr;
}

}  // namespace

GameObject* GameObject::FindDeep(std::string_view name, AskedAt where) const {
    GameObject* found = FirstNamed(children_, name);
    if (!found) ReportLookupMiss(name, *this, where);
    return found;
}

std::string GameObject::PathName() const { return parent_ ? parent_->PathName() + "/" + name_ : name_; }

namespace {
uint64_t gLastWorldStamp = 0;
uint64_t gReadPass = 0;  // the open pass, 0 when none
// Only grows, so a number left in checkedInPass_ by a finished pass does not match a later one.
uint64_t gLastReadPass = 0;
int gReadPassDepth = 0;

// Bit for bit: the fields are written directly by game code, and a NaN must not look changed
// forever.
bool SameBits(const Transform& a, const Transform& b) {
    static_assert(sizeof(Transform) == 9 * sizeof(float), "a transform is nine floats");
    uint32_t x[9], y[9];
    std::memcpy(x, &a, sizeof x);
    std::memcpy(y, &b, sizeof y);
    uint32_t diff = 0;
    for (int i = 0; i < 9; ++i) diff |= x[i] ^ y[i];
    return diff == 0;
}
}  // namespace

GameObject::ReadPass::ReadPass() {
    if (gReadPassDepth++ == 0) gReadPass = ++gLastReadPass;
}

GameObject::ReadPass::~ReadPass() {
    if (--gReadPassDepth == 0) gReadPass = 0;
}

const Mat4& GameObject::WorldMatrix() const {
    if (gReadPass != 0 && checkedInPass_ == gReadPass) return world_;
    checkedInPass_ = gReadPass;
    // The parent goes first, because this call may renew the worldStamp_ read on the next line.
    // Say the root has stamp 1 and this child 2: moving the root gives it 3, the child finds 1 !=
    // 3, multiplies again and takes 4.
    const Mat4* parentWorld = parent_ ? &parent_->WorldMatrix() : nullptr;
    const uint64_t parentStamp = parent_ ? parent_->worldStamp_ : 0;
    // builtFrom_ starts out equal to a default Transform, so without the stamp test an untouched
    // root would never be built.
    const bool localChanged = worldStamp_ == 0 || !SameBits(builtFrom_, transform);
    if (localChanged) {
        local_ = transform.LocalMatrix();
        builtFrom_ = transform;
    }
    if (localChanged || builtUnderStamp_ != parentStamp) {
        world_ = parentWorld ? *parentWorld * local_ : local_;
        builtUnderStamp_ = parentStamp;
        worldStamp_ = ++gLastWorldStamp;
    }
    return world_;
}

Vec3 GameObject::WorldPosition() const { return LocalToWorld().TransformPoint({}); }

void GameObject::SetWorldPosition(Vec3 p) {
    // Only the local position is written. WorldMatrix notices by comparing the transform, but not
    // within a ReadPass that has already checked this object.
    transform.localPosition = parent_ ? parent_->LocalToWorld().Inverse().TransformPoint(p) : p;
}

Vec3 GameObject::LossyScale() const {
    Vec3 s = transform.localScale;
    return parent_ ? Mul(parent_->LossyScale(), s) : s;
}

// Only sets flags, down the whole subtree, so components on descendants stop counting as active at
// once too.
void GameObject::MarkDestroyed() {
    destroyed_ = true;
    for (auto* ch : children_) ch->MarkDestroyed();
}

}  // namespace eng
