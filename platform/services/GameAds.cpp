/*
 * Fetches the AdManager on each call but sets its network only on the first, guarded by a static
 * flag.
 */
#include "platform/services/GameAds.h"

#include "platform/services/SimulatedAdNetwork.h"
#include "services/AdManager.h"

std::shared_ptr<AdManager> GameAds() {
    static bool connected = false;
    std::shared_ptr<AdManager> ads = AdManager::Instance();
    if (!connected) {
        ads->SetNetwork(SimulatedAdNetwork::Shared());
        connected = true;
    }
    return ads;
}
