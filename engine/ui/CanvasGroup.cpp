#include "engine/ui/CanvasGroup.h"

namespace eng {

namespace {

// Visits the enabled groups from `obj` upwards until one ignores its parents; `fn` returns
// false to stop early.
template <class Fn>
void ForGroups(const GameObject* obj, Fn fn) {
    for (const GameObject* o = obj; o; o = o->parent()) {
        const auto* g = o->GetComponent<CanvasGroup>();
        if (!g || !g->enabled()) continue;
        if (!fn(*g) || g->ignoreParentGroups) return;
    }
}

}  // namespace

float CanvasGroup::EffectiveAlpha() const { return AlphaAt(gameObject()); }

float CanvasGroup::AlphaAt(const GameObject* obj) {
    float a = 1;
    ForGroups(obj, [&](const CanvasGroup& g) { a *= g.alpha; return true; });
    return a;
}

bool CanvasGroup::InteractableAt(const GameObject* obj) {
    bool ok = true;
    ForGroups(obj, [&](const CanvasGroup& g) { ok = g.interactable; return ok; });
    return ok;
}

bool CanvasGroup::BlocksRaycastsAt(const GameObject* obj) {
    bool ok = true;
    ForGroups(obj, [&](const CanvasGroup& g) { ok = g.blocksRaycasts; return ok; });
    return ok;
}

}  // namespace eng
