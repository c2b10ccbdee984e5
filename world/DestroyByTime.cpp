/*
 * Adds up frame times and destroys the object on the first update whose total exceeds the limit.
 */
#include "world/DestroyByTime.h"

#include "engine/Engine.h"
#include "engine/Time.h"

void DestroyByTime::Update() {
    age_ += static_cast<float>(eng::Time::deltaTime());
    if (age_ > m_destroyTime) eng::Destroy(gameObject());
}
