/*
 * Fills a script's "ui_" fields from scene objects found by name. The walk covers the tree under
 * the object this method is called on, while the field list and the results belong to `target`.
 */
#include "features/ComponentPell.h"

#include <functional>

#include "engine/Log.h"
#include "engine/Lookup.h"
#include "features/SingletonRegistry.h"

namespace {

/// `name` without its "ui_" parts ("ui_Title" -> "Title").
std::string WithoutPrefix(std::string name) {
    // The search resumes where the text was cut, so "ui_a_ui_b" becomes "a_b".
    for (size_t at = name.find("ui_"); at != std::string::npos; at = name.find("ui_", at)) name.erase(at, 3);
    return name;
}

/// Depth first from `obj` (itself first), hidden objects included; stops when `visit` says so.
bool Walk(eng::GameObject* obj, const std::function<bool(eng::GameObject*)>& visit) {
    if (!obj || obj->IsDestroyed()) return false;
    if (visit(obj)) return true;
    for (eng::GameObject* child : obj->children())
        if (Walk(child, visit)) return true;
    return false;
}

}  // namespace

void ComponentPell::AutoSetGoPropertyPell(ComponentPell& target, eng::AskedAt where) {
    for (const PellField& field : target.BindableFields()) {
        const std::string name = field.name;
        if (name.find("ui_") == std::string::npos) continue;
        const std::string objectName = WithoutPrefix(name);
        const bool found =
            Walk(gameObject(), [&](eng::GameObject* o) { return o->name() == objectName && field.bind(target, o); });
        if (!found) {
            // Any earlier binding is dropped, so a failed lookup leaves null for callers to test.
            field.clear(target);
            eng::Log::Error(name + ". is not find in " + SingletonRegistry::FullName(typeid(target)));
            if (eng::LookupMissWatched())
                eng::ReportLookupMiss(objectName,
                                      "field " + name + " of " + SingletonRegistry::FullName(typeid(target)) +
                                          " under " + gameObject()->PathName(),
                                      where);
        }
    }
}
