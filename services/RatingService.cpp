/*
 * Keeps the permission to ask in SaveStore: 0 allows it, and DisableRequests stores 1 to end it.
 */
#include "services/RatingService.h"

#include "core/SaveStore.h"
#include "engine/Log.h"

bool NullRating::CanRequest() { return SaveStore::GetInt("RateDisabled") == 0; }

void NullRating::DisableRequests() { SaveStore::Set("RateDisabled", 1); }

void NullRating::ShowDialog(std::function<void(int)>) { eng::Log::Info("rating dialog requested"); }
