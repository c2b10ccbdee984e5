#pragma once
// EngagementDriver: the main scene's once-a-frame tick of the engagement features: the head
// character's bubble and the random prize timer, both handed in by the scene. Taking them
// starts the prize timer afresh (switched off until the guide ends).
#include "core/OrvaneHelper.h"

class HeadSpeakController;
class RandomGiftTimer;

class EngagementDriver : public OrvaneHelper {
public:
    /// The pieces to tick from now on; the timer starts afresh.
    void Drive(HeadSpeakController& head, RandomGiftTimer& timer);
    void Update() override;

private:
    HeadSpeakController* head_ = nullptr;
    RandomGiftTimer* timer_ = nullptr;
};
