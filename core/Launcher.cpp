/*
 * Sets the target frame rate, initialises ads if their header exists, then loads the main scene
 * from a coroutine after waiting kDelay.
 */
#include "core/Launcher.h"

#include "engine/Engine.h"
#include "engine/Time.h"

#if __has_include("services/AdManager.h")
#include "services/AdManager.h"
#define HAS_AD_MANAGER 1
#endif

void Launcher::Start() {
    eng::Time::SetTargetFrameRate(30);
#ifdef HAS_AD_MANAGER
    AdManager::Instance()->Init();
#endif
    StartCoroutine(LoadMain());
}

eng::Coroutine Launcher::LoadMain() {
    co_await eng::WaitSeconds(kDelay);
    eng::Engine::Get().LoadScene(kMainScene);
}
