/*
 * Initialises ads and analytics before the delayed scene load, which runs in a coroutine so Start
 * returns at once.
 */
#include "session/Launcher.h"

#include "engine/Engine.h"
#include "engine/Time.h"
#include "services/Services.h"

void Launcher::Start() {
    eng::Time::SetTargetFrameRate(30);
    Services::ads().Init();
    Services::analytics().Init();
    StartCoroutine(LoadMain());
}

eng::Coroutine Launcher::LoadMain() {
    co_await eng::WaitSeconds(kDelay);
    eng::Engine::Get().LoadScene(kMainScene);
}
