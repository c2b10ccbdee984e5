#pragma once
// EngagementDriver: the main scene's once-a-frame tick of the engagement features: the head
// character's bubble and the random prize timer. Its creation starts the prize timer afresh
// (switched off until the guide ends).
#include "core/OrvaneHelper.h"

class EngagementDriver : public OrvaneHelper {
public:
    void Awake() override;
    void Update() override;
};
