/*
 * Freezes the first animator found among the icon's children and clears its three direction flags;
 * without an animator it just logs.
 */
#include "world/BuildIcon.h"

#include "engine/Animator.h"
#include "engine/Log.h"

void BuildIcon::StopAnimation(int) {
    eng::Log::Info("StopAnimation");
    auto* a = gameObject()->GetComponentInChildren<eng::Animator>(true);
    if (!a) return;
    a->speed = 0;
    for (const char* flag : {"left", "right", "center"}) a->SetBool(flag, false);
}
