/*
 * Runs a gift box from closed lid to finished building. Two timed coroutines, one begun at Start
 * and one by the first tap, both end in TurnIntoBuilding. The opened_ flag lets only the earlier
 * one count the box and call becomeBuilding.
 */
#include "world/Box.h"

#include "engine/Animator.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "core/SessionState.h"
#include "core/Statistics.h"
#include "services/Services.h"

void Box::Start() { StartCoroutine(OpenByItself()); }

eng::Coroutine Box::OpenByItself() {
    co_await eng::WaitSeconds(kOpenDelay);
    SetOpenFlag();
    Services::sound().Play(SoundEffect::BoxOpen);
    co_await eng::WaitSeconds(kOpenDelay);
    TurnIntoBuilding();
}

void Box::OnMouseDown() {
    if (SessionState::isUILayer) return;
    eng::Log::Info("OnMouseDown");
}

void Box::OnMouseUp() {
    if (SessionState::isUILayer) return;
    eng::Log::Info("OnMouseUp");
    // A tap at 0.3 s gives the building at 1.3 s instead of 2 s; after 1 s the box's own timer
    // wins.
    if (tapped_ || opened_) return;
    tapped_ = true;
    Services::sound().Play(SoundEffect::BoxOpen);
    SetOpenFlag();
    StartCoroutine(OpenByTap());
}

eng::Coroutine Box::OpenByTap() {
    co_await eng::WaitSeconds(kOpenDelay);
    TurnIntoBuilding();
}

void Box::SetOpenFlag() {
    if (auto* a = gameObject()->GetComponentInChildren<eng::Animator>(true)) a->SetBool("isOpen", true);
}

void Box::TurnIntoBuilding() {
    // The slower coroutine may still arrive here.
    if (opened_) return;
    opened_ = true;
    Statistics::Add(Statistics::Counter::BoxesOpened);
    eng::GameObject* plot = gameObject()->parent();
    // The box leaves first, so that the building becomes the plot's fourth part.
    eng::Destroy(gameObject());
    if (becomeBuilding && plot && info) becomeBuilding(plot, info->BlockId, info->BuildLv);
}
