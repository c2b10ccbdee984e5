#pragma once
// For tests and tools that drive the world's video offers (the balloon, the free upgrade)
// without an ad network: the scene's ad service answers readiness through `ready`.
#include <functional>

namespace world_ads {
/// Installs a stand-in ad service whose readiness `ready` answers; nullptr puts the null one back.
void SetReadyOverride(std::function<bool()> ready);
}  // namespace world_ads
