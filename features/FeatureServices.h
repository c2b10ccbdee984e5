#pragma once
// The services this layer implements: the guide, the rating package (an in-game system-style
// dialog) and the game service (a local board in the profile's database). The host adds them
// to what its provider hands each scene.
#include "services/Services.h"

void AddFeatureServices(Services::Set& set);
