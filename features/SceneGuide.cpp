/*
 * Hands each guide step to the active guide layer and does nothing while there is none.
 */
#include "features/SceneGuide.h"

#include "features/Guide.h"

void SceneGuide::GuideStep_1() {
    if (Guide* g = Guide::Active()) g->GuideStep_1();
}

void SceneGuide::GuideStep_2() {
    if (Guide* g = Guide::Active()) g->GuideStep_2();
}
