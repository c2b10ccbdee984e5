/*
 * Sends each sound through one macro whose form is chosen at compile time by whether the
 * SoundManager header exists. When it does, the manager is looked up again for every sound and
 * null is skipped, so no pointer is kept between calls.
 */
#include "world/WorldSound.h"

#include "core/OrvaneHelper.h"

#if __has_include("services/SoundManager.h")
#include "services/SoundManager.h"
#define WORLD_HAS_SOUND_MANAGER 1
#endif

namespace world_sound {
namespace {
#ifdef WORLD_HAS_SOUND_MANAGER
SoundManager* Sound() { return OrvaneHelper::FindManager<SoundManager>(); }
#define WORLD_SOUND(call) \
    if (auto* s = Sound()) s->call
#else
// The preprocessor discards the argument here, so SoundManager needs no declaration and level and
// newLevel go unused.
#define WORLD_SOUND(call) \
    do {                  \
    } while (false)
#endif
}  // namespace

void UIClick() { WORLD_SOUND(SoundUIClick()); }
void PayCash() { WORLD_SOUND(SoundPayCash()); }
void Animal([[maybe_unused]] int level) { WORLD_SOUND(SoundAnimal(level)); }
void Merge([[maybe_unused]] bool newLevel) { WORLD_SOUND(SoundMerge(newLevel)); }
void LocationSwitch() { WORLD_SOUND(SoundLocationSwitch()); }
void BoxOpen() { WORLD_SOUND(SoundBoxOpen()); }
void BalloonShow() { WORLD_SOUND(SoundBallonShow()); }
void OnRoadReward() { WORLD_SOUND(SoundOnRoadReward()); }
void LevelUp() { WORLD_SOUND(SoundLevelUp()); }
void RewardClaim() { WORLD_SOUND(SoundRewardClaim()); }

}  // namespace world_sound
