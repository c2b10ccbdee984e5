/*
 * Fills the empty guide, rating and scores slots with this layer's own implementations; a slot
 * that is already set is kept.
 */
#include "features/FeatureServices.h"

#include "features/LocalGameService.h"
#include "features/SceneGuide.h"
#include "features/SystemRatingDialog.h"

void AddFeatureServices(Services::Set& set) {
    if (!set.guide) set.guide = std::make_shared<SceneGuide>();
    if (!set.rating) set.rating = std::make_shared<SystemRatingDialog>();
    if (!set.scores) set.scores = std::make_shared<LocalGameService>();
}
