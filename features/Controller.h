#pragma once
// Controller<T, View, Model>: a singleton that drives one view script (on the object it was
// bound to) and owns a model made on first request. The registry calls Init once, right after
// construction. Each controller lists its handler methods once, in a registration table
// (C++ has no attributes to read at run time); nothing in the game reads the list.
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/ui/ComponentRef.h"
#include "features/Singleton.h"

template <class T, class View, class Model>
class Controller : public Singleton<T> {
public:
    virtual ~Controller() = default;
    /// Set-up after construction (empty by default).
    virtual void Init() {}

    /// The view script on the bound object (nullptr before Bind, once it is destroyed, and
    /// in a later scene: the controller outlives scenes, its binding does not).
    View* view() const {
        if (!eng::Engine::Exists() || &eng::Engine::Get().scene() != scene_) return nullptr;
        return view_.get();
    }
    /// The model, made on the first request.
    Model& model() {
        if (!model_) model_ = std::make_unique<Model>();
        return *model_;
    }
    /// The object the controller was bound to (nullptr when none or destroyed).
    eng::GameObject* boundObject() const {
        View* v = view();
        return v ? v->gameObject() : nullptr;
    }
    /// The names of this controller's handler methods, from its registration table.
    std::vector<std::string> HandlerMethods() const {
        std::vector<std::string> out;
        for (const char* n : Handlers()) out.emplace_back(n);
        return out;
    }

protected:
    /// Remembers `obj` and takes its view script, adding one when it has none.
    View* TakeView(eng::GameObject* obj) {
        if (!obj) return nullptr;
        View* v = obj->GetComponent<View>();
        if (!v) v = obj->AddComponent<View>();
        view_ = v;
        scene_ = &obj->scene();
        return v;
    }
    /// Starts the model afresh (a new scene's binding).
    void ResetModel() { model_.reset(); }
    /// The handler registration table of the concrete controller.
    virtual std::span<const char* const> Handlers() const { return {}; }

private:
    eng::ComponentRef<View> view_;
    const eng::Scene* scene_ = nullptr;
    std::unique_ptr<Model> model_;
};
