#pragma once
// The system's wall clock and the local zone of the TZ setting.
#include "engine/Platform.h"

namespace borough {

class SystemClock : public eng::Clock {
public:
    int64_t UtcSeconds() override;
    int64_t UtcOffsetSeconds(int64_t utcSeconds) override;
};

}  // namespace borough
