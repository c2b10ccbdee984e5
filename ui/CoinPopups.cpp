/*
 * Raises and fades coin pop-ups, either single ones that destroy themselves or a pooled set that
 * is reused. CoinRise and CoinPopupPool each keep their own age but share Pose, so both kinds move
 * alike. On fills the pool once, Show takes a hidden pop-up, and the pool's Update ages the active
 * ones and hides them at kSeconds, which frees them for Show again.
 */
#include "ui/CoinPopups.h"

#include <algorithm>

#include "engine/Engine.h"
#include "engine/Time.h"
#include "engine/ui/CanvasGroup.h"

void CoinRise::Pose(eng::GameObject& popup, float age, float dt) {
    // A pop-up shown smaller rises less far, so it stays by what it belongs to.
    popup.transform.localPosition.y += kRise * popup.transform.localScale.y / kSeconds * dt;
    // Full alpha for the first half, then a linear fade: at age 0.825 it is 1 - 0.275 / 0.55 =
    // 0.5.
    if (auto* g = popup.GetComponent<eng::CanvasGroup>())
        g->alpha = std::clamp(1.0f - (age - kSeconds * 0.5f) / (kSeconds * 0.5f), 0.0f, 1.0f);
}

void CoinRise::Update() {
    const float dt = static_cast<float>(eng::Time::deltaTime());
    t_ += dt;
    Pose(*gameObject(), t_, dt);
    if (t_ >= kSeconds) gameObject()->scene().Destroy(gameObject());
}

CoinPopupPool& CoinPopupPool::On(eng::GameObject& holder, const char* resource, int size) {
    // An existing pool is returned as it is, so a later call's resource and size change nothing.
    if (auto* pool = holder.GetComponent<CoinPopupPool>()) return *pool;
    auto* pool = holder.AddComponent<CoinPopupPool>();
    pool->slots_.reserve(static_cast<size_t>(size));
    for (int i = 0; i < size; ++i) {
        eng::GameObject* popup = eng::Engine::Get().Instantiate(resource, &holder);
        if (!popup) break;
        // The pool moves its pop-ups: their own rise would remove them at the end.
        if (auto* rise = popup->GetComponent<CoinRise>()) rise->SetEnabled(false);
        popup->SetActive(false);
        pool->slots_.push_back({popup->Id(), 0});
    }
    return *pool;
}

eng::GameObject* CoinPopupPool::Show() {
    eng::Scene& scene = gameObject()->scene();
    for (Slot& s : slots_) {
        // Looked up by id on each pass, so a destroyed pop-up is skipped.
        eng::GameObject* popup = scene.FindById(s.id);
        if (!popup || popup->activeSelf()) continue;
        s.age = 0;
        if (auto* g = popup->GetComponent<eng::CanvasGroup>()) g->alpha = 1;
        popup->SetAsLastSibling();
        popup->SetActive(true);
        return popup;
    }
    return nullptr;
}

void CoinPopupPool::Update() {
    const float dt = static_cast<float>(eng::Time::deltaTime());
    eng::Scene& scene = gameObject()->scene();
    for (Slot& s : slots_) {
        eng::GameObject* popup = scene.FindById(s.id);
        if (!popup || !popup->activeSelf()) continue;
        s.age += dt;
        CoinRise::Pose(*popup, s.age, dt);
        if (s.age >= CoinRise::kSeconds) popup->SetActive(false);
    }
}
