#include "features/EngagementDriver.h"

#include "features/HeadSpeakController.h"
#include "features/RandomGiftTimer.h"

void EngagementDriver::Awake() { RandomGiftTimer::Instance().Reset(); }

void EngagementDriver::Update() {
    HeadSpeakController::Instance().Tick();
    RandomGiftTimer::Instance().Tick();
}
