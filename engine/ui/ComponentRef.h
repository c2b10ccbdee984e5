#pragma once
// A weak reference to a component: get() answers nullptr once the component or its object
// is destroyed, without ever touching freed memory (the object is looked up by id first).
#include "engine/GameObject.h"
#include "engine/Scene.h"

namespace eng {

template <class T>
class ComponentRef {
public:
    ComponentRef() = default;
    ComponentRef(T* c) { Reset(c); }  // NOLINT: implicit on purpose, `ref = component`
    ComponentRef& operator=(T* c) { Reset(c); return *this; }

    void Reset(T* c = nullptr) {
        ptr_ = c;
        scene_ = c && c->gameObject() ? &c->gameObject()->scene() : nullptr;
        id_ = c && c->gameObject() ? c->gameObject()->Id() : 0;
    }
    /// The component while it and its object live, else nullptr.
    T* get() const {
        if (!ptr_ || !scene_) return nullptr;
        GameObject* obj = scene_->FindById(id_);
        if (!obj) return nullptr;
        for (auto& c : obj->components())
            if (c.get() == static_cast<const Component*>(ptr_)) return ptr_;
        return nullptr;
    }
    ObjectId objectId() const { return id_; }
    explicit operator bool() const { return get() != nullptr; }
    /// Same component (both empty counts as the same).
    bool Is(const T* c) const { return ptr_ == c; }

private:
    T* ptr_ = nullptr;
    Scene* scene_ = nullptr;
    ObjectId id_ = 0;
};

}  // namespace eng
