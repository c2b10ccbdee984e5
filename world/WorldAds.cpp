/*
 * Installs a new service set, with its ad service filled in only when a readiness function is
 * given.
 */
#include "world/WorldAds.h"

#include <memory>

#include "services/Services.h"

namespace world_ads {

void SetReadyOverride(std::function<bool()> ready) {
    Services::Set set;
    if (ready) set.ads = std::make_shared<ReadinessOnlyAds>(std::move(ready));
    Services::Install(std::move(set));
}

}  // namespace world_ads
