#pragma once
// The scenario dump's part for the windows around rewarded videos.
class JsonWriter;

/// Keys inside an open object: "offline" {shown, offlineSeconds, effectiveSeconds, amount,
/// timeTip, tip}, "dial" {adsCount, canSpin, segment, angle, labels, refillElapsed (seconds
/// since "DialAdsTime"), adsBtn, nextFreeTime, buyBtnX}, "daily" {claimable, lastReward},
/// "rewardNotice" {icon, text} (the result pop-up of a sale while it shows, else ""),
/// "hudInfo" {title, text, action} (the explanation of a pressed HUD figure), "balloonOffer" {type}.
void DumpAdWindowFields(JsonWriter& j);
