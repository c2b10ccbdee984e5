/*
 * Passes each frame on to the two pieces given to Drive; before that, Update does nothing.
 */
#include "features/EngagementDriver.h"

#include "features/HeadSpeakController.h"
#include "features/RandomGiftTimer.h"

void EngagementDriver::Drive(HeadSpeakController& head, RandomGiftTimer& timer) {
    head_ = &head;
    timer_ = &timer;
    timer_->Reset();
}

void EngagementDriver::Update() {
    if (head_) head_->Tick();
    if (timer_) timer_->Tick();
}
