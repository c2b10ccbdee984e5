#pragma once
// The sounds the world plays, in one place: each goes to the scene's SoundManager when the
// game has one, and is silent otherwise.
namespace world_sound {
void UIClick();
void PayCash();
void Animal(int level);
void Merge(bool newLevel);
void LocationSwitch();
void BoxOpen();
void BalloonShow();
void OnRoadReward();
void LevelUp();
void RewardClaim();
}  // namespace world_sound
