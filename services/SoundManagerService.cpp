/*
 * Routes each effect request to the matching method of the owned manager, which applies the
 * settings, volume and video checks itself.
 */
#include "services/SoundManagerService.h"

void SoundManagerService::Play(SoundEffect effect) {
    SoundManager& m = manager;
    // There is no default case: a new SoundEffect value plays nothing until it gets a case here.
    switch (effect) {
        case SoundEffect::PayCash: m.SoundPayCash(); break;
        case SoundEffect::OnRoad: m.SoundOnRoad(); break;
        case SoundEffect::OnRoadReward: m.SoundOnRoadReward(); break;
        case SoundEffect::Merge: m.SoundMerge(false); break;
        // Shares SoundMerge with Merge, so an unlock also raises the pitch of a merge that soon
        // follows.
        case SoundEffect::Unlock: m.SoundMerge(true); break;
        case SoundEffect::LevelUp: m.SoundLevelUp(); break;
        case SoundEffect::LocationSwitch: m.SoundLocationSwitch(); break;
        case SoundEffect::UIClick: m.SoundUIClick(); break;
        case SoundEffect::UIQuit: m.SoundUIQuit(); break;
        case SoundEffect::BoxOpen: m.SoundBoxOpen(); break;
        case SoundEffect::RewardClaim: m.SoundRewardClaim(); break;
        case SoundEffect::CurrencyExchange: m.SoundCurrencyExchange(); break;
        case SoundEffect::BalloonShow: m.SoundBallonShow(); break;
        case SoundEffect::AnimalFreeUp: m.SoundAnimalFreeUp(); break;
    }
}
